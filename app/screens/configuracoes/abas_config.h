#pragma once

#include <QString>

class QWidget;

namespace portiva {

class AppController;

// The views of the settings page's tabs, one factory each (built when shown).
QWidget* criarPerfilTab(AppController& app);
QWidget* criarAparenciaTab(AppController& app);
QWidget* criarNotificacoesTab(AppController& app);
QWidget* criarSistemaTab(AppController& app);
QWidget* criarIntegracoesTab(AppController& app);
QWidget* criarSegurancaTab(AppController& app);
QWidget* criarAplicativoTab(AppController& app);

// A tab that is not built yet: a plain note, not an error.
QWidget* abaEmConstrucao(const QString& nome);

}  // namespace portiva
