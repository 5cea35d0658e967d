/*
 * Lays out a centred greeting and a sign-out button. The button starts the controller's logout and
 * does nothing further itself.
 */
#include "screens/app_shell.h"

#include "core/app_state.h"
#include "widgets/common_estilo.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace portiva {

AppShell::AppShell(AppController& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("app-shell"));
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    col->addStretch();
    // With no user, or a user whose name is empty, the title falls back to the fixed text.
    const QString nome = app_.usuario() ? app_.usuario()->nome : QString();
    auto* titulo = new Rotulo(nome.isEmpty() ? QStringLiteral("PORTIVA") : QStringLiteral("Olá, %1").arg(nome),
                              AppText::title(22), papel(&AppPalette::text), this);
    titulo->setObjectName(QStringLiteral("shell-titulo"));
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btn-sair-shell"));
    sair->setProperty("botaoTexto", true);
    sair->setCursor(Qt::PointingHandCursor);
    connect(sair, &QPushButton::clicked, this, [this] {
        // Fire and forget: logout never fails, and the root replaces this page.
        [](AppController& c) -> QCoro::Task<> {
            try {
                co_await c.logout();
            } catch (...) {
            }
        }(app_);
    });
    col->addWidget(sair, 0, Qt::AlignHCenter);
    col->addStretch();
}

}  // namespace portiva
