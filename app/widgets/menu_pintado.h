#pragma once

#include "widgets/medidas.h"

#include <QMenu>

namespace portiva {

// A pop-up menu painted like the app's other surfaces: rounded, in the
// theme's colours, the item under the keyboard or mouse on an amber tint.
// Keyboard, focus and screen readers stay QMenu's own (a menu of menu items).
class MenuPintado : public QMenu {
    Q_OBJECT
public:
    explicit MenuPintado(QWidget* parent = nullptr);

    static constexpr double kRaio = raio::padrao;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

}  // namespace portiva
