/*
 * Helpers for drawing a person's round avatar: a colour picked by number, the letter to show and
 * the painting itself.
 */
#include "screens/pessoas/desenho.h"

#include "widgets/estilo.h"

#include <QFontMetricsF>
#include <QPainter>

#include <iterator>

namespace portiva::desenho {

QRgb corDoCiclo(qint64 n) {
    // In C++ the remainder keeps the dividend's sign: with five colours, -3 % 5 is -3, and adding
    // 5 gives index 2.
    const qint64 k = static_cast<qint64>(std::size(kCoresAvatar));
    return kCoresAvatar[((n % k) + k) % k];
}

QString inicial(const QString& nome) {
    const QString t = nome.trimmed();
    if (t.isEmpty()) return QStringLiteral("?");
    // A character outside the basic plane is two code units: keep both.
    const int n = t.at(0).isHighSurrogate() && t.size() > 1 ? 2 : 1;
    return t.left(n).toUpper();
}

void avatar(QPainter& p, const QPointF& centro, double raio, const QString& inicial, const QColor& fundo) {
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawEllipse(centro, raio, raio);
    p.setPen(Qt::white);
    p.setFont(AppText::fonte(raio * 0.8, QFont::Bold));
    p.drawText(QRectF(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio), Qt::AlignCenter, inicial);
}

}  // namespace portiva::desenho
