/*
 * Builds a summary card from one CardResumo and groups such cards into a grid section. The
 * StatCard constructor does the whole job in a single pass from top to bottom: the static helpers
 * turn the data into text, colour and icon names, and each piece goes into the card's body layout.
 * Along the way it gathers the same texts into one sentence, which becomes the accessible name at
 * the end. A card has no update path here, so changed data means new cards, which secaoCardsResumo
 * creates inside the builder it hands to PageList.
 */
#include "widgets/stat_card.h"

#include "core/format.h"
#include "widgets/app_card.h"
#include "widgets/card_grid.h"
#include "widgets/estilo.h"
#include "widgets/fluxo_layout.h"
#include "widgets/icon_tile.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

namespace portiva {

// The table is built on the first call and kept. The style suffix is added after the lookup, so
// table entries must leave it out: "usuarios" gives "person_rounded", and an unknown key gives
// "insights_rounded".
QString iconeCard(const QString& chave) {
    static const QHash<QString, QString> tabela{
        {QStringLiteral("usuarios"), QStringLiteral("person")},
        {QStringLiteral("acessos"), QStringLiteral("meeting_room")},
        {QStringLiteral("refeicoes"), QStringLiteral("coffee")},
        {QStringLiteral("acuracia"), QStringLiteral("show_chart")},
        {QStringLiteral("produzido"), QStringLiteral("trending_up")},
        {QStringLiteral("desperdicado"), QStringLiteral("trending_down")},
        {QStringLiteral("pessoas"), QStringLiteral("groups")},
        {QStringLiteral("total"), QStringLiteral("groups")},
        {QStringLiteral("operadores"), QStringLiteral("settings")},
        {QStringLiteral("supervisores"), QStringLiteral("how_to_reg")},
        {QStringLiteral("prestadores"), QStringLiteral("work")},
        {QStringLiteral("rel_total"), QStringLiteral("assignment")},
        {QStringLiteral("rel_hoje"), QStringLiteral("today")},
        {QStringLiteral("rel_duracao"), QStringLiteral("schedule")},
        {QStringLiteral("rel_pico"), QStringLiteral("bolt")},
    };
    return tabela.value(chave, QStringLiteral("insights")) + QStringLiteral("_rounded");
}

// ---------------------------------------------------------------- StatCard

QString StatCard::textoValor(const CardResumo& r) {
    // Ready-made text wins over the number and is shown as it stands, without `sufixo`.
    if (r.valorTexto) return *r.valorTexto;
    if (!r.valor) return QStringLiteral("\u2014");
    return fmtValor(*r.valor) + r.sufixo;
}

// `positiva`, when present, overrides the sign, because a rise is not good news for every
// indicator: a variation of +5 with `positiva` false is red. Without it, zero or a missing
// variation counts as good.
QColor StatCard::corVariacao(const CardResumo& r) {
    const bool bom = r.positiva ? *r.positiva : r.variacao.value_or(0.0) >= 0;
    return QColor::fromRgba(bom ? cores::verde : cores::erro);
}

// Follows the sign alone and ignores `positiva`, so an upward arrow can be red. Zero points up.
QString StatCard::iconeVariacao(const CardResumo& r) {
    return r.variacao.value_or(0.0) >= 0 ? QStringLiteral("trending_up_rounded")
                                         : QStringLiteral("trending_down_rounded");
}

StatCard::StatCard(const CardResumo& resumo, QWidget* parent) : AppCard(nullptr, 18, parent), resumo_(resumo) {
    setObjectName(QStringLiteral("card-") + resumo.chave);
    auto* c = corpo();
    c->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* tile = new IconTile(iconeCard(resumo.chave), 42);
    tile->setObjectName(QStringLiteral("icone"));
    c->addWidget(tile, 0, Qt::AlignLeft);
    c->addSpacing(espaco::padrao);

    auto* label = new Rotulo(resumo.label, AppText::muted(tipo::apoio), papel(&AppPalette::muted));
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    c->addWidget(label);
    c->addSpacing(espaco::minimo);

    // Computed once and used for both the label and the accessible name, so the two cannot differ.
    const QString valor = textoValor(resumo);
    auto* v = new Rotulo(valor, AppText::value(), papel(&AppPalette::text), Rotulo::Ajuste::Encolhe);
    v->setObjectName(QStringLiteral("valor"));
    c->addWidget(v);

    QString descricao = resumo.label + QStringLiteral(": ") + valor;
    // mostraVariacao is true exactly when `variacao` holds a value, which the dereference below
    // relies on. The two branches exclude each other, and a card with neither variation nor period
    // gets no line here.
    if (mostraVariacao(resumo)) {
        c->addSpacing(espaco::pequeno);
        auto* linha = new QWidget;
        linha->setObjectName(QStringLiteral("linha-variacao"));
        auto* fluxo = new FluxoLayout(linha, espaco::curto, espaco::colado);
        // The lambda below captures this colour by value, so it does not depend on this local once
        // the constructor has returned.
        const QColor cor = corVariacao(resumo);
        auto* seta = new IconeWidget(iconeVariacao(resumo), 15, fixa(cor));
        seta->setObjectName(QStringLiteral("seta"));
        fluxo->addWidget(seta);
        // The change's green or red, readable on the card in either theme.
        auto* texto = new Rotulo(fmtVariacao(*resumo.variacao), AppText::fonte(tipo::apoio, QFont::DemiBold),
                                 [cor](const AppPalette& pal) { return legivel(cor, pal.surface); });
        texto->setObjectName(QStringLiteral("variacao"));
        fluxo->addWidget(texto);
        descricao += QStringLiteral(", ") + texto->text();
        if (resumo.periodo) {
            auto* periodo = new Rotulo(*resumo.periodo, AppText::muted(tipo::legenda), papel(&AppPalette::muted));
            periodo->setObjectName(QStringLiteral("periodo"));
            periodo->setQuebraNatural();
            fluxo->addWidget(periodo);
            descricao += QStringLiteral(" ") + *resumo.periodo;
        }
        c->addWidget(linha);
    } else if (mostraSemBase(resumo)) {
        c->addSpacing(espaco::pequeno);
        auto* sem = new Rotulo(kSemBase, AppText::muted(tipo::legenda), papel(&AppPalette::muted));
        sem->setObjectName(QStringLiteral("sem-base"));
        sem->setWordWrap(true);
        c->addWidget(sem);
        descricao += QStringLiteral(", ") + kSemBase;
    }
    // Independent of the change line above: the extra text can follow either branch or neither.
    if (resumo.extra) {
        c->addSpacing(espaco::curto);
        auto* extra = new Rotulo(*resumo.extra, AppText::fonte(tipo::legenda), papel(&AppPalette::muted));
        extra->setObjectName(QStringLiteral("extra"));
        extra->setWordWrap(true);
        c->addWidget(extra);
        descricao += QStringLiteral(". ") + *resumo.extra;
    }
    // Takes up the spare height, keeping the content at the top when the card is taller than it
    // needs.
    c->addStretch(1);
    // With label "Total", no value and only a period, the name reads "Total: —, Sem base de
    // comparação".
    setAccessibleName(descricao);
}

// The builder captures `cards` by reference, so it must run while the caller's vector is still
// alive.
QWidget* secaoCardsResumo(PageList& lista, const std::vector<CardResumo>& cards) {
    return lista.secao(QStringLiteral("grade-cards"), cards, [&] {
        QList<QWidget*> widgets;
        for (const auto& c : cards) widgets.append(new StatCard(c));
        auto* grade = new CardGrid(widgets);
        grade->setObjectName(QStringLiteral("grade-cards"));
        return grade;
    });
}

}  // namespace portiva
