/*
 * Measures and places items in rows through a single routine, organizar, which runs as a dry run
 * for height queries and for real from setGeometry, so both agree on the row heights. Hidden items
 * are dropped first, and regraColunas then picks the column count from the width and the number
 * left. The layout owns its items and deletes them when destroyed.
 */
#include "widgets/grade_layout.h"

namespace portiva {

// ---------------------------------------------------------------- GradeLayout / CardGrid

GradeLayout::GradeLayout(QWidget* parent, int espaco) : QLayout(parent), espaco_(espaco) {
    setContentsMargins(0, 0, 0, 0);
    regraColunas = [](int, int) { return 2; };
}

GradeLayout::~GradeLayout() {
    while (auto* i = takeAt(0)) delete i;
}

void GradeLayout::addItem(QLayoutItem* item) {
    itens_.append(item);
}
QLayoutItem* GradeLayout::itemAt(int i) const {
    return itens_.value(i);
}
QLayoutItem* GradeLayout::takeAt(int i) {
    // An index out of range gives nullptr, which is what ends the destructor's loop.
    return i >= 0 && i < itens_.size() ? itens_.takeAt(i) : nullptr;
}

QSize GradeLayout::sizeHint() const {
    return {640, heightForWidth(640)};
}
QSize GradeLayout::minimumSize() const {
    return {120, 0};
}
int GradeLayout::heightForWidth(int largura) const {
    return organizar(QRect(0, 0, largura, 0), false);
}

void GradeLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    organizar(r, true);
}

int GradeLayout::organizar(const QRect& r, bool aplicar) const {
    QList<QLayoutItem*> visiveis;
    for (auto* i : itens_)
        if (!i->isEmpty()) visiveis.append(i);
    const int n = static_cast<int>(visiveis.size());
    if (n == 0) return 0;
    // The floor of 1 keeps the row loop advancing even if the rule returns 0 or less.
    const int cols = qMax(1, regraColunas(r.width(), n));
    int y = r.y();
    for (int inicio = 0; inicio < n; inicio += cols) {
        const int k = qMin(cols, n - inicio);
        // Gaps come off before the width is shared: 300 px with three cells and 14 px gaps leave
        // 272, split below into 90, 91 and 91.
        const int util = r.width() - (k - 1) * espaco_;
        int alt = 0;
        QList<QRect> celulas;
        int x = r.x();
        for (int j = 0; j < k; ++j) {
            // Spread the rounding remainder so the row always fills the width.
            const int w = util * (j + 1) / k - util * j / k;
            auto* item = visiveis[inicio + j];
            const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
            alt = qMax(alt, qMax(h, item->minimumSize().height()));
            // Only x and width are known here; the height waits until the whole row is measured.
            celulas.append(QRect(x, 0, w, 0));
            x += w + espaco_;
        }
        if (aplicar)
            for (int j = 0; j < k; ++j)
                visiveis[inicio + j]->setGeometry(QRect(celulas[j].x(), y, celulas[j].width(), alt));
        y += alt + (inicio + cols < n ? espaco_ : 0);
    }
    return y - r.y();
}

}  // namespace portiva
