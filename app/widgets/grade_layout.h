#pragma once

#include "widgets/medidas.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// Lays items out in rows of equal-width cells; every cell of a row takes the
// height of the row's tallest item and a short last row spreads over the width.
class GradeLayout : public QLayout {
    Q_OBJECT
public:
    explicit GradeLayout(QWidget* parent = nullptr, int espaco = espaco::amplo);
    ~GradeLayout() override;

    // Columns for `n` cards in `largura` pixels.
    std::function<int(int largura, int n)> regraColunas;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    int count() const override { return static_cast<int>(itens_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    void setGeometry(const QRect& r) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int organizar(const QRect& r, bool aplicar) const;
    QList<QLayoutItem*> itens_;
    int espaco_;
};

}  // namespace portiva
