#pragma once

#include "widgets/estilo.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace portiva {

// Label whose colour follows the theme.
class Rotulo : public QLabel {
    Q_OBJECT
public:
    Rotulo(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent = nullptr);
    void setCor(CorTema cor);
    QColor corAtual() const;
    // Wraps at word boundaries, but asks for the width of its text on one line
    // (QLabel's own guess for a wrapping text is far narrower), so a row that
    // has the room keeps it on one line.
    void setQuebraNatural();
    QSize sizeHint() const override;

private:
    void aplicarCor();
    CorTema cor_;
    bool quebraNatural_ = false;
};

// A tooltip that shows `texto` as it stands. Qt takes a tooltip for rich text
// when it looks like markup, so a name holding "<img src=...>" would load a
// file or a network share: the text goes in escaped, inside a paragraph.
QString dicaSimples(const QString& texto);

}  // namespace portiva
