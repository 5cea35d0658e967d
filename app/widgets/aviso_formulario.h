#pragma once

#include "widgets/rotulo.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace portiva {

class IconeWidget;

// Inline success or failure notice under a form.
class AvisoFormulario : public QWidget {
    Q_OBJECT
public:
    AvisoFormulario(const QString& texto, bool positivo, QWidget* parent = nullptr);
    // The error box of a form sheet: a stronger red fill with a red outline,
    // the text in red too.
    static AvisoFormulario* erroDeFolha(const QString& texto, QWidget* parent = nullptr);
    bool positivo() const { return positivo_; }
    bool deFolha() const { return deFolha_; }
    QString texto() const;
    // Fill and outline as painted (the outline transparent when there is none).
    QColor corFundo() const;
    QColor corContorno() const;
    QColor corTexto() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool positivo_;
    bool deFolha_ = false;
    Rotulo* texto_;
    IconeWidget* icone_;
};

}  // namespace portiva
