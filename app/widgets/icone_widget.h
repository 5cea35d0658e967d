/*
 * Declares a fixed-size icon widget whose icon and colour can be replaced later, each replacement
 * scheduling a repaint.
 */
#pragma once

#include "widgets/estilo.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace portiva {

// A single icon painted in a theme colour.
class IconeWidget : public QWidget {
    Q_OBJECT
public:
    IconeWidget(const QString& icone, int lado, CorTema cor, QWidget* parent = nullptr);
    void setIcone(const QString& icone);
    void setCor(CorTema cor);
    const QString& icone() const { return icone_; }
    QColor corAtual() const;
    QSize sizeHint() const override { return {lado_, lado_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icone_;
    int lado_;
    // Called with the current palette by corAtual, and so at each paint; it must hold a callable
    // target.
    CorTema cor_;
};

}  // namespace portiva
