/*
 * Paints an amber rounded square with a black icon centred on it, all scaled from tamanho_: a 40
 * px tile gets a corner radius of 11.2 and a 20 px icon inset by 10 on each side.
 */
#include "widgets/icon_tile.h"

#include "widgets/icones.h"
#include "widgets/tema.h"

#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- IconTile

IconTile::IconTile(const QString& icone, int tamanho, QWidget* parent)
    : QWidget(parent), icone_(icone), tamanho_(tamanho) {
    setFixedSize(tamanho, tamanho);
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(cores::amber));
    p.drawRoundedRect(QRectF(rect()), 0.28 * tamanho_, 0.28 * tamanho_);
    const double lado = 0.5 * tamanho_;
    desenharIcone(p, QRectF((tamanho_ - lado) / 2, (tamanho_ - lado) / 2, lado, lado), icone_, Qt::black);
}

}  // namespace portiva
