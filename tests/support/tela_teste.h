#pragma once

// The screen fixture of the widget tests (header-only: it needs the widgets,
// which the core test support does not link).

#include "core/app_state.h"
#include "shell/app_scope.h"
#include "widgets/tema.h"

#include <QAccessible>
#include <QSize>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace portiva::testes {

// Shows a screen filling a root under which it finds the controller.
template <typename Tela>
Tela* abrirTela(std::unique_ptr<QWidget>& raiz, AppController& app, QSize tamanho) {
    raiz = std::make_unique<QWidget>();
    AppScope::definir(raiz.get(), &app);
    auto* l = new QVBoxLayout(raiz.get());
    l->setContentsMargins(0, 0, 0, 0);
    auto* tela = new Tela(app, raiz.get());
    l->addWidget(tela);
    raiz->resize(tamanho);
    raiz->show();
    return tela;
}

// The controls under `raiz` that the keyboard reaches but a screen reader
// cannot name ("Class#objectName" each).
inline QStringList semNomeAcessivel(QWidget* raiz) {
    QStringList v;
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(raiz) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        QAccessibleInterface* ia = QAccessible::queryAccessibleInterface(w);
        if (!ia || ia->text(QAccessible::Name).trimmed().isEmpty())
            v << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
    }
    return v;
}

}  // namespace portiva::testes
