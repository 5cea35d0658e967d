/*
 * Builds the calendar chip's look from theme roles, so its colours follow the palette, and hands
 * it to the painted button, making the chip inert when it is not interactive.
 */
#include "widgets/chip_calendario.h"

#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

namespace portiva {

BotaoPintado::Estilo estiloChipCalendario(bool interativo) {
    BotaoPintado::Estilo e;
    e.fundo = papel(&AppPalette::surface);
    e.fundoPressionado = papel(&AppPalette::surfaceAlt);
    e.veu = false;
    e.frente = papel(&AppPalette::text);
    e.corIcone = papel(&AppPalette::muted);
    e.contorno = papel(&AppPalette::border);
    e.contornoFoco = fixa(cores::amber);
    e.raio = raio::padrao;
    e.padX = 14;
    e.padY = 9;
    e.fonte = AppText::strong(tipo::corpoMenor);
    e.tamanhoIcone = 16;
    e.espacoIcone = 8;
    e.alinhamento = Qt::AlignLeft;
    if (interativo) e.iconeFinal = QStringLiteral("keyboard_arrow_down_rounded");
    // Taken from the final icon's size even when no arrow is set, so the static and the clickable
    // chip ask for the same content height.
    e.alturaConteudo = e.tamanhoIconeFinal;
    return e;
}

ChipCalendario::ChipCalendario(const QString& texto, bool interativo, QWidget* parent)
    : BotaoPintado(texto, QStringLiteral("calendar_today_outlined"), estiloChipCalendario(interativo), parent),
      interativo_(interativo) {
    if (!interativo) tornarInerte();
}

}  // namespace portiva
