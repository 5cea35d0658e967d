#include "widgets/botao_icone.h"
#include "widgets/tema.h"
#include "widgets/icones.h"
#include "widgets/estilo.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

namespace portiva {

void BotaoFocavel::focusInEvent(QFocusEvent* e) {
    const Qt::FocusReason r = e->reason();
    focoTeclado_ = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(e);
    update();
}

void BotaoFocavel::focusOutEvent(QFocusEvent* e) {
    focoTeclado_ = false;
    QAbstractButton::focusOutEvent(e);
    update();
}

BotaoIcone::BotaoIcone(const QString& icone, int tamanhoIcone, CorTema cor, const QString& dica, QWidget* parent)
    : BotaoFocavel(parent), icone_(icone), tamanhoIcone_(tamanhoIcone), cor_(std::move(cor)) {
    setToolTip(dica);
    setAccessibleName(dica);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void BotaoIcone::setIcone(const QString& icone) {
    icone_ = icone;
    update();
}

void BotaoIcone::setCor(CorTema cor) {
    cor_ = std::move(cor);
    update();
}

void BotaoIcone::setLado(int lado) {
    lado_ = lado;
    updateGeometry();
    update();
}

void BotaoIcone::enterEvent(QEnterEvent* e) {
    sobre_ = true;
    update();
    BotaoFocavel::enterEvent(e);
}

void BotaoIcone::leaveEvent(QEvent* e) {
    sobre_ = false;
    update();
    BotaoFocavel::leaveEvent(e);
}

void BotaoIcone::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor cor = cor_(Tema::atual().pal());
    if (!isEnabled()) cor.setAlphaF(cor.alphaF() * 0.38);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isEnabled() && (sobre_ || isDown())) {
        QColor veu = cor;
        veu.setAlphaF(isDown() ? 0.16 : 0.09);
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        p.drawEllipse(r);
    }
    if (mostrarAnel()) {
        QColor anel = cor;
        anel.setAlphaF(0.6);
        p.setPen(QPen(anel, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    const QRectF area((width() - tamanhoIcone_) / 2.0, (height() - tamanhoIcone_) / 2.0, tamanhoIcone_, tamanhoIcone_);
    desenharIcone(p, area, icone_, cor);
}

void anelDeFoco(QPainter& p, const QRectF& r, double raio, QColor cor) {
    cor.setAlphaF(0.8);
    p.setPen(QPen(cor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio, raio);
}


}  // namespace portiva
