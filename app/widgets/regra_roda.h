#pragma once

class QObject;
class QWidget;

namespace portiva {

// The mouse wheel changes a drop-down or a spin box only while it has the
// keyboard focus: over one that has not, the wheel scrolls what holds it (a
// page scrolled past a drop-down never changes its value). The wheel never
// gives these controls the focus either. Installed once on the application
// by iniciarRecursos(); idempotent.
void instalarRegraDaRoda();

// Whether `w` is a control the rule covers (a drop-down, a spin box, or a
// part of one such as its text field).
bool controleDeRoda(const QWidget* w);

}  // namespace portiva
