/*
 * Paints a round icon button in layers: the hover or press veil, the focus ring, then the spinner
 * or the icon. The colour is a function of the palette, evaluated at each paint, so a theme change
 * needs only a repaint. setOcupado() runs the timer that repaints while busy, and setLado() sets
 * the size that both size hints report.
 */
#include "widgets/botao_icone.h"

#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/spinner.h"
#include "widgets/tema.h"

#include <QPainter>
#include <QTimer>

namespace portiva {

BotaoIcone::BotaoIcone(const QString& icone, int tamanhoIcone, CorTema cor, const QString& dica, QWidget* parent)
    : BotaoBase(parent), icone_(icone), tamanhoIcone_(tamanhoIcone), cor_(std::move(cor)) {
    setToolTip(dica);
    setAccessibleName(dica);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BotaoIcone::setIcone(const QString& icone) {
    icone_ = icone;
    update();
}

void BotaoIcone::setCor(CorTema cor) {
    cor_ = std::move(cor);
    update();
}

void BotaoIcone::setOcupado(bool ocupado) {
    if (ocupado_ == ocupado) return;
    ocupado_ = ocupado;
    // The timer is made on the first switch to busy, so a button that is never busy carries none.
    // Its 16 ms interval asks for about 60 repaints a second.
    if (!animacao_) {
        animacao_ = new QTimer(this);
        animacao_->setInterval(16);
        connect(animacao_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }
    if (ocupado_)
        animacao_->start();
    else
        animacao_->stop();
    update();
}

void BotaoIcone::setLado(int lado) {
    lado_ = lado;
    // The Fixed policy ties the size to sizeHint(), so the layout must be told to ask again.
    updateGeometry();
    update();
}

void BotaoIcone::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor cor = cor_(Tema::atual().pal());
    // Scales the colour's own alpha: 0.5 becomes 0.19.
    if (!isEnabled()) cor.setAlphaF(cor.alphaF() * 0.38);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (const QColor veu = veuDeEstado(cor, 0.09, 0.16); veu.alpha()) {
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        p.drawEllipse(r);
    }
    if (mostrarAnel()) {
        QColor anel = cor;
        anel.setAlphaF(1.0);  // translucent, it fell below 3:1 on the dark fields
        p.setPen(QPen(anel, 2));
        p.setBrush(Qt::NoBrush);
        // r is already 1 pixel in; one more keeps the 2-pixel stroke inside it. In a 40-pixel
        // button the path runs from 2 to 38 and the stroke covers 1 to 39.
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    if (ocupado_) {
        constexpr double kLado = 18;
        const QRectF area((width() - kLado) / 2.0, (height() - kLado) / 2.0, kLado, kLado);
        Spinner::pintar(p, area, 2, cor_(Tema::atual().pal()), Spinner::agora());
        return;
    }
    const QRectF area((width() - tamanhoIcone_) / 2.0, (height() - tamanhoIcone_) / 2.0, tamanhoIcone_, tamanhoIcone_);
    desenharIcone(p, area, icone_, cor);
}

BotaoIcone* botaoIcone(const QString& icone, const QString& dica, int tamanho, CorTema cor, QWidget* parent) {
    auto* b = new BotaoIcone(icone, tamanho, std::move(cor), dica, parent);
    b->setLado(tamanho + 12);
    return b;
}

}  // namespace portiva
