#include "screens/pessoas/pessoas_screen.h"

#include "core/app_state.h"
#include "core/cadastro_service.h"
#include "core/consulta_busca.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/desenho.h"
#include "widgets/acessibilidade.h"
#include "widgets/card_grid.h"
#include "widgets/coluna_pagina.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/painel_arredondado.h"
#include "widgets/pill.h"
#include "widgets/search_field.h"
#include "widgets/stat_card.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace portiva {

namespace {

// One segment of the switch: icon and label; amber when selected.
class SegmentoAba : public BotaoBase {
public:
    SegmentoAba(const QString& texto, const QString& icone, QWidget* parent) : BotaoBase(parent), icone_(icone) {
        definirPapel(this, QAccessible::PageTab);
        setText(texto);
        setCheckable(true);
        setAccessibleName(texto);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetricsF fm(AppText::fonte(13.5, QFont::DemiBold));
        return {qCeil(fm.horizontalAdvance(text()) + 18 + 8 + 24), 40};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(cores::amber));
            p.drawRoundedRect(r, 10, 10);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(veuDeEstado(pal.text));
        p.drawRoundedRect(r, 10, 10);
        const QColor corIcone = isChecked() ? QColor(Qt::black) : pal.muted;
        const QColor corTexto = isChecked() ? QColor(Qt::black) : pal.text;
        const QFont f = AppText::fonte(13.5, QFont::DemiBold);
        const QFontMetricsF fm(f);
        const double largura = 18 + 8 + fm.horizontalAdvance(text());
        double x = r.center().x() - largura / 2;
        desenharIcone(p, QRectF(x, r.center().y() - 9, 18, 18), icone_, corIcone);
        p.setPen(corTexto);
        p.setFont(f);
        p.drawText(QRectF(x + 26, r.top(), r.width(), r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   fm.elidedText(text(), Qt::ElideRight, r.right() - x - 26));
        if (mostrarAnel()) anelDeFoco(p, r, 10, pal.text);
    }

private:
    QString icone_;
};

}  // namespace

// ---------------------------------------------------------------- AbasPessoas

AbasPessoas::AbasPessoas(QWidget* parent) : QWidget(parent) {
    definirPapel(this, QAccessible::PageTabList);
    setAccessibleName(QStringLiteral("Vista de pessoas"));
    setObjectName(QStringLiteral("abas-pessoas"));
    setMaximumWidth(kLarguraMax);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(220);
    l->setSpacing(0);
    segmentos_[0] = new SegmentoAba(QStringLiteral("Presentes agora"), QStringLiteral("how_to_reg_rounded"), this);
    segmentos_[1] = new SegmentoAba(QStringLiteral("Cadastro"), QStringLiteral("badge_outlined"), this);
    for (int i = 0; i < 2; ++i) {
        segmentos_[i]->setObjectName(QStringLiteral("aba-pessoas-%1").arg(i));
        l->addWidget(segmentos_[i], 1);
        connect(segmentos_[i], &QAbstractButton::clicked, this, [this, i] { Q_EMIT escolhida(i); });
    }
    setSelecionada(0);
    repintarComTema(this);
}

QSize AbasPessoas::sizeHint() const {
    return {kLarguraMax, 46};
}

void AbasPessoas::paintEvent(QPaintEvent*) {
    pintarPainelContornado(this, Tema::atual().pal().surface, 13);
}

void AbasPessoas::setSelecionada(int indice) {
    selecionada_ = indice;
    for (int i = 0; i < 2; ++i) segmentos_[i]->setChecked(i == indice);
}

// ---------------------------------------------------------------- GrupoCard

namespace {
constexpr int kPad = 18, kTopoGrupo = 32, kGapTopo = 12;
constexpr QRgb kTextoPill = cores::amberEscuro;

QFont fonteTitulo() {
    return AppText::strong(15);
}
QFont fonteNome() {
    return AppText::strong(14);
}
QFont fonteLinha() {
    return AppText::muted(12.5);
}
}  // namespace

