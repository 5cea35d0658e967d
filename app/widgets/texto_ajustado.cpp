/*
 * Measures the whole text at each paint and, when it is wider than the widget, shrinks the painter
 * by the ratio so that nothing is cut off. The height is fixed once from the font, so scaled text
 * leaves the row as tall as before.
 */
#include "widgets/texto_ajustado.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- TextoAjustado

TextoAjustado::TextoAjustado(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent)
    : QWidget(parent), texto_(texto), fonte_(fonte), cor_(std::move(cor)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tenth more than the font's height, rounded up: 17 gives 18.7 and so 19 pixels.
    setFixedHeight(qCeil(QFontMetricsF(fonte_).height() * 1.1));
    setAccessibleName(texto);
    repintarComTema(this);
}

QSize TextoAjustado::sizeHint() const {
    return {qCeil(QFontMetricsF(fonte_).horizontalAdvance(texto_)), height()};
}
QSize TextoAjustado::minimumSizeHint() const {
    // A zero minimum width lets a layout squeeze the widget below its text; paintEvent then
    // scales.
    return {0, height()};
}

void TextoAjustado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double largura = QFontMetricsF(fonte_).horizontalAdvance(texto_);
    p.setPen(cor_(Tema::atual().pal()));
    p.setFont(fonte_);
    // Text 200 wide in a widget of 150 is drawn at a factor of 0.75.
    if (largura > width() && largura > 0) {
        // Scale down as a whole, keeping the baseline at the same place.
        const double f = width() / largura;
        const QFontMetricsF fm(fonte_);
        // Baseline of the unscaled text when centred vertically. Moving the origin there before
        // scaling keeps it fixed, since scaling leaves y = 0 in place.
        const double base = (height() - fm.height()) / 2 + fm.ascent();
        p.translate(0, base);
        p.scale(f, f);
        p.drawText(QPointF(0, 0), texto_);
    } else {
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, texto_);
    }
}

}  // namespace portiva
