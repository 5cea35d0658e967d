#pragma once

#include "core/app_state.h"
#include "widgets/botao_base.h"
#include "widgets/botao_icone.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace portiva {

// The bell: a circle with the alert icon and, when there are alerts, an
// amber badge with their number. Follows the controller's alert list.
class AlertBell : public BotaoBase {
    Q_OBJECT
public:
    explicit AlertBell(QWidget* parent = nullptr);

    int quantidade() const { return quantidade_; }
    QString textoSelo() const { return quantidade_ > 0 ? QString::number(quantidade_) : QString(); }
    // Where the badge is painted (empty without alerts).
    QRectF retanguloSelo() const;
    QRectF retanguloCirculo() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void ligar();
    void atualizar();
    QPointer<AppController> app_;
    int quantidade_ = 0;
};

}  // namespace portiva
