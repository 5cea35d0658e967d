/*
 * Configures a Rotulo in the smaller body size and the palette's muted colour, wrapping text that
 * exceeds the width.
 */
#include "widgets/empty_note.h"

#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

namespace portiva {

EmptyNote::EmptyNote(const QString& texto, QWidget* parent)
    : Rotulo(texto, AppText::muted(tipo::corpoMenor), papel(&AppPalette::muted), parent) {
    setWordWrap(true);
}

}  // namespace portiva
