#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// A row that wraps its items onto new lines when the width runs out, each line
// centred vertically; hidden items take no room. An item wider than a whole
// line gets the line's width and its height for that width (a text that
// wraps: see Rotulo::setQuebraNatural).
class FluxoLayout : public QLayout {
public:
    FluxoLayout(QWidget* parent, int espacoH, int espacoV);
    ~FluxoLayout() override;

    void addItem(QLayoutItem* i) override { itens_.append(i); }
    int count() const override { return static_cast<int>(itens_.size()); }
    QLayoutItem* itemAt(int i) const override { return itens_.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < itens_.size() ? itens_.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return arranjar(QRect(0, 0, w, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    int arranjar(const QRect& r, bool aplicar) const;
    QList<QLayoutItem*> itens_;
    int eh_, ev_;
};

}  // namespace portiva
