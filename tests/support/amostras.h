#pragma once

// Sample pages of the shared elements, on the palette's background: the
// widget tests check their pixels and bench/capturas renders them to look at.

#include "widgets/tema.h"

#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace portiva {
class AppCard;
class AvisoFormulario;
}  // namespace portiva

namespace portiva::testes {

// Lays `pagina` out on the palette's background; returns its column.
QVBoxLayout* paginaDeAmostra(QWidget& pagina, const AppPalette& pal, int espaco);

// Summary cards, a card with title, pill, legend, note and search, and the
// error and loading states. Returns the card.
AppCard* amostraElementos(QWidget& pagina);

// Fields (filled, empty, with error, drop-down), notices, tag, note and the
// form buttons in every state. Returns the positive and the negative notice.
std::pair<AvisoFormulario*, AvisoFormulario*> amostraFormulario(QWidget& pagina);

}  // namespace portiva::testes
