#include "widgets/menu_pintado.h"

#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace portiva {

namespace {
constexpr int kMargem = 6, kIcone = 18, kPadX = 12, kGapIcone = 10;
}

MenuPintado::MenuPintado(QWidget* parent) : QMenu(parent) {
    // A mask, not a translucent window: the rounded corners hold without a
    // compositor too.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setContentsMargins(kMargem, kMargem, kMargem, kMargem);
    setFont(AppText::fonte(tipo::corpo));
    repintarComTema(this);
}

void MenuPintado::resizeEvent(QResizeEvent* e) {
    QMenu::resizeEvent(e);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), kRaio, kRaio);
    setMask(QRegion(forma.toFillPolygon().toPolygon()));
}

void MenuPintado::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // On the dark theme the cards below have the surface's own fill and the
    // border barely shows on it: the menu lifts to the lighter fill with the
    // floating surfaces' hairline, so it does not melt into the card it opens on.
    const bool escuro = Tema::atual().escuro();
    p.setPen(QPen(escuro ? QColor::fromRgba(cores::contornoFlutuante) : pal.border, 1));
    p.setBrush(escuro ? pal.surfaceAlt : pal.surface);
    p.drawRoundedRect(r, kRaio, kRaio);
    p.setFont(font());
    for (QAction* a : actions()) {
        if (!a->isVisible()) continue;
        const QRect g = actionGeometry(a);
        if (a->isSeparator()) {
            p.setPen(QPen(escuro ? QColor::fromRgba(cores::contornoFlutuante) : pal.border, 1));
            const double y = g.center().y() + 0.5;
            p.drawLine(QPointF(g.left() + kPadX, y), QPointF(g.right() - kPadX, y));
            continue;
        }
        if (a == activeAction() && a->isEnabled()) {
            p.setPen(Qt::NoPen);
            p.setBrush(pal.amberSoft);
            p.drawRoundedRect(QRectF(g).adjusted(0, 1, 0, -1), raio::realce, raio::realce);
        }
        double x = g.left() + kPadX;
        if (!a->icon().isNull()) {
            const QRect areaIcone(qRound(x), g.center().y() - kIcone / 2 + 1, kIcone, kIcone);
            a->icon().paint(&p, areaIcone, Qt::AlignCenter, a->isEnabled() ? QIcon::Normal : QIcon::Disabled);
            x += kIcone + kGapIcone;
        }
        p.setPen(a->isEnabled() ? pal.text : pal.muted);
        p.drawText(QRectF(x, g.top(), g.right() - x - kPadX, g.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   a->text());
    }
}

}  // namespace portiva