GrupoCard::GrupoCard(const GrupoPessoas& grupo, std::vector<PessoaPresente> listadas, bool mostrarVazio,
                     QWidget* parent)
    : AppCard(SoPintura{}, parent), grupo_(grupo) {
    setObjectName(QStringLiteral("grupo-") + grupo_.chave);
    QSizePolicy pol(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pol.setHeightForWidth(true);
    setSizePolicy(pol);
    setAccessibleName(grupo_.titulo + QStringLiteral(", ") + textoPill());
    setListadas(std::move(listadas), mostrarVazio);
}

void GrupoCard::setListadas(std::vector<PessoaPresente> listadas, bool mostrarVazio) {
    listadas_ = std::move(listadas);
    mostrarVazio_ = mostrarVazio;
    QString desc;
    for (const auto& p : listadas_) {
        if (!desc.isEmpty()) desc += QStringLiteral("; ");
        desc += p.nome + QStringLiteral(", entrada ") + p.entrada + QStringLiteral(", ") + p.funcao;
    }
    if (mostraVazio()) desc = QStringLiteral("Ninguém presente no momento.");
    // A screen reader reads the people with the card; painted rows are not widgets.
    setAccessibleDescription(desc);
    updateGeometry();
    update();
}

QString GrupoCard::textoPill() const {
    return QStringLiteral("%1 presentes").arg(grupo_.presentes);
}

QRgb GrupoCard::corAvatar(qsizetype posicao) {
    return desenho::corDoCiclo(posicao);
}

int GrupoCard::heightForWidth(int) const {
    int h = kPad + kTopoGrupo;
    if (!listadas_.empty())
        h += kGapTopo / 2 + static_cast<int>(listadas_.size()) * kAlturaLinha;
    else if (mostraVazio())
        h += kGapTopo + QFontMetrics(fonteLinha()).height() + 4;
    return h + kPad;
}

QSize GrupoCard::sizeHint() const {
    return {320, heightForWidth(320)};
}

void GrupoCard::paintEvent(QPaintEvent* e) {
    AppCard::paintEvent(e);
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double x0 = kPad, largura = width() - 2 * kPad;

    // Header: dark square with the amber icon, the title, the count pill.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(cores::fundoEscuroFixo));
    p.drawRoundedRect(QRectF(x0, kPad, 32, 32), 9, 9);
    desenharIcone(p, QRectF(x0 + 7, kPad + 7, 18, 18), iconeCard(grupo_.chave), QColor::fromRgba(cores::amber));
    const QString pillTexto = textoPill();
    const QSizeF tp = tamanhoPill(pillTexto);
    const QRectF rp(x0 + largura - tp.width(), kPad + (32 - tp.height()) / 2, tp.width(), tp.height());
    pintarPill(p, rp, pillTexto, pal.amberSoft, QColor::fromRgba(kTextoPill));
    p.setPen(pal.text);
    p.setFont(fonteTitulo());
    const QRectF rt(x0 + 44, kPad, rp.left() - 8 - (x0 + 44), 32);
    p.drawText(rt, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(fonteTitulo()).elidedText(grupo_.titulo, Qt::ElideRight, rt.width()));

    const double topoLinhas = kPad + kTopoGrupo + kGapTopo / 2.0;
    if (listadas_.empty()) {
        if (mostraVazio()) {
            p.setPen(pal.muted);
            p.setFont(fonteLinha());
            p.drawText(QRectF(x0, kPad + kTopoGrupo + kGapTopo, largura, 24), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("Ninguém presente no momento."));
        }
        return;
    }
    // Only the rows the paint event asks for.
    const int primeira = qMax(0, static_cast<int>((e->rect().top() - topoLinhas) / kAlturaLinha));
    const int ultima = qMin(static_cast<int>(listadas_.size()) - 1,
                            static_cast<int>((e->rect().bottom() - topoLinhas) / kAlturaLinha));
    const QFontMetricsF fmNome(fonteNome()), fmLinha(fonteLinha());
    for (int i = primeira; i <= ultima; ++i) {
        const PessoaPresente& pessoa = listadas_[static_cast<size_t>(i)];
        const double y = topoLinhas + i * kAlturaLinha;
        const double cy = y + kAlturaLinha / 2.0;
        desenho::avatar(p, QPointF(x0 + 22, cy), 22, desenho::inicial(pessoa.nome), QColor::fromRgba(corAvatar(i)));
        const double tx = x0 + 44 + 12, tw = largura - (tx - x0) - 8 - 16;
        p.setPen(pal.text);
        p.setFont(fonteNome());
        p.drawText(QRectF(tx, cy - fmNome.height() - 1, tw, fmNome.height()), Qt::AlignLeft | Qt::AlignBottom,
                   fmNome.elidedText(pessoa.nome, Qt::ElideRight, tw));
        desenharIcone(p, QRectF(tx, cy + 3, 14, 14), QStringLiteral("schedule_rounded"), pal.muted);
        p.setPen(pal.muted);
        p.setFont(fonteLinha());
        const QString linha = QStringLiteral("Entrada: %1  ·  %2").arg(pessoa.entrada, pessoa.funcao);
        p.drawText(QRectF(tx + 18, cy + 1, tw - 18, fmLinha.height()), Qt::AlignLeft | Qt::AlignTop,
                   fmLinha.elidedText(linha, Qt::ElideRight, tw - 18));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(cores::online));
        p.drawEllipse(QPointF(x0 + largura - 5, cy), 5, 5);
    }
}

