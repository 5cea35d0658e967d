/*
 * Paints an indeterminate sweep. While the widget is shown, a 16 ms timer asks for repaints, and
 * each paint works out the segment's place from the spinner clock, so no position is stored
 * between frames.
 */
#include "widgets/barra_progresso.h"

#include "widgets/spinner.h"
#include "widgets/tema.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace portiva {

// ---------------------------------------------------------------- BarraProgresso

BarraProgresso::BarraProgresso(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("barra-recarga"));
    setFixedHeight(2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void BarraProgresso::showEvent(QShowEvent*) {
    timer_->start();
}
void BarraProgresso::hideEvent(QHideEvent*) {
    timer_->stop();
}

void BarraProgresso::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A segment of 40 % of the width sweeping left to right every 1.4 s.
    const double fase = std::fmod(Spinner::agora() / 1400.0, 1.0);
    const double w = width() * 0.4;
    // x runs from -w, just off the left edge, to width(), so the jump back is unseen: at 200 px
    // wide, w is 80 and x goes from -80 through 60 at half phase to 200.
    const double x = -w + (width() + w) * fase;
    p.fillRect(QRectF(x, 0, w, height()), QColor::fromRgba(cores::amber));
}

}  // namespace portiva
