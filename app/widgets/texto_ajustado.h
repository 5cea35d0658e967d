#pragma once

#include "widgets/estilo.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// A text painted in one style, scaled down (never up) to fit its width.
class TextoAjustado : public QWidget {
    Q_OBJECT
public:
    TextoAjustado(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent = nullptr);
    const QString& texto() const { return texto_; }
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
