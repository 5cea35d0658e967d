/*
 * Shows the number of current alerts on a round button that opens the notifications when clicked.
 * The button looks for the controller through its widget ancestry, which may not lead to one yet
 * at construction, so the search is repeated when it is reparented or shown. Once found, the
 * controller's change signal drives the count, and the count drives the accessible name and the
 * badge.
 */
#include "shell/alert_bell.h"

#include "core/app_state.h"
#include "shell/app_scope.h"
#include "shell/folha_notificacoes.h"
#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QEvent>
#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- AlertBell

AlertBell::AlertBell(QWidget* parent) : BotaoBase(parent) {
    setObjectName(QStringLiteral("btn-notificacoes"));
    setToolTip(QStringLiteral("Notificações"));
    setAccessibleName(QStringLiteral("Notificações"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { abrirNotificacoes(this); });
    ligar();
}

QSize AlertBell::sizeHint() const {
    // Just holds both shapes: the circle ends at 44 across and 48 down, and the badge reaches 6
    // past the circle's right edge and starts at the top.
    return {50, 48};
}

QRectF AlertBell::retanguloCirculo() const {
    return {0, 4, 44, 44};
}

QRectF AlertBell::retanguloSelo() const {
    if (quantidade_ <= 0) return {};
    const QFontMetricsF fm(AppText::fonte(tipo::miudo, QFont::ExtraBold));
    const double altura = 18;
    // Never narrower than it is high, so a single digit gets a round badge. Digits 21 wide give
    // 31, and the left edge moves to 50 - 31 = 19 while the right stays at 50.
    const double largura = qMax(altura, fm.horizontalAdvance(textoSelo()) + 10);
    // Anchored at the circle's top-right edge, growing to the left.
    return {retanguloCirculo().right() + 6 - largura, 0, largura, altura};
}

bool AlertBell::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) ligar();
    return BotaoBase::event(e);
}

void AlertBell::ligar() {
    // Keeps repeated show events from connecting the signal twice. The pointer clears itself if
    // the controller is destroyed, and a later event can then attach again.
    if (app_) return;
    AppController* app = AppScope::maybeOf(this);
    if (!app) return;
    app_ = app;
    connect(app, &AppController::alertasMudaram, this, &AlertBell::atualizar);
    // The signal reports only later changes, so the present count is read here.
    atualizar();
}

void AlertBell::atualizar() {
    const int n = app_ ? static_cast<int>(app_->alertas().size()) : 0;
    // Only the number is shown, so a changed list of the same length needs no repaint.
    if (n == quantidade_) return;
    quantidade_ = n;
    setAccessibleName(n > 0 ? QStringLiteral("Notificações (%1)").arg(n) : QStringLiteral("Notificações"));
    update();
}

void AlertBell::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the circle's rectangle.
    const QRectF c = retanguloCirculo().adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pal.border, 1));
    p.setBrush(pal.surface);
    p.drawEllipse(c);
    if (sobre() || isDown()) {
        QColor veu = pal.text;
        veu.setAlphaF(isDown() ? 0.12 : 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        p.drawEllipse(c);
    }
    if (mostrarAnel()) {
        QColor anel = pal.text;
        anel.setAlphaF(0.6);
        p.setPen(QPen(anel, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c.adjusted(2, 2, -2, -2));
    }
    desenharIcone(p, QRectF(c.center().x() - 11, c.center().y() - 11, 22, 22),
                  QStringLiteral("notifications_none_rounded"), pal.text);
    // Painted last so the badge covers the circle's edge, the veil and the focus ring.
    if (quantidade_ > 0) {
        const QRectF s = retanguloSelo();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(cores::amber));
        p.drawRoundedRect(s, s.height() / 2, s.height() / 2);
        p.setPen(Qt::black);
        p.setFont(AppText::fonte(tipo::miudo, QFont::ExtraBold));
        p.drawText(s, Qt::AlignCenter, textoSelo());
    }
}

}  // namespace portiva
