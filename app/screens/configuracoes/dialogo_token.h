#pragma once

#include "widgets/sobreposicao.h"

#include <QCoroTask>
#include <QWidget>

namespace portiva {

// The one-time token dialog: a click outside it (or Escape) does not close
// it, so the token is not lost by accident; "Já copiei" closes it.
class DialogoToken : public Sobreposicao {
    Q_OBJECT
public:
    DialogoToken(QWidget* janela, const QString& titulo, const QString& token);
    void copiar();

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString token_;
};

// Shows the token dialog over `contexto`'s window; completes when it closes.
QCoro::Task<> mostrarToken(QWidget* contexto, QString titulo, QString token);

}  // namespace portiva
