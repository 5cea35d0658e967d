#include "widgets/chip_filtro.h"

namespace portiva {

ChipFiltro::ChipFiltro(const QString& texto, bool ligado, QWidget* parent)
    : BotaoPintado(texto, QString(), {}, parent) {
    setCheckable(true);
    setChecked(ligado);
    aplicarEstilo();
    connect(this, &QAbstractButton::toggled, this, &ChipFiltro::aplicarEstilo);
}

void ChipFiltro::aplicarEstilo() {
    const bool ligado = isChecked();
    Estilo e;
    e.fundo = ligado ? fixa(cores::amber) : papel(&AppPalette::surface);
    e.frente = ligado ? fixa(cores::preto) : papel(&AppPalette::text);
    e.contorno = ligado ? fixa(cores::amber) : papel(&AppPalette::border);
    e.padX = 14;
    e.padY = 7;
    e.fonte = AppText::fonte(12.5, QFont::DemiBold);
    setEstilo(e);
}

}  // namespace portiva
