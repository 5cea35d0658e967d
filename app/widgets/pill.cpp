#include "widgets/pill.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- Pill

Pill::Pill(const QString& texto, CorTema fundo, CorTema cor, QWidget* parent)
    : QWidget(parent), texto_(texto), fundo_(std::move(fundo)), cor_(std::move(cor)) {
    setFont(AppText::fonte(11.5, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(texto);
    repintarComTema(this);
}

Pill::Pill(const QString& texto, const QColor& fundo, const QColor& cor, QWidget* parent)
    : Pill(texto, fixa(fundo), fixa(cor), parent) {}

void Pill::setTexto(const QString& texto) {
    texto_ = texto;
    setAccessibleName(texto);
    updateGeometry();
    update();
}

QSize Pill::sizeHint() const {
    const QFontMetricsF fm(font());
    return {qCeil(fm.horizontalAdvance(texto_) + 20), qCeil(fm.height() + 8)};
}

void Pill::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fundo_(pal));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setPen(legivel(cor_(pal), sobre(fundo_(pal), pal.surface)));
    p.drawText(rect(), Qt::AlignCenter, texto_);
}

}  // namespace portiva
