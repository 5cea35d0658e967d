/*
 * Paints a small dot with a caption beside it, in a widget whose fixed size policy holds it to the
 * size measured from the caption.
 */
#include "widgets/legend_dot.h"

#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- LegendDot

namespace {
constexpr int kPonto = 8, kGapPonto = 6;
}

LegendDot::LegendDot(CorTema cor, const QString& rotulo, QWidget* parent)
    : QWidget(parent), cor_(std::move(cor)), rotulo_(rotulo) {
    setFont(AppText::muted(tipo::legenda));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(rotulo);
    repintarComTema(this);
}

// Wraps the plain colour as a CorTema, so painting has a single path.
LegendDot::LegendDot(const QColor& cor, const QString& rotulo, QWidget* parent)
    : LegendDot(fixa(cor), rotulo, parent) {}

QSize LegendDot::sizeHint() const {
    const QFontMetricsF fm(font());
    // Rounded up so the caption is not cut: a 40.3 wide text gives 8 + 6 + 40.3, so 55.
    return {qCeil(kPonto + kGapPonto + fm.horizontalAdvance(rotulo_)), qCeil(fm.height())};
}

void LegendDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The colour is resolved against the current palette at each paint, so a theme change needs
    // only a repaint.
    p.setBrush(cor_(Tema::atual().pal()));
    p.drawEllipse(QRectF(0, (height() - kPonto) / 2.0, kPonto, kPonto));
    p.setPen(Tema::atual().pal().muted);
    p.drawText(QRectF(kPonto + kGapPonto, 0, width() - kPonto - kGapPonto, height()), Qt::AlignLeft | Qt::AlignVCenter,
               rotulo_);
}

}  // namespace portiva
