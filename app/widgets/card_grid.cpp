/*
 * Shows the given cards in a grid layout that asks the static column rule how many columns to use;
 * setCards replaces the whole set.
 */
#include "widgets/card_grid.h"

#include "widgets/grade_layout.h"

namespace portiva {

int CardGrid::colunas(int largura, int quantidade) {
    if (largura < 700) return 2;
    switch (quantidade) {
        case 4:
        case 8:
            return 4;
        case 3:
        case 6:
            return 3;
        default:
            return 2;
    }
}

CardGrid::CardGrid(const QList<QWidget*>& cards, QWidget* parent) : QWidget(parent) {
    grade_ = new GradeLayout(this, kEspaco);
    grade_->regraColunas = &CardGrid::colunas;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCards(cards);
}

void CardGrid::setCards(const QList<QWidget*>& cards) {
    // takeAt only detaches the item, so item and widget are freed separately; deleteLater lets a
    // card finish an event it is still handling.
    while (auto* item = grade_->takeAt(0)) {
        if (auto* w = item->widget()) w->deleteLater();
        delete item;
    }
    for (auto* c : cards) grade_->addWidget(c);
}

}  // namespace portiva
