#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QColor>

class QPainter;

namespace portiva {

// The base of every custom-painted button. It owns the states a painter
// needs, so each button only paints:
// - hover (`sobre`) and press (`isDown`), repainted as they change;
// - disabled, repainted when it changes;
// - the keyboard focus ring (`mostrarAnel`): only when the focus came from
//   the keyboard (Tab, Shift+Tab, a shortcut) right after a key press, so a
//   click, an opening sheet or Qt passing the focus on from a control that
//   disappeared leaves no ring behind;
// - the palette: repainted on every theme change.
// It takes focus from Tab only (a click leaves the focus where it was, so a
// button that hides itself when clicked cannot hand the focus, and with it
// Space, to a stranger) and shows the pointing hand; a button that is not a
// control (a static chip, a tile without action) calls `tornarInerte`.
class BotaoBase : public QAbstractButton {
    Q_OBJECT
public:
    explicit BotaoBase(QWidget* parent = nullptr);

    bool sobre() const { return sobre_; }
    bool mostrarAnel() const { return hasFocus() && focoTeclado_; }

    // Whether the user's last press was on the keyboard (not the mouse, a
    // touch or a pen); true before any press.
    static bool entradaPeloTeclado();

    // The overlay a pressed or hovered button lays over its fill: `base` at
    // `pressionado` or `sobreposto` opacity, transparent otherwise.
    QColor veuDeEstado(QColor base, double sobreposto = 0.08, double pressionado = 0.12) const;

protected:
    // No focus and no presses: they go to what lies below (drag to scroll).
    // Screen readers meet it as `papel` (a text by default), not as a button.
    void tornarInerte(QAccessible::Role papel = QAccessible::StaticText);

    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool sobre_ = false;
    bool focoTeclado_ = false;
};

// The keyboard focus ring: a 2-pixel opaque outline of `cor` inside `r`.
void anelDeFoco(QPainter& p, const QRectF& r, double raio, QColor cor);

}  // namespace portiva
