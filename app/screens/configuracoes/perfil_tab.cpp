#include "screens/configuracoes/perfil_tab.h"

namespace portiva {

QWidget* criarPerfilTab(AppController&) {
    return abaEmConstrucao(QStringLiteral("Perfil"));
}

}  // namespace portiva
