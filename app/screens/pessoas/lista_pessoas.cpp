/*
 * Shows the registry as a scrolling list with widgets for just the rows in view and the current
 * one. A search or view change goes through VistaCadastro to filtradas_, medir turns that into the
 * row tops in topos_ and the scroll range, and arranjar gives widgets to the rows on screen,
 * taking them from the pool in livres_. filtradas_, topos_ and the row numbers in ativos_ and
 * atual_ describe the same list, so measuring has to follow each change of filtradas_ and come
 * before arranging. Scrolling only runs arranjar.
 */
#include "screens/pessoas/lista_pessoas.h"

#include "core/consulta_busca.h"
#include "core/vista_cadastro.h"
#include "models/cadastro.h"
#include "screens/pessoas/linha_pessoa.h"
#include "widgets/botao_icone.h"
#include "widgets/estilo.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace portiva {

ListaPessoas::ListaPessoas(std::shared_ptr<const CadastroData> dados, QWidget* parent)
    : QAbstractScrollArea(parent), dados_(std::move(dados)), vista_(std::make_unique<VistaCadastro>(dados_)) {
    setObjectName(QStringLiteral("lista-pessoas"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    setAccessibleName(QStringLiteral("Pessoas cadastradas"));
    // An empty search builds the first list, so the rows and their tops exist before the first
    // event arrives.
    filtrar(QString());
}

// Two steps: the row gives an index in filtradas_, and that gives the person in the data. There is
// no range check, so `linha` must be from 0 to linhas() - 1.
const PessoaCadastro& ListaPessoas::pessoaDaLinha(int linha) const {
    return dados_->pessoas[static_cast<size_t>(filtradas_[static_cast<size_t>(linha)])];
}

int ListaPessoas::linhaDaPessoa(qint64 id) const {
    for (int i = 0; i < linhas(); ++i)
        if (pessoaDaLinha(i).id == id) return i;
    return -1;
}

void ListaPessoas::filtrar(const QString& busca) {
    consulta_ = ConsultaBusca(busca);
    aplicarVista();
}

void ListaPessoas::setVista(FiltroCadastro filtro, OrdemCadastro ordem) {
    // Choosing the same view again keeps the scroll position and the current person; going on
    // would reset both.
    if (filtro == filtro_ && ordem == ordem_) return;
    filtro_ = filtro;
    ordem_ = ordem;
    aplicarVista();
}

void ListaPessoas::aplicarVista() {
    filtradas_ = vista_->linhas(filtro_, ordem_, consulta_);
    // Every widget now shows another row: all go back to the pool.
    for (auto* w : std::as_const(ativos_)) {
        w->hide();
        livres_.push_back(w);
    }
    ativos_.clear();
    atual_ = -1;
    // Forces medir to rebuild the row tops although the width is the same. The cached heights stay
    // valid, since the data did not change.
    larguraMedida_ = -1;
    medir();
    verticalScrollBar()->setValue(0);
    // Needed even after setValue: a bar already at 0 doesn't move and so triggers no arranging.
    arranjar();
}

void ListaPessoas::trocarDados(std::shared_ptr<const CadastroData> dados, const QString& busca) {
    const int rolagem = verticalScrollBar()->value();
    qint64 idTopo = -1;
    int dentro = 0;
    // Remembers the person at the top and how far into the row the view starts. With tops 0, 150,
    // 300 and a scroll of 200, the first top beyond 200 is row 2, so row 1 is at the top, 50
    // pixels in.
    if (!filtradas_.empty() && topos_.size() > 1) {
        int primeira =
            static_cast<int>(std::upper_bound(topos_.begin(), topos_.end() - 1, rolagem) - topos_.begin()) - 1;
        primeira = std::clamp(primeira, 0, linhas() - 1);
        idTopo = pessoaDaLinha(primeira).id;
        dentro = rolagem - topos_[static_cast<size_t>(primeira)];
    }
    const qint64 idAtual = atual_ >= 0 && atual_ < linhas() ? pessoaDaLinha(atual_).id : -1;
    QHash<qint64, LinhaPessoa*> porPessoa;
    // Row numbers are about to change meaning, so the widgets are looked up by person id while the
    // old list is still in place.
    for (auto it = ativos_.cbegin(); it != ativos_.cend(); ++it) porPessoa.insert(pessoaDaLinha(it.key()).id, it.value());
    const std::shared_ptr<const CadastroData> antigos = std::move(dados_);  // alive until the rows are re-pointed
    dados_ = std::move(dados);
    vista_ = std::make_unique<VistaCadastro>(dados_);
    // Heights depend on each person's cards and on the edit right, both of which may differ in the
    // new data.
    alturas_.clear();
    consulta_ = ConsultaBusca(busca);
    filtradas_ = vista_->linhas(filtro_, ordem_, consulta_);
    ativos_.clear();
    atual_ = -1;
    for (int linha = 0; linha < linhas(); ++linha) {
        const PessoaCadastro& p = pessoaDaLinha(linha);
        // take also removes the entry, so what remains after the loop is the widgets of people no
        // longer listed.
        if (LinhaPessoa* w = porPessoa.take(p.id)) {
            w->manter(p, dados_->podeEditar);
            ativos_.insert(linha, w);
        }
        if (p.id == idAtual) atual_ = linha;
    }
    // People gone: their widgets go back to the pool (a focused one leaves the focus on the list).
    for (LinhaPessoa* w : std::as_const(porPessoa)) {
        if (QWidget* f = QApplication::focusWidget(); f && (f == w || w->isAncestorOf(f))) setFocus(Qt::OtherFocusReason);
        w->hide();
        livres_.push_back(w);
    }
    larguraMedida_ = -1;
    medir();
    // Must follow medir, which sets the new tops and range; a value set earlier would be clamped
    // to the old range. If the row from the example now starts at 450, the scroll becomes 500.
    // When that person is gone the bar is left where it is.
    if (const int linha = idTopo >= 0 ? linhaDaPessoa(idTopo) : -1; linha >= 0)
        verticalScrollBar()->setValue(topos_[static_cast<size_t>(linha)] + dentro);
    arranjar();
}

void ListaPessoas::medir() {
    const int largura = viewport()->width();
    if (largura != larguraMedida_) medirEm(largura);
    // The rows are measured before the range changes, because a clamped scroll value calls
    // arranjar at once and that reads topos_. A list shorter than the view gets a range of 0.
    verticalScrollBar()->setRange(0, std::max(0, totalAltura() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

// Covers all people and not just the listed ones, so a new search or order reuses the heights. The
// reference holds only until the next call, which may drop or move entries.
const std::vector<int>& ListaPessoas::alturasEm(int largura) {
    for (const auto& [l, alturas] : alturas_)
        if (l == largura) return alturas;
    // Every person once per width; the scroll bar coming and going swaps
    // between two widths, so the last two are kept.
    std::vector<int> alturas;
    alturas.reserve(dados_->pessoas.size());
    for (const auto& p : dados_->pessoas) alturas.push_back(LinhaPessoa::altura(p, dados_->podeEditar, largura));
    // Drops the width that was added first, whether or not it was used since.
    if (alturas_.size() == 2) alturas_.erase(alturas_.begin());
    alturas_.emplace_back(largura, std::move(alturas));
    return alturas_.back().second;
}

void ListaPessoas::medirEm(int largura) {
    larguraMedida_ = largura;
    const std::vector<int>& alturas = alturasEm(largura);
    // The extra last entry lets a row's height be read as the next top minus its own. Heights 140,
    // 180 and 140 give 0, 140, 320, 460.
    topos_.assign(filtradas_.size() + 1, 0);
    int y = 0;
    for (size_t i = 0; i < filtradas_.size(); ++i) {
        topos_[i] = y;
        y += alturas[static_cast<size_t>(filtradas_[i])];
    }
    topos_.back() = y;
}

LinhaPessoa* ListaPessoas::obterWidget() {
    // A pooled widget still points at its last person, perhaps in data already replaced, so the
    // caller must call definir on it; manter would read that person.
    if (!livres_.empty()) {
        LinhaPessoa* w = livres_.back();
        livres_.pop_back();
        return w;
    }
    auto* w = new LinhaPessoa(viewport());
    // Connected once per widget, which later serves other people, so the handlers ask for the
    // person when the signal comes instead of capturing an id.
    connect(w, &LinhaPessoa::menuPedido, this, [this, w] {
        if (w->pessoa()) Q_EMIT menuPedido(w->pessoa()->id, w->botaoMenu());
    });
    connect(w, &LinhaPessoa::cartaoTocado, this, [this, w](qint64 cartao) {
        if (w->pessoa()) Q_EMIT cartaoTocado(w->pessoa()->id, cartao);
    });
    connect(w, &LinhaPessoa::vincularPedido, this, [this, w] {
        if (w->pessoa()) Q_EMIT vincularPedido(w->pessoa()->id);
    });
    connect(w, &LinhaPessoa::teclaNavegacao, this, &ListaPessoas::navegar);
    connect(w, &LinhaPessoa::focado, this, [this, w] {
        for (auto it = ativos_.cbegin(); it != ativos_.cend(); ++it)
            if (it.value() == w) atual_ = it.key();
    });
    return w;
}

void ListaPessoas::arranjar() {
    const int rolagem = verticalScrollBar()->value();
    const int altura = viewport()->height(), largura = viewport()->width();
    int primeira = 0, ultima = -1;
    if (!filtradas_.empty()) {
        // The first row is the last one whose top is at or above the scroll position; the last row
        // is the one before the first top at or below the view's bottom. With tops 0, 140, 320,
        // total 460, scroll 150 and height 200, that gives rows 1 and 2. The total is kept out of
        // both searches because it is not a row.
        primeira = static_cast<int>(std::upper_bound(topos_.begin(), topos_.end() - 1, rolagem) - topos_.begin()) - 1;
        primeira = std::max(0, primeira);
        ultima =
            static_cast<int>(std::lower_bound(topos_.begin(), topos_.end() - 1, rolagem + altura) - topos_.begin());
        ultima = std::min(linhas() - 1, std::max(primeira, ultima - 1));
    }
    // Widgets of rows gone out of view go back to the pool, except the
    // current one: it keeps the keyboard focus while out of view.
    for (auto it = ativos_.begin(); it != ativos_.end();) {
        if ((it.key() < primeira || it.key() > ultima) && it.key() != atual_) {
            it.value()->hide();
            livres_.push_back(it.value());
            it = ativos_.erase(it);
        } else {
            ++it;
        }
    }
    auto colocar = [&](int linha) {
        LinhaPessoa* w = ativos_.value(linha);
        if (!w) {
            w = obterWidget();
            w->definir(pessoaDaLinha(linha), dados_->podeEditar);
            ativos_.insert(linha, w);
        }
        const size_t i = static_cast<size_t>(linha);
        // Positions are relative to the view, so a row partly scrolled off the top gets a negative
        // y.
        w->setGeometry(0, topos_[i] - rolagem, largura, topos_[i + 1] - topos_[i]);
        w->show();
    };
    for (int linha = primeira; linha <= ultima; ++linha) colocar(linha);
    // The current row may be outside the range above, and it still has to move along with the
    // scroll.
    if (atual_ >= 0 && atual_ < linhas()) colocar(atual_);
    // Tab follows the rows in order, each card then its buttons.
    QWidget* anterior = nullptr;
    for (int linha = primeira; linha <= ultima; ++linha) {
        LinhaPessoa* w = ativos_.value(linha);
        QList<QWidget*> cadeia{w};
        cadeia += w->focaveis();
        for (QWidget* f : cadeia) {
            if (anterior) QWidget::setTabOrder(anterior, f);
            anterior = f;
        }
    }
}

void ListaPessoas::irParaLinha(int linha) {
    if (filtradas_.empty()) return;
    linha = std::clamp(linha, 0, linhas() - 1);
    const size_t i = static_cast<size_t>(linha);
    auto* barra = verticalScrollBar();
    // Scrolls by the least that shows the row. In a view 500 high at scroll 0, a row from 400 to
    // 540 moves the scroll to 40.
    if (topos_[i] < barra->value())
        barra->setValue(topos_[i]);
    else if (topos_[i + 1] > barra->value() + viewport()->height())
        barra->setValue(topos_[i + 1] - viewport()->height());
    // Set before arranging, so that arranjar creates or keeps the widget that takes the focus
    // below.
    atual_ = linha;
    arranjar();
    if (LinhaPessoa* w = ativos_.value(linha)) w->setFocus(Qt::OtherFocusReason);
}

void ListaPessoas::navegar(int tecla) {
    // A page is counted in rows of about 120 pixels: a view 600 high moves 5 people, and a very
    // low one still moves 1.
    const int pagina = std::max(1, viewport()->height() / 120);
    const int de = atual_ < 0 ? 0 : atual_;
    switch (tecla) {
        case Qt::Key_Up:
            irParaLinha(de - 1);
            break;
        case Qt::Key_Down:
            // With no current person, Down goes to the first one rather than skipping it. Steps
            // past either end are clamped in irParaLinha.
            irParaLinha(atual_ < 0 ? 0 : de + 1);
            break;
        case Qt::Key_PageUp:
            irParaLinha(de - pagina);
            break;
        case Qt::Key_PageDown:
            irParaLinha(de + pagina);
            break;
        case Qt::Key_Home:
            irParaLinha(0);
            break;
        case Qt::Key_End:
            irParaLinha(linhas() - 1);
            break;
        default:
            break;
    }
}

void ListaPessoas::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    // The list passes the focus to its current person (the first when none).
    if (!filtradas_.empty() && e->reason() != Qt::PopupFocusReason) irParaLinha(atual_ < 0 ? 0 : atual_);
}

void ListaPessoas::keyPressEvent(QKeyEvent* e) {
    if (LinhaPessoa::teclaQueNavega(e->key()))
        navegar(e->key());
    else
        QAbstractScrollArea::keyPressEvent(e);
}

void ListaPessoas::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The width decides how chips wrap, so heights come first. Arranging is called directly
    // because a resize need not move the scroll bar.
    medir();
    arranjar();
}

void ListaPessoas::scrollContentsBy(int, int) {
    arranjar();
}

}  // namespace portiva
