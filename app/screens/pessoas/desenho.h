#pragma once

#include "widgets/tema.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace portiva::desenho {

// The avatar colours, in cycle order.
inline constexpr const auto& kCoresAvatar = cores::avatares;
// The colour for `n` in the cycle (the non-negative remainder, so -3 gives the third).
QRgb corDoCiclo(qint64 n);

// The first character of the trimmed name in upper case, "?" without one.
QString inicial(const QString& nome);
// A round avatar with the initial in bold white.
void avatar(QPainter& p, const QPointF& centro, double raio, const QString& inicial, const QColor& fundo);


}  // namespace portiva::desenho
