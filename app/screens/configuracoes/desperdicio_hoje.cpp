/*
 * Lays out a card from one DispositivosData: a title, an explaining sentence, then a row per meal
 * in the order of desperdicioHoje. The data is read in the constructor and not kept, so new
 * figures need a new card.
 */
#include "screens/configuracoes/desperdicio_hoje.h"

#include "core/format.h"
#include "models/configuracoes.h"
#include "screens/configuracoes/integracoes_tab.h"
#include "widgets/app_card.h"
#include "widgets/card_title.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QWidget>

namespace portiva {

DesperdicioHoje::DesperdicioHoje(const DispositivosData& dados, QWidget* parent) : AppCard(nullptr, 18, parent) {
    setObjectName(QStringLiteral("desperdicio-hoje"));
    auto* l = corpo();
    l->setSpacing(espaco::padrao);
    l->addWidget(new CardTitle(QStringLiteral("Desperdício de hoje")));
    auto* texto = new Rotulo(IntegracoesTab::textoDesperdicio(dados.data), AppText::muted(), papel(&AppPalette::muted));
    texto->setObjectName(QStringLiteral("texto-desperdicio"));
    texto->setWordWrap(true);
    l->addWidget(texto);
    for (const DesperdicioRefeicao& r : dados.desperdicioHoje) {
        auto* linha = new QWidget;
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 2, 0, 2);
        h->setSpacing(espaco::medio);
        h->addWidget(new IconeWidget(QStringLiteral("restaurant_rounded"), 20, papel(&AppPalette::muted)));
        auto* rotulo = new Rotulo(r.rotulo, AppText::fonte(tipo::corpo, QFont::DemiBold), papel(&AppPalette::text));
        rotulo->setWordWrap(true);
        // The label takes the spare width, which puts the value at the far end of the row, and
        // wraps when it is too long.
        h->addWidget(rotulo, 1);
        // kg is optional: without a value the row says "Sem registro" in muted text, while a
        // recorded 0 still shows as a weight.
        Rotulo* valor = r.kg ? new Rotulo(fmtNum(*r.kg, 2) + QStringLiteral(" kg"),
                                          AppText::fonte(tipo::corpo, QFont::DemiBold), papel(&AppPalette::text))
                             : new Rotulo(QStringLiteral("Sem registro"), AppText::fonte(tipo::corpoMenor),
                                          papel(&AppPalette::muted));
        valor->setObjectName(QStringLiteral("desperdicio-") + r.tipo);
        h->addWidget(valor);
        // Joins label and value for screen readers, as in "Almoço: Sem registro".
        linha->setAccessibleName(r.rotulo + QStringLiteral(": ") + valor->text());
        l->addWidget(linha);
    }
}

}  // namespace portiva
