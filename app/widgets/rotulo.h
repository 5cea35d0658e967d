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

private:
    void aplicarCor();
    CorTema cor_;
};

}  // namespace portiva
