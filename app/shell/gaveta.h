#pragma once

#include "shell/menu_lateral.h"
#include "widgets/sobreposicao.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace portiva {

// The narrow layout's drawer: the side menu sliding in from the left over a
// scrim. Escape or a click outside closes it.
class Gaveta : public Sobreposicao {
    Q_OBJECT
public:
    Gaveta(QWidget* janela, MenuLateral* menu);
    MenuLateral* menu() const { return menu_; }

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;

private:
    MenuLateral* menu_;
};

}  // namespace portiva
