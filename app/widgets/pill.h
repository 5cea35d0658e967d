/*
 * A small text widget that keeps its text and two palette-dependent colours; the QColor
 * constructor wraps plain colours into the same type, so painting has one path whichever way the
 * widget was built.
 */
#pragma once

#include "widgets/estilo.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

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
