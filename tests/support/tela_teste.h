#pragma once

// The screen fixture of the widget tests (header-only: it needs the widgets,
// which the core test support does not link).

#include "core/app_state.h"
#include "screens/abas.h"
#include "shell/app_scope.h"
#include "shell/app_shell.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QAccessible>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <utility>

namespace portiva::testes {

// What a widget test program sets up once: settings in Qt's test location
// and the app's resources (fonts, icons, theme).
inline void prepararTelas() {
    QStandardPaths::setTestModeEnabled(true);
    iniciarRecursos();
}

// Shows the whole shell filling `janela`, its pages from `fabricas`; the
// caller waits for the window as its case needs (exposed or active).
inline AppShell* abrirShell(QWidget& janela, AppController& app, QSize tamanho,
                            AppShell::Fabricas fabricas = fabricasPadrao()) {
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    auto* shell = new AppShell(app, std::move(fabricas), &janela);
    l->addWidget(shell);
    janela.resize(tamanho);
    janela.show();
    return shell;
}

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
