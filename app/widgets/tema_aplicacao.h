#pragma once

#include "widgets/tema.h"

#include <QPalette>
#include <QString>

class QAbstractScrollArea;
class QLineEdit;

namespace portiva {

// Makes the bundled resources (fonts, icons, logo) available, registers
// the Inter and Sora families and installs the app's accessibility
// interfaces (acessibilidade.h). Idempotent; call before the first widget.
void iniciarRecursos();

// The toolkit side of a theme: the application palette and a small style
// sheet for the few things a palette cannot say.
struct TemaQt {
    QPalette paleta;
    QString folha;
};
TemaQt buildTheme(Brilho brilho);

// Installs `buildTheme(brilho)` on the application and makes it the current
// palette of `Tema` at once (the root animates the change itself). Without
// `comFolha` the application style sheet is left as it is: the login screen
// styles its few widgets itself, and a style sheet on the application would
// put every widget of the first frame through style-sheet polishing.
void aplicarTemaNaAplicacao(Brilho brilho, bool comFolha = true);

// Whether the operating system asks apps to be dark. Qt 6.5+ says it
// directly; on older Qt the system palette's window lightness decides.
bool sistemaEscuro();

// Content scrolls by dragging with the mouse as well as with the wheel.
void arrastarParaRolar(QAbstractScrollArea* area);

// A text field inside a box its owner paints: no frame and no panel of its
// own, whether or not the application's style sheet is installed (its palette
// clears the panel before; a rule of that sheet after). No per-field sheet.
void campoSemPainel(QLineEdit* campo);

}  // namespace portiva
