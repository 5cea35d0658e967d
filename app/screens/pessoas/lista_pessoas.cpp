#include "screens/pessoas/lista_pessoas.h"

#include "screens/pessoas/desenho.h"
#include "widgets/botao_icone.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/pill.h"
#include "widgets/tema.h"
#include "models/texto.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace portiva {

namespace {

constexpr int kPad = 16, kAvatar = 40, kTextoX = kPad + kAvatar + 12;
constexpr int kLinha1 = 26, kLinha2 = 18, kGapChips = 12, kChipAltura = 32, kChipGap = 8;
constexpr int kChipPadX = 12, kChipIcone = 16, kChipGapIcone = 6;
constexpr QRgb kPillPresenteFundo = cores::presenteFundo, kPillPresenteTexto = cores::verde;

QFont fonteNome() {
    return AppText::strong(15);
}
QFont fonteDetalhes() {
    return AppText::muted(12.5);
}
QFont fonteUid() {
    QFont f = AppText::fonte(13, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return f;
}
QFont fonteDesativado() {
    return AppText::muted(11);
}

// Measured once: the list measures every person on each width change.
const QFontMetricsF& metricasUid() {
    static const QFontMetricsF fm(fonteUid());
    return fm;
}
const QFontMetricsF& metricasDesativado() {
    static const QFontMetricsF fm(fonteDesativado());
    return fm;
}

// A card UID's text width. UIDs are hex digits: a UID's width is its
// characters' advances plus what each pair adds between them (kerning, the
// letter spacing), all measured once, so no card is shaped to be measured.
// Checked once against the shaped width of sample UIDs; a font for which
// that does not hold (or any other text) is measured as text.
struct TabelaUid {
    double avanco[128] = {};
    double par[22][22] = {};
    int indice[128];
    bool valida = false;
};

const TabelaUid& tabelaUid() {
    static const TabelaUid tabela = [] {
        TabelaUid t;
        std::fill(std::begin(t.indice), std::end(t.indice), -1);
        const QString hex = QStringLiteral("0123456789ABCDEFabcdef");
        for (int i = 0; i < hex.size(); ++i) {
            t.indice[hex[i].unicode()] = i;
            t.avanco[hex[i].unicode()] = metricasUid().horizontalAdvance(QString(hex[i]));
        }
        for (int i = 0; i < hex.size(); ++i)
            for (int j = 0; j < hex.size(); ++j)
                t.par[i][j] = metricasUid().horizontalAdvance(QString(hex[i]) + hex[j]) -
                              t.avanco[hex[i].unicode()] - t.avanco[hex[j].unicode()];
        t.valida = true;
        quint32 x = 0x9E3779B9u;
        for (int amostra = 0; amostra < 48 && t.valida; ++amostra) {
            QString uid;
            for (int k = 0; k < 8 + amostra % 7; ++k) {
                x = x * 1664525u + 1013904223u;
                uid += hex[int((x >> 24) % 16)];
            }
            double w = 0;
            for (qsizetype k = 0; k < uid.size(); ++k) {
                w += t.avanco[uid[k].unicode()];
                if (k > 0) w += t.par[t.indice[uid[k - 1].unicode()]][t.indice[uid[k].unicode()]];
            }
            t.valida = std::abs(w - metricasUid().horizontalAdvance(uid)) < 0.01;
        }
        return t;
    }();
    return tabela;
}

double larguraUid(const QString& uid) {
    const TabelaUid& t = tabelaUid();
    if (!t.valida) return metricasUid().horizontalAdvance(uid);
    double w = 0;
    int anterior = -1;
    for (QChar c : uid) {
        const char16_t u = c.unicode();
        const int i = u < 128 ? t.indice[u] : -1;
        if (i < 0) return metricasUid().horizontalAdvance(uid);
        w += t.avanco[u];
        if (anterior >= 0) w += t.par[anterior][i];
        anterior = i;
    }
    return w;
}

const QString kDesativado = QStringLiteral("desativado");
const QString kSemCartao = QStringLiteral("Sem cartão");
const QString kVincular = QStringLiteral("Vincular cartão");

double larguraVincular() {
    static const double w = 2 * kChipPadX + kChipIcone + kChipGapIcone + metricasUid().horizontalAdvance(kVincular);
    return w;
}
double larguraSemCartao() {
    static const double w = QFontMetricsF(AppText::muted(13)).horizontalAdvance(kSemCartao) + 2;
    return w;
}

// Where the chips of a person go, from (0, 0), wrapping at `largura`; the
// last rectangle is the "Vincular cartão" chip or the "Sem cartão" note when
// there is one. Gives the height of the block.
double arranjarChips(const PessoaCadastro& p, bool podeEditar, double largura, std::vector<QRectF>* rects) {
    double x = 0, y = 0;
    auto colocar = [&](double w) {
        w = std::min(w, largura);
        if (x > 0 && x + w > largura) {
            x = 0;
            y += kChipAltura + kChipGap;
        }
        if (rects) rects->emplace_back(x, y, w, kChipAltura);
        x += w + kChipGap;
    };
    for (const auto& c : p.cartoes) colocar(ChipCartao::tamanho(c, podeEditar).width());
    if (p.cartoes.empty()) colocar(larguraSemCartao());
    if (podeEditar) colocar(larguraVincular());
    return y + kChipAltura;
}

// The "Vincular cartão" chip: amber-soft fill, amber outline, icon and text
// from the left (its width comes from `larguraVincular`).
BotaoPintado::Estilo estiloVincular() {
    BotaoPintado::Estilo e;
    e.fundo = papel(&AppPalette::amberSoft);
    e.frente = papel(&AppPalette::text);
    e.contorno = fixa(cores::amber);
    e.espessuraContorno = 1.2;
    e.padX = kChipPadX;
    e.padY = (kChipAltura - kChipIcone) / 2;
    e.fonte = fonteUid();
    e.tamanhoIcone = kChipIcone;
    e.espacoIcone = kChipGapIcone;
    e.alinhamento = Qt::AlignLeft;
    return e;
}

}  // namespace

// ---------------------------------------------------------------- ChipCartao

ChipCartao::ChipCartao(const CartaoPessoa& cartao, bool tocavel, QWidget* parent)
    : BotaoBase(parent), cartao_(cartao), tocavel_(tocavel) {
    setObjectName(QStringLiteral("cartao-%1").arg(cartao.id));
    setAccessibleName(rotuloAcessivel(cartao));
    if (!tocavel) tornarInerte();
}

QString ChipCartao::rotuloAcessivel(const CartaoPessoa& c) {
    return QStringLiteral("Cartão ") + c.uid + QStringLiteral(", ") +
           (c.ativo ? QStringLiteral("ativo") : QStringLiteral("desativado"));
}

bool ChipCartao::largurasPorTabela() {
    return tabelaUid().valida;
}

QSizeF ChipCartao::tamanho(const CartaoPessoa& c, bool tocavel) {
    static const double wDesativado = metricasDesativado().horizontalAdvance(kDesativado);
    double w = 2 * kChipPadX + kChipIcone + kChipGapIcone + larguraUid(c.uid);
    if (!c.ativo) w += 6 + wDesativado;
    if (tocavel) w += 4 + kChipIcone;
    return {std::ceil(w), double(kChipAltura)};
}

QSize ChipCartao::sizeHint() const {
    return tamanho(cartao_, tocavel_).toSize();
}

void ChipCartao::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pal.border, 1));
    p.setBrush(pal.surfaceAlt);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    if (tocavel_) {
        p.setPen(Qt::NoPen);
        p.setBrush(veuDeEstado(pal.text));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
    double x = kChipPadX;
    const double cy = height() / 2.0;
    desenharIcone(p, QRectF(x, cy - kChipIcone / 2.0, kChipIcone, kChipIcone), QStringLiteral("credit_card_rounded"),
                  cartao_.ativo ? pal.muted : QColor::fromRgba(cores::erro));
    x += kChipIcone + kChipGapIcone;
    const double fim = width() - kChipPadX - (tocavel_ ? 4 + kChipIcone : 0);
    QFont f = fonteUid();
    f.setStrikeOut(!cartao_.ativo);
    p.setFont(f);
    p.setPen(cartao_.ativo ? pal.text : pal.muted);
    const double wUid = std::min(larguraUid(cartao_.uid), fim - x);
    p.drawText(QRectF(x, 0, wUid + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               metricasUid().elidedText(cartao_.uid, Qt::ElideRight, wUid + 1));
    x += wUid;
    if (!cartao_.ativo && x + 6 < fim) {
        p.setFont(fonteDesativado());
        p.setPen(pal.muted);
        p.drawText(QRectF(x + 6, 0, fim - x - 6, height()), Qt::AlignVCenter | Qt::AlignLeft, kDesativado);
    }
    if (tocavel_)
        desenharIcone(p, QRectF(width() - kChipPadX - kChipIcone, cy - kChipIcone / 2.0, kChipIcone, kChipIcone),
                      QStringLiteral("more_vert_rounded"), pal.muted);
    if (mostrarAnel()) anelDeFoco(p, r, r.height() / 2, pal.text);
}

// ---------------------------------------------------------------- LinhaPessoa

LinhaPessoa::LinhaPessoa(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    menu_ = botaoIcone(QStringLiteral("more_vert_rounded"), QStringLiteral("Mais ações"), 20, papel(&AppPalette::muted),
                       this);
    connect(menu_, &QAbstractButton::clicked, this, &LinhaPessoa::menuPedido);
    repintarComTema(this);
}

QString LinhaPessoa::detalhes(const PessoaCadastro& p) {
    // Each field isolated: a job title ending in a bidi control cannot turn the registration around.
    QStringList partes{isolado(p.cargo), isolado(p.categoriaRotulo)};
    if (p.matricula) partes << QStringLiteral("Matrícula ") + isolado(*p.matricula);
    return partes.join(QStringLiteral(" · "));
}

QRgb LinhaPessoa::corAvatar(const PessoaCadastro& p) {
    return desenho::corDoCiclo(p.id);
}

int LinhaPessoa::altura(const PessoaCadastro& p, bool podeEditar, int largura) {
    const double chips = arranjarChips(p, podeEditar, std::max(40, largura - kTextoX - kPad), nullptr);
    return kPad + kLinha1 + kLinha2 + kGapChips + static_cast<int>(chips) + kPad + kGap;
}

void LinhaPessoa::manter(const PessoaCadastro& pessoa, bool podeEditar) {
    if (pessoa_ && *pessoa_ == pessoa && podeEditar_ == podeEditar)
        pessoa_ = &pessoa;
    else
        definir(pessoa, podeEditar);
}

void LinhaPessoa::definir(const PessoaCadastro& pessoa, bool podeEditar) {
    pessoa_ = &pessoa;
    podeEditar_ = podeEditar;
    setObjectName(QStringLiteral("pessoa-%1").arg(pessoa.id));
    menu_->setObjectName(QStringLiteral("menu-pessoa-%1").arg(pessoa.id));
    menu_->setVisible(podeEditar);
    // Chips are few per person: rebuilt for each person shown.
    for (auto* c : chips_) delete c;
    chips_.clear();
    for (const auto& cartao : pessoa.cartoes) {
        auto* chip = new ChipCartao(cartao, podeEditar, this);
        const qint64 id = cartao.id;
        if (podeEditar) connect(chip, &QAbstractButton::clicked, this, [this, id] { Q_EMIT cartaoTocado(id); });
        chip->show();
        chips_.push_back(chip);
    }
    if (podeEditar && !vincular_) {
        vincular_ = new BotaoPintado(kVincular, QStringLiteral("add_card_rounded"), estiloVincular(), this);
        connect(vincular_, &QAbstractButton::clicked, this, &LinhaPessoa::vincularPedido);
    }
    if (vincular_) {
        vincular_->setVisible(podeEditar);
        vincular_->setObjectName(QStringLiteral("btn-vincular-%1").arg(pessoa.id));
    }
    QString estado;
    if (!pessoa.ativo)
        estado = QStringLiteral("Desativada");
    else if (pessoa.presente)
        estado = QStringLiteral("Presente agora");
    const QString nome = pessoa.nome.trimmed().isEmpty() ? QStringLiteral("?") : pessoa.nome;
    setAccessibleName(nome);
    // Reached alone (Tab), each button says whose row it acts on.
    menu_->setAccessibleName(QStringLiteral("Mais ações: ") + nome);
    if (vincular_) vincular_->setAccessibleName(kVincular + QStringLiteral(": ") + nome);
    QStringList desc{detalhes(pessoa)};
    if (!estado.isEmpty()) desc << estado;
    if (pessoa.cartoes.empty()) desc << kSemCartao;
    for (const auto& c : pessoa.cartoes) desc << ChipCartao::rotuloAcessivel(c);
    setAccessibleDescription(desc.join(QStringLiteral(", ")));
    posicionar();
    update();
}

QList<QWidget*> LinhaPessoa::focaveis() const {
    QList<QWidget*> out;
    if (podeEditar_) out << menu_;
    for (auto* c : chips_)
        if (c->focusPolicy() != Qt::NoFocus) out << c;
    if (vincular_ && podeEditar_) out << vincular_;
    return out;
}

void LinhaPessoa::resizeEvent(QResizeEvent*) {
    posicionar();
}

void LinhaPessoa::posicionar() {
    if (!pessoa_) return;
    const QSize m = menu_->sizeHint();
    menu_->setGeometry(width() - kPad - m.width() + 8, kPad - 6, m.width(), m.height());
    std::vector<QRectF> rects;
    const double topo = kPad + kLinha1 + kLinha2 + kGapChips;
    arranjarChips(*pessoa_, podeEditar_, std::max(40, width() - kTextoX - kPad), &rects);
    size_t i = 0;
    for (auto* c : chips_) c->setGeometry(rects[i++].translated(kTextoX, topo).toRect());
    if (pessoa_->cartoes.empty()) ++i;  // the "Sem cartão" note is painted
    if (vincular_ && podeEditar_) vincular_->setGeometry(rects[i].translated(kTextoX, topo).toRect());
}

void LinhaPessoa::paintEvent(QPaintEvent*) {
    if (!pessoa_) return;
    const PessoaCadastro& pessoa = *pessoa_;
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(0, 0, width(), height() - kGap).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pal.border, 1));
    p.setBrush(pal.surface);
    p.drawRoundedRect(card, 16, 16);

    desenho::avatar(p, QPointF(kPad + kAvatar / 2.0, kPad + kAvatar / 2.0), kAvatar / 2.0,
                    desenho::inicial(pessoa.nome), pessoa.ativo ? QColor::fromRgba(corAvatar(pessoa)) : pal.muted);

    // Name, then the pill.
    QString pill;
    QColor pillFundo, pillTexto;
    if (!pessoa.ativo) {
        pill = QStringLiteral("Desativada");
        pillFundo = pal.surfaceAlt;
        pillTexto = pal.muted;
    } else if (pessoa.presente) {
        pill = QStringLiteral("Presente agora");
        pillFundo = QColor::fromRgba(kPillPresenteFundo);
        pillTexto = QColor::fromRgba(kPillPresenteTexto);
    }
    const double direita = width() - kPad - (podeEditar_ ? 36 : 0);
    const QSizeF tp = pill.isEmpty() ? QSizeF() : tamanhoPill(pill);
    const QFontMetricsF fmNome(fonteNome());
    const double maxNome = std::max(0.0, direita - kTextoX - (pill.isEmpty() ? 0 : tp.width() + 8));
    const QString nome = fmNome.elidedText(pessoa.nome, Qt::ElideRight, maxNome);
    p.setFont(fonteNome());
    p.setPen(pessoa.ativo ? pal.text : pal.muted);
    const QRectF rNome(kTextoX, kPad, fmNome.horizontalAdvance(nome) + 1, kLinha1);
    p.drawText(rNome, Qt::AlignVCenter | Qt::AlignLeft, nome);
    if (!pill.isEmpty())
        pintarPill(p, QRectF(rNome.right() + 8, kPad + (kLinha1 - tp.height()) / 2, tp.width(), tp.height()), pill,
                      pillFundo, pillTexto);

    const QFontMetricsF fmDet(fonteDetalhes());
    p.setFont(fonteDetalhes());
    p.setPen(pal.muted);
    p.drawText(QRectF(kTextoX, kPad + kLinha1, direita - kTextoX, kLinha2), Qt::AlignVCenter | Qt::AlignLeft,
               fmDet.elidedText(detalhes(pessoa), Qt::ElideRight, direita - kTextoX));

    if (pessoa.cartoes.empty()) {
        p.setFont(AppText::muted(13));
        p.drawText(QRectF(kTextoX, kPad + kLinha1 + kLinha2 + kGapChips, larguraSemCartao(), kChipAltura),
                   Qt::AlignVCenter | Qt::AlignLeft, kSemCartao);
    }
    if (hasFocus() && focoTeclado_) anelDeFoco(p, card.adjusted(1, 1, -1, -1), 15, pal.text);
}

