/*
 * Draws a vertical scroll bar as a single rounded handle and turns mouse input into slider
 * actions. alca() derives the handle's rectangle from the range, page step and slider position;
 * painting, hit testing and dragging all call it, so what is seen and what is grabbed agree. A
 * press on the handle stores its offset in arrasteDesde_, moves use that offset, and the release
 * sets it back to -1.
 */
#include "widgets/barra_rolagem_fina.h"

#include "widgets/medidas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace portiva {

namespace {
constexpr int kMargem = 2;
constexpr int kAlcaMinima = 32;
}  // namespace

BarraRolagemFina::BarraRolagemFina(QColor corAlca, QWidget* parent)
    : QScrollBar(Qt::Vertical, parent), corAlca_(corAlca) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

QRect BarraRolagemFina::alca() const {
    const int trilho = height() - 2 * kMargem;
    const int faixa = maximum() - minimum();
    if (trilho <= 0) return {};
    // The length is the visible share of the content: track 200, range 300 and page 100 give 200 *
    // 100 / 400 = 50. The lower bound is capped at the track because std::clamp needs low <= high.
    const int comprimento = faixa <= 0 ? trilho
                                       : std::clamp(int(qint64(trilho) * pageStep() / (qint64(faixa) + pageStep())),
                                                    std::min(kAlcaMinima, trilho), trilho);
    const int livre = trilho - comprimento;
    const int y = faixa <= 0 ? 0 : int(qint64(livre) * (sliderPosition() - minimum()) / faixa);
    return {kMargem, kMargem + y, width() - 2 * kMargem, comprimento};
}

void BarraRolagemFina::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(corAlca_);
    p.drawRoundedRect(QRectF(alca()), raio::alca, raio::alca);
}

void BarraRolagemFina::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QScrollBar::mousePressEvent(e);
    const QRect a = alca();
    const int y = e->position().toPoint().y();
    if (y < a.top()) {
        triggerAction(SliderPageStepSub);
    } else if (y > a.bottom()) {
        triggerAction(SliderPageStepAdd);
    } else {
        arrasteDesde_ = y - a.top();
        setSliderDown(true);
    }
    e->accept();
}

void BarraRolagemFina::mouseMoveEvent(QMouseEvent* e) {
    if (arrasteDesde_ < 0) return;
    const QRect a = alca();
    const int livre = height() - 2 * kMargem - a.height();
    if (livre <= 0) return;
    const int topo = e->position().toPoint().y() - arrasteDesde_ - kMargem;
    const qint64 faixa = qint64(maximum()) - minimum();
    // Inverts alca(): with 150 free and a range of 300, a handle top of 75 gives 22575 / 150 =
    // 150. Adding livre / 2 rounds to the nearest step.
    setSliderPosition(minimum() + int(std::clamp<qint64>((topo * faixa + livre / 2) / livre, 0, faixa)));
    e->accept();
}

void BarraRolagemFina::mouseReleaseEvent(QMouseEvent* e) {
    if (arrasteDesde_ >= 0) {
        arrasteDesde_ = -1;
        setSliderDown(false);
    }
    e->accept();
}

}  // namespace portiva
