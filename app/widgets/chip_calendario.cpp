/*
 * Sizes and paints a rounded box with a calendar icon, a text and, when interactive, a down arrow.
 * The size hint and the painting walk through the same paddings and gaps, so a change to one needs
 * the same change in the other.
 */
#include "widgets/chip_calendario.h"

#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/tema.h"

#include <QPainter>

namespace portiva {

namespace {
constexpr int kPadX = 14, kPadY = 9, kIcone = 16, kSeta = 18, kGap = 8;
}

ChipCalendario::ChipCalendario(const QString& texto, bool interativo, QWidget* parent)
    : BotaoBase(parent), interativo_(interativo) {
    setText(texto);
    setAccessibleName(texto);
    setFont(AppText::strong(13.5));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The static form shares the button class, so it has to be made inert explicitly.
    if (!interativo) tornarInerte();
}

QSize ChipCalendario::sizeHint() const {
    const QFontMetricsF fm(font());
    // 28 + 16 + 8 = 52 px around the text, and 22 more with the arrow.
    double w = kPadX * 2 + kIcone + kGap + fm.horizontalAdvance(text());
    if (interativo_) w += 4 + kSeta;
    const double h = qMax<double>(fm.height(), kSeta) + kPadY * 2;
    return {qCeil(w), qCeil(h)};
}

void ChipCalendario::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px border on whole pixels and keeps it inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(isDown() ? pal.surfaceAlt : pal.surface);
    p.setPen(QPen(mostrarAnel() ? QColor::fromRgba(cores::amber) : pal.border, 1));
    p.drawRoundedRect(r, 12, 12);

    double x = kPadX;
    const double meio = height() / 2.0;
    desenharIcone(p, QRectF(x, meio - kIcone / 2.0, kIcone, kIcone), QStringLiteral("calendar_today_outlined"),
                  pal.muted);
    x += kIcone + kGap;
    const QFontMetricsF fm(font());
    const double larguraTexto = fm.horizontalAdvance(text());
    p.setPen(pal.text);
    p.setFont(font());
    // One spare pixel, so that a fractional text width does not clip the last letter.
    p.drawText(QRectF(x, 0, larguraTexto + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (interativo_) {
        x += larguraTexto + 4;
        desenharIcone(p, QRectF(x, meio - kSeta / 2.0, kSeta, kSeta), QStringLiteral("keyboard_arrow_down_rounded"),
                      pal.muted);
    }
}

}  // namespace portiva
