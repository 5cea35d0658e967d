#pragma once

// Fixtures shared by the widget tests (header-only: they need the widgets,
// which the core test support does not link).

#include "shell/app_scope.h"
#include "core/app_state.h"
#include "widgets/tema.h"

#include <QPalette>
#include <QSize>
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

// A sample page on the palette's background, for rendering elements to look at.
inline QVBoxLayout* paginaDeAmostra(QWidget& pagina, const AppPalette& pal, int espaco) {
    pagina.setAutoFillBackground(true);
    QPalette fundo = pagina.palette();
    fundo.setColor(QPalette::Window, pal.bg);
    pagina.setPalette(fundo);
    auto* l = new QVBoxLayout(&pagina);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(espaco);
    return l;
}

}  // namespace portiva::testes
