/*
 * Keeps pages in a QStackedWidget with the base at index 0, and a parallel list of the focus each
 * pushed page took over. empilhar adds one entry to both and remover takes the last of both, so
 * they must change together.
 */
#include "shell/pilha_paginas.h"

#include <QApplication>

namespace portiva {

PilhaPaginas::PilhaPaginas(QWidget* base, QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("pilha-paginas"));
    addWidget(base);
}

void PilhaPaginas::empilhar(QWidget* pagina) {
    // Saved before the switch, which can move the focus; a null is stored too, to keep one entry
    // per page.
    focos_.append(QApplication::focusWidget());
    addWidget(pagina);
    setCurrentWidget(pagina);
    QWidget* alvo = pagina;
    for (auto* w : pagina->findChildren<QWidget*>()) {
        if (w->isVisibleTo(pagina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            alvo = w;
            break;
        }
    }
    alvo->setFocus(Qt::OtherFocusReason);
    Q_EMIT mudou();
}

bool PilhaPaginas::voltar() {
    if (count() <= 1) return false;
    remover(topo());
    return true;
}

void PilhaPaginas::fecharAcimaDaBase() {
    while (voltar()) {
    }
}

void PilhaPaginas::remover(QWidget* pagina) {
    removeWidget(pagina);
    pagina->hide();
    // Its own button may be what asked for this: free it on a later turn.
    pagina->deleteLater();
    // The page below must be showing before the focus returns, because a hidden widget is passed
    // over.
    setCurrentIndex(count() - 1);
    QPointer<QWidget> foco = focos_.isEmpty() ? nullptr : focos_.takeLast();
    if (foco && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    Q_EMIT mudou();
}

PilhaPaginas* PilhaPaginas::de(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (auto* p = qobject_cast<PilhaPaginas*>(const_cast<QWidget*>(w))) return p;
    return nullptr;
}

}  // namespace portiva
