#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace portiva {

// Material icon ":/icons/<nome>_<estilo>.svg" tinted with `cor`, `tamanho`
// logical pixels square. Rendered once per (name, size, colour, pixel ratio)
// and cached; dpr 0 means the application's ratio.
QPixmap icone(const QString& nome, const QString& estilo, const QColor& cor, int tamanho, qreal dpr = 0);

// The same as a QIcon for buttons (normal and disabled at 38 % opacity).
QIcon iconeQIcon(const QString& nome, const QString& estilo, const QColor& cor, int tamanho);

}  // namespace portiva
