/*
 * Takes over an existing side menu as the panel of an overlay and slides it in from the left edge.
 */
#include "shell/gaveta.h"

#include "shell/menu_lateral.h"
#include "widgets/movimento.h"
#include "widgets/sobreposicao.h"

namespace portiva {

// ---------------------------------------------------------------- Gaveta

Gaveta::Gaveta(QWidget* janela, MenuLateral* menu) : Sobreposicao(janela), menu_(menu) {
    setObjectName(QStringLiteral("gaveta"));
    painel_ = menu;
    menu->setParent(this);
    // setParent hides a widget, so the menu has to be shown again.
    menu->show();
    setEntrada(Entrada::Deslizar, movimento::kGavetaMs);
    abrir();
}

QRect Gaveta::geometriaPainel(const QRect& area, double t) const {
    // Leaves 56 px of the area uncovered: 300 wide allows at most 244, and under 56 the width is
    // 0, never negative. With t at 0 the panel lies wholly to the left, at 1 in place.
    const int largura = qMin(MenuLateral::kLargura, qMax(0, area.width() - 56));
    return {area.x() - qRound(largura * (1 - t)), area.y(), largura, area.height()};
}

}  // namespace portiva
