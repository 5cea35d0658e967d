/*
 * Declares a thin bar that animates only between its show and hide events, which start and stop
 * its timer.
 */
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace portiva {

// 2-pixel amber indeterminate bar on a transparent track.
class BarraProgresso : public QWidget {
    Q_OBJECT
public:
    explicit BarraProgresso(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    // Created with the bar as parent, so Qt deletes it.
    QTimer* timer_;
};

}  // namespace portiva
