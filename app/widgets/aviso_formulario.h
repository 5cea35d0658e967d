#pragma once

#include "widgets/rotulo.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace portiva {

// Inline success or failure notice under a form.
class AvisoFormulario : public QWidget {
    Q_OBJECT
public:
    AvisoFormulario(const QString& texto, bool positivo, QWidget* parent = nullptr);
    bool positivo() const { return positivo_; }
    QString texto() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool positivo_;
    Rotulo* texto_;
};

}  // namespace portiva
