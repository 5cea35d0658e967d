#pragma once

#include "widgets/estilo.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace portiva {

// Label whose colour follows the theme; always plain text (server text never
// turns into markup). A text too long for its width may wrap (setQuebraNatural),
// shrink as a whole (Encolhe: values on cards, never scaled up) or be cut
// with an ellipsis on one line (Corta: titles and names; it never asks for
// more width than it gets).
class Rotulo : public QLabel {
    Q_OBJECT
public:
    enum class Ajuste { Nenhum, Encolhe, Corta };

    Rotulo(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent = nullptr);
    Rotulo(const QString& texto, const QFont& fonte, CorTema cor, Ajuste ajuste, QWidget* parent = nullptr);
    // Text and accessible name together (a tooltip set for the old text goes).
    void setTexto(const QString& texto);
    QString texto() const { return text(); }
    // What is painted at the current width (Corta).
    QString textoVisivel() const;
    bool cortado() const { return textoVisivel() != text(); }
    void setCor(CorTema cor);
    QColor corAtual() const;
    // Wraps at word boundaries, but asks for the width of its text on one line
    // (QLabel's own guess for a wrapping text is far narrower), so a row that
    // has the room keeps it on one line.
    void setQuebraNatural();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void aplicarCor();
    CorTema cor_;
    Ajuste ajuste_ = Ajuste::Nenhum;
    bool quebraNatural_ = false;
};

// A tooltip that shows `texto` as it stands. Qt takes a tooltip for rich text
// when it looks like markup, so a name holding "<img src=...>" would load a
// file or a network share: the text goes in escaped, inside a paragraph.
QString dicaSimples(const QString& texto);

}  // namespace portiva
