/*
 * Places items from left to right and starts a new line when the next one would pass the available
 * width. arranjar does both the measuring and the placing: heightForWidth runs it without applying
 * and setGeometry runs it applying, so both use the same arithmetic. The layout owns its items and
 * deletes them when it is destroyed.
 */
#include "widgets/fluxo_layout.h"

namespace portiva {

// ---------------------------------------------------------------- flow row

FluxoLayout::FluxoLayout(QWidget* parent, int espacoH, int espacoV) : QLayout(parent), eh_(espacoH), ev_(espacoV) {
    setContentsMargins(0, 0, 0, 0);
}

FluxoLayout::~FluxoLayout() {
    while (auto* i = takeAt(0)) delete i;
}

QSize FluxoLayout::sizeHint() const {
    int w = 0, h = 0;
    for (auto* i : itens_) {
        if (i->isEmpty()) continue;
        w += i->sizeHint().width() + (w ? eh_ : 0);
        h = qMax(h, i->sizeHint().height());
    }
    return {w, h};
}

QSize FluxoLayout::minimumSize() const {
    QSize s;
    for (auto* i : itens_) s = s.expandedTo(i->minimumSize());
    return s;
}

void FluxoLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    arranjar(r, true);
}

int FluxoLayout::arranjar(const QRect& r, bool aplicar) const {
    // An item wider than the line (a wrapping text) takes the whole line and
    // wraps inside it, so nothing is ever cut.
    const int disponivel = qMax(1, r.width());
    auto largura = [disponivel](QLayoutItem* i) { return qMin(i->sizeHint().width(), disponivel); };
    auto altura = [](QLayoutItem* i, int w) {
        return i->hasHeightForWidth() ? i->heightForWidth(w) : i->sizeHint().height();
    };
    int y = r.y();
    QList<QLayoutItem*> linha;
    int x = 0;
    auto fechar = [&] {
        int alt = 0;
        for (auto* i : linha) alt = qMax(alt, altura(i, largura(i)));
        if (aplicar) {
            int xi = r.x();
            for (auto* i : linha) {
                const int w = largura(i);
                const int h = altura(i, w);
                i->setGeometry(QRect(xi, y + (alt - h) / 2, w, h));
                xi += w + eh_;
            }
        }
        y += alt;
        linha.clear();
        x = 0;
    };
    for (auto* i : itens_) {
        if (i->isEmpty()) continue;
        const int w = largura(i);
        // With 100 available, a gap of 8 and 60 already used, an item of 40 needs 108 and opens a
        // new line. The first item of a line is taken without this test.
        if (!linha.isEmpty() && x + eh_ + w > disponivel) {
            fechar();
            y += ev_;
        }
        x += (linha.isEmpty() ? 0 : eh_) + w;
        linha.append(i);
    }
    // The last line adds no ev_ after it, so the height has no trailing gap and a layout without
    // visible items measures 0.
    if (!linha.isEmpty()) fechar();
    return y - r.y();
}

}  // namespace portiva
