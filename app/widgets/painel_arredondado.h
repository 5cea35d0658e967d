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

// Paints the whole of `w` as a rounded panel: `fundo` inside a 1 px line of
// the theme's border colour. For widgets that paint their own background.
void pintarPainelContornado(QWidget* w, const QColor& fundo, double raio);

}  // namespace portiva
