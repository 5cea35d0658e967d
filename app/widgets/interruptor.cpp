/*
 * Draws a switch whose look follows posicao_, a value from 0 to 1. A change of the checked state
 * animates that value towards the new end, each step stores it and asks for a repaint, and
 * paintEvent derives the track, outline and knob from it.
 */
#include "widgets/interruptor.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QPainter>

namespace portiva {

namespace {
// Blends each channel linearly, alpha included. t must stay within 0 to 1, which holds here
// because the OutCubic curve doesn't overshoot its ends.
QColor misturar(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}
}  // namespace

// ---------------------------------------------------------------- Interruptor

Interruptor::Interruptor(const QString& nomeAcessivel, QWidget* parent) : BotaoBase(parent) {
    setCheckable(true);
    setAutoExclusive(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!nomeAcessivel.isEmpty()) setAccessibleName(nomeAcessivel);
    anim_.setDuration(kDuracaoMs);
    anim_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        posicao_ = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool ligado) {
        anim_.stop();
        // Off screen there is nothing to watch: jump to the end.
        if (!isVisible()) {
            posicao_ = ligado ? 1 : 0;
            update();
            return;
        }
        // Starting from the current position, not from an end, lets a flip made midway turn back
        // without a jump.
        anim_.setStartValue(posicao_);
        anim_.setEndValue(ligado ? 1.0 : 0.0);
        anim_.start();
    });
}

void Interruptor::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    const double t = posicao_;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(kOpacidadeDesativado);

    const QRectF trilho((width() - kLargura) / 2.0, (height() - kAltura) / 2.0, kLargura, kAltura);
    const double raio = kAltura / 2.0;
    const QColor ambar = QColor::fromRgba(cores::amber);

    // Off: an outlined muted track; on: a filled amber one.
    p.setBrush(misturar(pal.surfaceAlt, ambar, t));
    // The outline fades out as the amber fills in; its alpha replaces the palette colour's own.
    QColor contorno = pal.muted;
    contorno.setAlphaF(1 - t);
    p.setPen(t < 1 ? QPen(contorno, 1.5) : Qt::NoPen);
    // The inset is half the 1.5 px pen, so the stroke stays inside the track.
    p.drawRoundedRect(trilho.adjusted(0.75, 0.75, -0.75, -0.75), raio, raio);

    // The knob grows as it travels to the on end.
    const double lado = 12 + 6 * t;
    // The centre travels from 12 to 32 px across the 44 px track while the knob's diameter goes
    // from 12 to 18.
    const double cx = trilho.left() + raio + (kLargura - 2 * raio) * t;
    const QPointF centro(cx, trilho.center().y());
    const QColor veu = veuDeEstado(t > 0.5 ? ambar : pal.text, 0.10, 0.16);
    if (veu.alpha()) {
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        // At the on end this 14 px radius reaches 2 px past the track, which fits in the margin
        // kFolga adds.
        p.drawEllipse(centro, raio + 2, raio + 2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(misturar(pal.muted, QColor::fromRgba(cores::preto), t));
    p.drawEllipse(centro, lado / 2, lado / 2);

    if (mostrarAnel()) {
        // Opacity is back at 1 here, so the disabled dimming doesn't reach the ring.
        p.setOpacity(1);
        anelDeFoco(p, trilho.adjusted(-3, -3, 3, 3), raio + 3, pal.text);
    }
}

}  // namespace portiva
