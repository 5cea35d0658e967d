#pragma once

#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/rotulo.h"
#include "widgets/spinner.h"

#include <QWidget>

namespace portiva {

// One line of text in a theme colour, cut with an ellipsis when it does not
// fit (titles, names). It never asks for more width than it gets.
class TextoCortado : public QWidget {
    Q_OBJECT
public:
    TextoCortado(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent = nullptr);

    void setTexto(const QString& texto);
    const QString& texto() const { return texto_; }
    // What is painted at the current width.
    QString textoVisivel() const;
    bool cortado() const { return textoVisivel() != texto_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString texto_;
    QFont fonte_;
    CorTema cor_;
};

}  // namespace portiva
