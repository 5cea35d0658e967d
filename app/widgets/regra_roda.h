#pragma once

class QObject;
class QScrollBar;
class QWheelEvent;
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

// The wheel over a sideways row: a turn in either direction (a mouse wheel
// turns vertically) moves `barra` sideways. False, and nothing moved, when the
// row has nothing to scroll.
bool rodaDeLado(QScrollBar* barra, const QWheelEvent* e);

}  // namespace portiva
