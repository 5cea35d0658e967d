/*
 * Paints a rounded tag sized from the same widget font that draws its text, with colours read from
 * the current palette at each paint.
 */
#include "widgets/etiqueta_em_breve.h"

#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- EtiquetaEmBreve

EtiquetaEmBreve::EtiquetaEmBreve(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("em-breve"));
    setFont(AppText::fonte(tipo::etiqueta));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The text is painted rather than held by a label, so assistive tools need it as a name.
    setAccessibleName(QStringLiteral("Em breve"));
    repintarComTema(this);
}

QSize EtiquetaEmBreve::sizeHint() const {
    const QFontMetricsF fm(font());
    return {qCeil(fm.horizontalAdvance(QStringLiteral("Em breve")) + 16), qCeil(fm.height() + 4)};
}

void EtiquetaEmBreve::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.surfaceAlt);
    // Capped at half the height so the ends stay semicircular: a height of 18 gives 9, not 20.
    const double raio = qMin(20.0, height() / 2.0);
    p.drawRoundedRect(QRectF(rect()), raio, raio);
    p.setPen(pal.muted);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Em breve"));
}

}  // namespace portiva
