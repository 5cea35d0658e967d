#pragma once

#include "widgets/estilo.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace portiva {

// The pill's look, for painted rows that draw one without a widget: its font,
// the padding around the text, its size and the painter.
QFont fontePill();
inline constexpr int kPillPadX = 10, kPillPadY = 4;
QSizeF tamanhoPill(const QString& texto);
// The fixed tone `cor` is made readable on `fundo` over the surface of the theme.
void pintarPill(QPainter& p, const QRectF& r, const QString& texto, const QColor& fundo, const QColor& cor);

// Short text on a stadium-shaped background.
class Pill : public QWidget {
    Q_OBJECT
public:
    Pill(const QString& texto, CorTema fundo, CorTema cor, QWidget* parent = nullptr);
    Pill(const QString& texto, const QColor& fundo, const QColor& cor, QWidget* parent = nullptr);
    void setTexto(const QString& texto);
    const QString& texto() const { return texto_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString texto_;
    CorTema fundo_, cor_;
};

}  // namespace portiva
