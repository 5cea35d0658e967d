#pragma once

#include <QColor>
#include <QScrollBar>

namespace portiva {

// A thin vertical scroll bar with no arrows: a rounded handle on a clear
// track. Drag the handle, click the track for a page, or use the wheel.
// Painted by itself, so a screen needs no style sheet for it.
class BarraRolagemFina : public QScrollBar {
    Q_OBJECT
public:
    BarraRolagemFina(QColor corAlca, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kLargura, 32}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The handle's place, in the bar's coordinates.
    QRect alca() const;

    static constexpr int kLargura = 8;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QColor corAlca_;
    int arrasteDesde_ = -1;  // the press's offset inside the handle while dragging
};

}  // namespace portiva
