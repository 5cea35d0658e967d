#pragma once

#include "widgets/estilo.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// Small circle in a colour followed by a muted caption.
class LegendDot : public QWidget {
    Q_OBJECT
public:
    LegendDot(CorTema cor, const QString& rotulo, QWidget* parent = nullptr);
    LegendDot(const QColor& cor, const QString& rotulo, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CorTema cor_;
    QString rotulo_;
};

}  // namespace portiva
