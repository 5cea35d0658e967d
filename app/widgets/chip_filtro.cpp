/*
 * A checkable button that swaps its whole style whenever its checked state changes, with
 * estiloChip choosing the colours for either state.
 */
#include "widgets/chip_filtro.h"

#include "widgets/medidas.h"

namespace portiva {

ChipFiltro::ChipFiltro(const QString& texto, bool ligado, QWidget* parent)
    : BotaoPintado(texto, QString(), {}, parent) {
    setCheckable(true);
    setChecked(ligado);
    // Needed for the first look: the signal is connected only afterwards, and setChecked(false) on
    // a new button emits no toggled at all.
    aplicarEstilo();
    connect(this, &QAbstractButton::toggled, this, &ChipFiltro::aplicarEstilo);
}

BotaoPintado::Estilo estiloChip(bool escolhido) {
    BotaoPintado::Estilo e;
    e.fundo = escolhido ? fixa(cores::amber) : papel(&AppPalette::surface);
    e.frente = escolhido ? fixa(cores::preto) : papel(&AppPalette::text);
    e.contorno = escolhido ? fixa(cores::amber) : papel(&AppPalette::border);
    e.padX = 14;
    e.padY = 7;
    e.fonte = AppText::fonte(tipo::apoio, QFont::DemiBold);
    return e;
}

void ChipFiltro::aplicarEstilo() {
    setEstilo(estiloChip(isChecked()));
}

}  // namespace portiva
