#include "screens/configuracoes/preferencias_tabs.h"

namespace portiva {

QWidget* criarAparenciaTab(AppController&) {
    return abaEmConstrucao(QStringLiteral("Aparência"));
}
QWidget* criarNotificacoesTab(AppController&) {
    return abaEmConstrucao(QStringLiteral("Notificações"));
}
QWidget* criarSistemaTab(AppController&) {
    return abaEmConstrucao(QStringLiteral("Sistema"));
}

}  // namespace portiva