// ---------------------------------------------------------------- PessoasScreen

PessoasScreen::PessoasScreen(AppController& app, QWidget* parent)
    : PaginaDados(app, QStringLiteral("tela-pessoas"), {QStringLiteral("Pessoas"), kSubtituloPadrao}, parent) {
    // Header, the switch, then the two tabs side by side (only one visible).
    auto* faixa = new QWidget;
    auto* fl = new QHBoxLayout(faixa);
    fl->setContentsMargins(16, 4, 16, 8);
    abas_ = new AbasPessoas;
    fl->addWidget(abas_, 1, Qt::AlignLeft);
    new ColunaPagina(faixa, fl);
    pilha_ = new QStackedWidget;
    coluna()->removeWidget(corpo());
    pilha_->addWidget(corpo());
    coluna()->addWidget(faixa);
    coluna()->addWidget(pilha_, 1);
    connect(abas_, &AbasPessoas::escolhida, this, &PessoasScreen::selecionarAba);
    iniciar();
}

void PessoasScreen::seguirRecarga(ContadorRecarga* contador) {
    // Only the segment in view reloads (the registry's list is large); the
    // other one reloads when it is shown again.
    new TabRefresh(contador, this, [this] {
        if (abaSelecionada() == 1 && cadastro_) {
            cadastro_->recarregar();
            presentesDesatualizada_ = true;
        } else {
            recarregar();
            cadastroDesatualizado_ = true;
        }
    });
}

void PessoasScreen::selecionarAba(int indice) {
    if (indice == 1 && !cadastro_) {
        cadastro_ = new CadastroPessoasTab(*app(), kIntervaloLeituras);
        pilha_->addWidget(cadastro_);
        cadastroDesatualizado_ = false;
    }
    if (indice == 1 && std::exchange(cadastroDesatualizado_, false)) cadastro_->recarregar();
    if (indice != 1 && std::exchange(presentesDesatualizada_, false)) recarregar();
    abas_->setSelecionada(indice);
    pilha_->setCurrentIndex(indice == 1 ? pilha_->indexOf(cadastro_) : 0);
    atualizarSubtitulo();
}

void PessoasScreen::teclaAtualizar() {
    if (abaSelecionada() == 1 && cadastro_)
        cadastro_->teclaAtualizar();
    else
        PaginaDados::teclaAtualizar();
}

