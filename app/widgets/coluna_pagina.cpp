#include "widgets/coluna_pagina.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace portiva {

ColunaPagina::ColunaPagina(QWidget* referencia, QLayout* layout)
    : QObject(referencia), referencia_(referencia), layout_(layout), base_(layout->contentsMargins()) {
    referencia->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(referencia)) {
        viewport_ = area->viewport();
        viewport_->installEventFilter(this);
    } else {
        // The margins grow with the width; they must not turn into a minimum
        // width, or a window narrowed a long way in one step would be held at
        // the width it had. (A scroll area's content never sets its minimum.)
        QSizePolicy politica = referencia->sizePolicy();
        politica.setHorizontalPolicy(QSizePolicy::Ignored);
        referencia->setSizePolicy(politica);
    }
    aplicar();
}

QMargins ColunaPagina::margens(int larguraArea, int largura, const QMargins& base) {
    const int esquerda = qMax(0, (larguraArea - kLarguraColuna) / 2);
    const int direita = qMax(0, largura - esquerda - kLarguraColuna);
    return {base.left() + esquerda, base.top(), base.right() + direita, base.bottom()};
}

void ColunaPagina::setBase(const QMargins& base) {
    base_ = base;
    aplicar();
}

void ColunaPagina::aplicar() {
    if (!layout_) return;
    const int largura = viewport_ ? viewport_->width() : referencia_->width();
    const QMargins m = margens(referencia_->width(), largura, base_);
    if (layout_->contentsMargins() == m) return;
    layout_->setContentsMargins(m);
    // Now, not on a later turn: the resize that brought us here has already
    // been laid out with the old margins.
    layout_->activate();
}

bool ColunaPagina::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Resize && (o == referencia_ || o == viewport_)) aplicar();
    return QObject::eventFilter(o, e);
}

}  // namespace portiva
