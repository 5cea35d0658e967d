#pragma once

#include "widgets/estilo.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace portiva {

// Indeterminate circular progress indicator.
class Spinner : public QWidget {
    Q_OBJECT
public:
    Spinner(int lado, double traco, CorTema cor, QWidget* parent = nullptr);
    void setFundo(CorTema fundo) {
        fundo_ = std::move(fundo);
        update();
    }  // filled disc behind the arc
    QSize sizeHint() const override { return {lado_, lado_}; }

    // Draws one frame of the indicator at time `ms` (also used by buttons).
    static void pintar(QPainter& p, const QRectF& area, double traco, const QColor& cor, qint64 ms);
    static qint64 agora();  // shared animation clock

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    int lado_;
    double traco_;
    CorTema cor_, fundo_;
    QTimer* timer_;
};

}  // namespace portiva
