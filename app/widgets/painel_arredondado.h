#pragma once

#include "widgets/estilo.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace portiva {

// Rounded panel (all corners, or the top ones only) in a theme colour.
class PainelArredondado : public QWidget {
    Q_OBJECT
public:
    PainelArredondado(QWidget* parent, CorTema cor, double raio, bool soTopo);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CorTema cor_;
    double raio_;
    bool soTopo_;
};

}  // namespace portiva