QCoro::Task<PessoasData> PessoasScreen::carregar() {
    if (!app()) throw ApiException(ErrorState::kGenerica);
    return PessoasService(app()->api()).carregar();
}

void PessoasScreen::aplicar(const PessoasData& d) {
    dataExtenso_ = d.dataExtenso;
    atualizarSubtitulo();
}

void PessoasScreen::atualizarSubtitulo() {
    if (abaSelecionada() == 1)
        cabecalho()->setSubtitulo(kSubtituloCadastro);
    else
        cabecalho()->setSubtitulo(dataExtenso_.isEmpty() ? kSubtituloPadrao : dataExtenso_);
}

void PessoasScreen::setBusca(const QString& texto) {
    busca_ = texto;
    montarGrupos();
}

void PessoasScreen::montar(const PessoasData& d, PageList& lista) {
    // Keyed sections: a reload keeps the search field (text, cursor, focus)
    // and the group cards that did not change.
    lista.secao(QStringLiteral("grade-cards"), d.cardsResumo, [&] {
        QList<QWidget*> cards;
        for (const auto& c : d.cardsResumo) cards << new StatCard(c);
        auto* grade = new CardGrid(cards);
        grade->setObjectName(QStringLiteral("grade-cards"));
        return grade;
    });
    lista.secao(QStringLiteral("campo-busca-presentes"), 0, [this] {
        auto* campo = new SearchField(QStringLiteral("Buscar por nome ou função..."));
        campo->setObjectName(QStringLiteral("campo-busca-presentes"));
        campo->setTexto(busca_);
        connect(campo, &SearchField::textoMudou, this, &PessoasScreen::setBusca);
        return campo;
    });
    grupos_ = lista.secao(QStringLiteral("grupos-presentes"), 0, [this] {
        auto* grupos = new QWidget;
        grupos->setObjectName(QStringLiteral("grupos-presentes"));
        auto* gl = new QVBoxLayout(grupos);
        gl->setContentsMargins(0, 0, 0, 0);
        gl->setSpacing(16);
        return grupos;
    });
    montarGrupos(d);
}

void PessoasScreen::montarGrupos() {
    if (corpo()->valor()) montarGrupos(*corpo()->valor());
}

void PessoasScreen::montarGrupos(const PessoasData& d) {
    if (!grupos_) return;
    auto* gl = static_cast<QVBoxLayout*>(grupos_->layout());
    // The cards already there are kept and given their new rows; only a group
    // that appears or disappears with the search adds or removes a card.
    QHash<QString, GrupoCard*> existentes;
    for (int i = 0; i < gl->count(); ++i)
        if (auto* c = qobject_cast<GrupoCard*>(gl->itemAt(i)->widget())) existentes.insert(c->objectName(), c);
    // Accents and case do not count: the people's side was folded at decoding.
    const ConsultaBusca q(busca_);
    int posicao = 0;
    for (size_t gi = 0; gi < d.grupos.size(); ++gi) {
        const GrupoPessoas& g = d.grupos[gi];
        std::vector<PessoaPresente> listadas;
        if (q.vazia()) {
            listadas = g.pessoas;
        } else {
            for (const auto& p : g.pessoas)
                if (q.casa(p.textoBusca)) listadas.push_back(p);
        }
        const QString nome = QStringLiteral("grupo-") + g.chave;
        GrupoCard* card = existentes.take(nome);
        if (!q.vazia() && listadas.empty()) {  // no empty card during a search
            delete card;
            continue;
        }
        if (card && card->grupo() == g) {
            if (card->listadas() != listadas || card->mostraVazio() != (listadas.empty() && q.vazia()))
                card->setListadas(std::move(listadas), q.vazia());
            if (gl->indexOf(card) != posicao) {
                gl->removeWidget(card);
                gl->insertWidget(posicao, card);
            }
        } else {
            delete card;
            gl->insertWidget(posicao, new GrupoCard(g, std::move(listadas), q.vazia()));
        }
        ++posicao;
    }
    qDeleteAll(existentes);
}

}  // namespace portiva
