#pragma once

#include "widgets/grade_layout.h"
#include "widgets/medidas.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// Responsive grid of summary cards.
class CardGrid : public QWidget {
    Q_OBJECT
public:
    explicit CardGrid(const QList<QWidget*>& cards = {}, QWidget* parent = nullptr);
    void setCards(const QList<QWidget*>& cards);

    // Below 700 px: 2; else 4 or 8 cards: 4; 3 or 6 cards: 3; otherwise 2.
    static int colunas(int largura, int quantidade);
    static constexpr int kEspaco = espaco::amplo;

private:
    GradeLayout* grade_;
};

}  // namespace portiva
