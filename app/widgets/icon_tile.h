#pragma once

#include "widgets/estilo.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// Amber rounded square holding a black icon at half its side.
class IconTile : public QWidget {
    Q_OBJECT
public:
    IconTile(const QString& icone, int tamanho, QWidget* parent = nullptr);
    const QString& icone() const { return icone_; }
    QSize sizeHint() const override { return {tamanho_, tamanho_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icone_;
    int tamanho_;
};

}  // namespace portiva
