#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

namespace portiva {

// Tinted Material icon "<name>_<style>" (e.g. "person_rounded") drawn into `area`.
void desenharIcone(QPainter& p, const QRectF& area, const QString& icone, const QColor& cor);
QPixmap pixmapIcone(const QString& icone, const QColor& cor, int lado, qreal dpr = 1.0);

// Material icon ":/icons/<nome>_<estilo>.svg" tinted with `cor`, `tamanho`
// logical pixels square. Rendered once per (name, size, colour, pixel ratio)
// and cached; dpr 0 means the application's ratio.
QPixmap icone(const QString& nome, const QString& estilo, const QColor& cor, int tamanho, qreal dpr = 0);

// The same as a QIcon for buttons (normal and disabled at 38 % opacity),
// each rendered when first painted.
QIcon iconeQIcon(const QString& nome, const QString& estilo, const QColor& cor, int tamanho);

}  // namespace portiva