void LinhaPessoa::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            Q_EMIT teclaNavegacao(e->key());
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (podeEditar_) {
                Q_EMIT menuPedido();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(e);
}

void LinhaPessoa::contextMenuEvent(QContextMenuEvent* e) {
    if (!podeEditar_) return QWidget::contextMenuEvent(e);
    Q_EMIT menuPedido();
}

void LinhaPessoa::focusInEvent(QFocusEvent* e) {
    focoTeclado_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                   e->reason() == Qt::OtherFocusReason || e->reason() == Qt::ShortcutFocusReason;
    update();
    Q_EMIT focado();
    QWidget::focusInEvent(e);
}

void LinhaPessoa::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

void LinhaPessoa::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(e);
}

// ---------------------------------------------------------------- ListaPessoas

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
    filtrar(QString());
}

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
    larguraMedida_ = -1;
    medir();
    verticalScrollBar()->setValue(0);
    arranjar();
}

void ListaPessoas::trocarDados(std::shared_ptr<const CadastroData> dados, const QString& busca) {
    const int rolagem = verticalScrollBar()->value();
    qint64 idTopo = -1;
    int dentro = 0;
    if (!filtradas_.empty() && topos_.size() > 1) {
        int primeira =
            static_cast<int>(std::upper_bound(topos_.begin(), topos_.end() - 1, rolagem) - topos_.begin()) - 1;
        primeira = std::clamp(primeira, 0, linhas() - 1);
        idTopo = pessoaDaLinha(primeira).id;
        dentro = rolagem - topos_[static_cast<size_t>(primeira)];
    }
    const qint64 idAtual = atual_ >= 0 && atual_ < linhas() ? pessoaDaLinha(atual_).id : -1;
    QHash<qint64, LinhaPessoa*> porPessoa;
    for (auto it = ativos_.cbegin(); it != ativos_.cend(); ++it) porPessoa.insert(pessoaDaLinha(it.key()).id, it.value());
    const std::shared_ptr<const CadastroData> antigos = std::move(dados_);  // alive until the rows are re-pointed
    dados_ = std::move(dados);
    vista_ = std::make_unique<VistaCadastro>(dados_);
    alturas_.clear();
    consulta_ = ConsultaBusca(busca);
    filtradas_ = vista_->linhas(filtro_, ordem_, consulta_);
    ativos_.clear();
    atual_ = -1;
    for (int linha = 0; linha < linhas(); ++linha) {
        const PessoaCadastro& p = pessoaDaLinha(linha);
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
    if (const int linha = idTopo >= 0 ? linhaDaPessoa(idTopo) : -1; linha >= 0)
        verticalScrollBar()->setValue(topos_[static_cast<size_t>(linha)] + dentro);
    arranjar();
}

void ListaPessoas::medir() {
    const int largura = viewport()->width();
    if (largura != larguraMedida_) medirEm(largura);
    verticalScrollBar()->setRange(0, std::max(0, totalAltura() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

const std::vector<int>& ListaPessoas::alturasEm(int largura) {
    for (const auto& [l, alturas] : alturas_)
        if (l == largura) return alturas;
    // Every person once per width; the scroll bar coming and going swaps
    // between two widths, so the last two are kept.
    std::vector<int> alturas;
    alturas.reserve(dados_->pessoas.size());
    for (const auto& p : dados_->pessoas) alturas.push_back(LinhaPessoa::altura(p, dados_->podeEditar, largura));
    if (alturas_.size() == 2) alturas_.erase(alturas_.begin());
    alturas_.emplace_back(largura, std::move(alturas));
    return alturas_.back().second;
}

void ListaPessoas::medirEm(int largura) {
    larguraMedida_ = largura;
    const std::vector<int>& alturas = alturasEm(largura);
    topos_.assign(filtradas_.size() + 1, 0);
    int y = 0;
    for (size_t i = 0; i < filtradas_.size(); ++i) {
        topos_[i] = y;
        y += alturas[static_cast<size_t>(filtradas_[i])];
    }
    topos_.back() = y;
}

LinhaPessoa* ListaPessoas::obterWidget() {
    if (!livres_.empty()) {
        LinhaPessoa* w = livres_.back();
        livres_.pop_back();
        return w;
    }
    auto* w = new LinhaPessoa(viewport());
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
        w->setGeometry(0, topos_[i] - rolagem, largura, topos_[i + 1] - topos_[i]);
        w->show();
    };
    for (int linha = primeira; linha <= ultima; ++linha) colocar(linha);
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
    if (topos_[i] < barra->value())
        barra->setValue(topos_[i]);
    else if (topos_[i + 1] > barra->value() + viewport()->height())
        barra->setValue(topos_[i + 1] - viewport()->height());
    atual_ = linha;
    arranjar();
    if (LinhaPessoa* w = ativos_.value(linha)) w->setFocus(Qt::OtherFocusReason);
}

void ListaPessoas::navegar(int tecla) {
    const int pagina = std::max(1, viewport()->height() / 120);
    const int de = atual_ < 0 ? 0 : atual_;
    switch (tecla) {
        case Qt::Key_Up:
            irParaLinha(de - 1);
            break;
        case Qt::Key_Down:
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
    switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            navegar(e->key());
            return;
        default:
            QAbstractScrollArea::keyPressEvent(e);
    }
}

void ListaPessoas::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    medir();
    arranjar();
}

void ListaPessoas::scrollContentsBy(int, int) {
    arranjar();
}

}  // namespace portiva
