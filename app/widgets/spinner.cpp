/*
 * Animates a rotating arc whose shape depends only on the time given, with no per-widget state
 * between frames. A timer requests repaints while the widget is shown, and each paint reads the
 * shared clock and passes it to the static pintar, which other painters can call too.
 */
#include "widgets/spinner.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace portiva {

// ---------------------------------------------------------------- Spinner

qint64 Spinner::agora() {
    // Started on the first call and shared, so indicators painted at the same moment are in the
    // same phase.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

Spinner::Spinner(int lado, double traco, CorTema cor, QWidget* parent)
    : QWidget(parent), lado_(lado), traco_(traco), cor_(std::move(cor)), timer_(new QTimer(this)) {
    setFixedSize(lado, lado);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setAccessibleName(QStringLiteral("Carregando"));
}

void Spinner::pintar(QPainter& p, const QRectF& area, double traco, const QColor& cor, qint64 ms) {
    // One turn per second; the arc grows and shrinks between 20° and 270°.
    const double giro = std::fmod(ms * 0.36, 360.0);
    const double fase = std::fmod(ms / 1333.0, 1.0);
    // A smooth 0 to 1 to 0 wave: at 0 ms the arc is 20°, near 667 ms it is 270°, and at 1333 ms it
    // is 20° again.
    const double onda = 0.5 - 0.5 * std::cos(fase * 2 * M_PI);
    const double arco = 20 + 250 * onda;
    const double inicio = giro + fase * 360.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(cor, traco, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen straddles its path, so half its width is taken off each side to keep the stroke
    // inside.
    const QRectF r = area.adjusted(traco / 2, traco / 2, -traco / 2, -traco / 2);
    // Qt counts sixteenths of a degree anticlockwise; the minus signs make it turn clockwise.
    p.drawArc(r, qRound(-inicio * 16), qRound(-arco * 16));
    p.restore();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF area = rect();
    if (fundo_) {
        p.setPen(Qt::NoPen);
        p.setBrush(fundo_(Tema::atual().pal()));
        p.drawEllipse(area);
        // Leaves the arc half the disc's side: 40 px gives 20.
        area = area.adjusted(lado_ * 0.25, lado_ * 0.25, -lado_ * 0.25, -lado_ * 0.25);
    }
    pintar(p, area, traco_, cor_(Tema::atual().pal()), agora());
}

void Spinner::showEvent(QShowEvent*) {
    timer_->start();
}
void Spinner::hideEvent(QHideEvent*) {
    timer_->stop();
}

}  // namespace portiva
