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
    int y = r.y();
    QList<QLayoutItem*> linha;
    int x = 0;
    auto fechar = [&] {
        int alt = 0;
        for (auto* i : linha) alt = qMax(alt, i->sizeHint().height());
        if (aplicar) {
            int xi = r.x();
            for (auto* i : linha) {
                const QSize s = i->sizeHint();
                const int w = qMin(s.width(), r.width());
                const int h = i->hasHeightForWidth() ? i->heightForWidth(w) : s.height();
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
        const int w = i->sizeHint().width();
        if (!linha.isEmpty() && x + eh_ + w > r.width()) {
            fechar();
            y += ev_;
        }
        x += (linha.isEmpty() ? 0 : eh_) + w;
        linha.append(i);
    }
    if (!linha.isEmpty()) fechar();
    return y - r.y();
}

}  // namespace portiva
