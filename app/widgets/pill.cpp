/*
 * Draws short text centred on a rounded background, either straight through a painter or as a
 * fixed-size widget. Measuring and drawing both take the font from fontePill(), so a rectangle of
 * the size tamanhoPill() gives fits the text that pintarPill() puts in it. The widget holds its
 * two colours as functions of the palette and evaluates them at each paint.
 */
#include "widgets/pill.h"

#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPainter>

namespace portiva {

QFont fontePill() {
    return AppText::fonte(tipo::detalhe, QFont::DemiBold);
}

QSizeF tamanhoPill(const QString& texto) {
    const QFontMetricsF fm(fontePill());
    return {fm.horizontalAdvance(texto) + 2 * kPillPadX, fm.height() + 2 * kPillPadY};
}

void pintarPill(QPainter& p, const QRectF& r, const QString& texto, const QColor& fundo, const QColor& cor) {
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    // Half the height as radius turns the short ends into semicircles: a 24 px high pill gets
    // corners of 12.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(legivel(cor, sobre(fundo, Tema::atual().pal().surface)));
    p.setFont(fontePill());
    p.drawText(r, Qt::AlignCenter, texto);
}

// ---------------------------------------------------------------- Pill

Pill::Pill(const QString& texto, CorTema fundo, CorTema cor, QWidget* parent)
    : QWidget(parent), texto_(texto), fundo_(std::move(fundo)), cor_(std::move(cor)) {
    setFont(fontePill());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(texto);
    repintarComTema(this);
}

Pill::Pill(const QString& texto, const QColor& fundo, const QColor& cor, QWidget* parent)
    : Pill(texto, fixa(fundo), fixa(cor), parent) {}

void Pill::setTexto(const QString& texto) {
    texto_ = texto;
    setAccessibleName(texto);
    // The size hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize Pill::sizeHint() const {
    const QSizeF s = tamanhoPill(texto_);
    // Rounded up, since dropping the fraction would leave less room than the text measures.
    return {qCeil(s.width()), qCeil(s.height())};
}

void Pill::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintarPill(p, QRectF(rect()), texto_, fundo_(pal), cor_(pal));
}

}  // namespace portiva
