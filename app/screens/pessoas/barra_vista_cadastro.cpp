/*
 * Builds a row of filter chips, order chips and an export button, and reports the chosen view as
 * one pair of filter and order. filtro_ and ordem_ are the record: a chip's toggled signal updates
 * them and then emits vistaMudou, with guards so that one change yields one signal. The filters
 * form an exclusive group, while the two order chips may both be off. The second widget is the
 * card for an empty view, whose words definir() picks from the filter and the search.
 */
#include "screens/pessoas/barra_vista_cadastro.h"

#include "core/format.h"
#include "widgets/app_card.h"
#include "widgets/botao_pintado.h"
#include "widgets/chip_filtro.h"
#include "widgets/estilo.h"
#include "widgets/fluxo_layout.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"

#include <QButtonGroup>
#include <QVBoxLayout>

namespace portiva {

namespace {

// The chip has no parent until the layout's addWidget() puts it in the bar. It gets its checked
// state here, before its signals are connected, so opening on a given view emits nothing.
ChipFiltro* chip(const QString& texto, const QString& nomeAcessivel, const char* id, bool ligado) {
    auto* c = new ChipFiltro(texto, ligado);
    c->setObjectName(QString::fromLatin1(id));
    c->setAccessibleName(nomeAcessivel);
    return c;
}

}  // namespace

void BarraVistaCadastro::setContagens(int total, int semCartao, int inativas) {
    const auto definir = [](ChipFiltro* c, const QString& texto, const QString& nome) {
        if (c->text() != texto) c->setText(texto);
        c->setAccessibleName(nome);
    };
    definir(todas_, QStringLiteral("Todas (%1)").arg(fmtNum(total)),
            QStringLiteral("Mostrar todas as pessoas (%1)").arg(fmtNum(total)));
    definir(semCartao_, QStringLiteral("Sem cartão ativo (%1)").arg(fmtNum(semCartao)),
            QStringLiteral("Mostrar só as pessoas sem cartão ativo (%1)").arg(fmtNum(semCartao)));
    definir(inativas_, QStringLiteral("Inativas (%1)").arg(fmtNum(inativas)),
            QStringLiteral("Mostrar só as pessoas desativadas (%1)").arg(fmtNum(inativas)));
}

BarraVistaCadastro::BarraVistaCadastro(int total, int semCartao, int inativas, FiltroCadastro filtro,
                                       OrdemCadastro ordem, QWidget* parent)
    : QWidget(parent), filtro_(filtro), ordem_(ordem) {
    setObjectName(QStringLiteral("vista-cadastro"));
    auto* fluxo = new FluxoLayout(this, espaco::pequeno, espaco::pequeno);
    fluxo->setContentsMargins(0, 0, 0, 0);
    todas_ = chip(QString(), QString(), "filtro-cadastro-todas", filtro == FiltroCadastro::todas);
    semCartao_ = chip(QString(), QString(), "filtro-cadastro-sem-cartao", filtro == FiltroCadastro::semCartaoAtivo);
    inativas_ = chip(QString(), QString(), "filtro-cadastro-inativas", filtro == FiltroCadastro::inativas);
    // Fills in the captions of the three chips above; they start empty so that the wording lives
    // in setContagens() alone.
    setContagens(total, semCartao, inativas);
    auto* grupo = new QButtonGroup(this);
    // Checking one chip unchecks the previous one, and a click on the checked chip can't turn it
    // off, so some filter stays in force.
    grupo->setExclusive(true);
    for (ChipFiltro* c : {todas_, semCartao_, inativas_}) {
        grupo->addButton(c);
        fluxo->addWidget(c);
    }
    const std::pair<ChipFiltro*, FiltroCadastro> filtros[] = {{todas_, FiltroCadastro::todas},
                                                              {semCartao_, FiltroCadastro::semCartaoAtivo},
                                                              {inativas_, FiltroCadastro::inativas}};
    // f = f copies the filter into the closure: C++17 has no capture of a structured binding by
    // name, and the array is gone once the constructor returns.
    for (const auto& [c, f] : filtros)
        connect(c, &QAbstractButton::toggled, this, [this, f = f](bool ligado) {
            // Going from Todas to Inativas fires toggled twice: false from todas_, dropped here,
            // and true from inativas_, which changes filtro_ and emits once.
            if (!ligado || filtro_ == f) return;
            filtro_ = f;
            Q_EMIT vistaMudou(filtro_, ordem_);
        });

    auto* ordenar = new Rotulo(QStringLiteral("Ordenar:"), AppText::muted(tipo::apoio), papel(&AppPalette::muted));
    fluxo->addWidget(ordenar);
    // These two stay out of the button group: an exclusive group would forbid both being off, the
    // state that stands for OrdemCadastro::servidor.
    porNome_ = chip(QStringLiteral("Nome"), QStringLiteral("Ordenar por nome"), "ordem-cadastro-nome",
                    ordem == OrdemCadastro::nome);
    porMatricula_ = chip(QStringLiteral("Matrícula"), QStringLiteral("Ordenar por matrícula"),
                         "ordem-cadastro-matricula", ordem == OrdemCadastro::matricula);
    fluxo->addWidget(porNome_);
    fluxo->addWidget(porMatricula_);
    connect(porNome_, &QAbstractButton::toggled, this,
            [this](bool ligado) { escolherOrdem(OrdemCadastro::nome, ligado); });
    connect(porMatricula_, &QAbstractButton::toggled, this,
            [this](bool ligado) { escolherOrdem(OrdemCadastro::matricula, ligado); });

    BotaoPintado::Estilo e;
    e.contorno = papel(&AppPalette::border);
    e.frente = papel(&AppPalette::text);
    e.padX = 12;
    e.padY = 7;
    e.fonte = AppText::fonte(tipo::apoio, QFont::DemiBold);
    exportar_ = new BotaoPintado(QStringLiteral("Exportar lista"), QStringLiteral("file_download_outlined"), e);
    exportar_->setObjectName(QStringLiteral("btn-exportar-cadastro"));
    exportar_->setToolTip(QStringLiteral("Exportar a lista mostrada (CSV)"));
    exportar_->setAccessibleName(QStringLiteral("Exportar a lista mostrada (CSV)"));
    connect(exportar_, &QAbstractButton::clicked, this, &BarraVistaCadastro::exportarPedido);
    fluxo->addWidget(exportar_);
}

// With Matrícula on, a click on Nome arrives as (nome, true): ordem_ becomes nome first, then
// unchecking porMatricula_ re-enters as (matricula, false) and returns because ordem_ already
// differs. A second click on Nome arrives as (nome, false) and falls back to servidor. Either way
// vistaMudou goes out once.
void BarraVistaCadastro::escolherOrdem(OrdemCadastro ordem, bool ligado) {
    // Two toggles, at most one on; both off is the server's order.
    if (ligado) {
        if (ordem_ == ordem) return;
        ordem_ = ordem;
        ChipFiltro* outro = ordem == OrdemCadastro::nome ? porMatricula_ : porNome_;
        outro->setChecked(false);  // its own call finds the order already taken
    } else {
        if (ordem_ != ordem) return;
        ordem_ = OrdemCadastro::servidor;
    }
    Q_EMIT vistaMudou(filtro_, ordem_);
}

// Goes through the chip rather than filtro_, so the toggled handler does the update and the
// signal. A filter already in force changes no chip and emits nothing.
void BarraVistaCadastro::setFiltro(FiltroCadastro filtro) {
    chipFiltro(filtro)->setChecked(true);
}

ChipFiltro* BarraVistaCadastro::chipFiltro(FiltroCadastro filtro) const {
    switch (filtro) {
        case FiltroCadastro::semCartaoAtivo:
            return semCartao_;
        case FiltroCadastro::inativas:
            return inativas_;
        case FiltroCadastro::todas:
            break;
    }
    return todas_;
}

ChipFiltro* BarraVistaCadastro::chipOrdem(OrdemCadastro ordem) const {
    return ordem == OrdemCadastro::nome ? porNome_ : ordem == OrdemCadastro::matricula ? porMatricula_ : nullptr;
}

// ---------------------------------------------------------------- VistaVazia

VistaVazia::VistaVazia(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("vista-vazia"));
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    auto* card = new AppCard;
    fora->addWidget(card);
    auto* l = card->corpo();
    l->setSpacing(espaco::pequeno);
    l->addWidget(new IconeWidget(QStringLiteral("search_off_rounded"), 48, papel(&AppPalette::muted)), 0,
                 Qt::AlignHCenter);
    titulo_ = new Rotulo(QString(), AppText::strong(tipo::subtitulo), papel(&AppPalette::text));
    l->addWidget(titulo_, 0, Qt::AlignHCenter);
    texto_ = new Rotulo(QString(), AppText::muted(), papel(&AppPalette::muted));
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignHCenter);
    l->addWidget(texto_);
}

// The search outranks the filter: inativas with a search ends as “Nenhuma pessoa encontrada”.
// Without a search, a filter other than inativas gets the title about active cards, so the words
// fit semCartaoAtivo and inativas, not todas.
void VistaVazia::definir(FiltroCadastro filtro, bool comBusca) {
    titulo_->setText(filtro == FiltroCadastro::inativas ? QStringLiteral("Nenhuma pessoa desativada")
                                                        : QStringLiteral("Todas têm cartão ativo"));
    if (comBusca) titulo_->setText(QStringLiteral("Nenhuma pessoa encontrada"));
    texto_->setText(comBusca ? QStringLiteral("Confira o que foi digitado na busca ou mostre todas as pessoas.")
                             : QStringLiteral("Use “Todas” para ver o cadastro inteiro."));
    // Read back from the labels, so it has to come after both texts are final.
    setAccessibleName(titulo_->text() + QStringLiteral(". ") + texto_->text());
}

}  // namespace portiva
