#include "screens/configuracoes/seguranca_tab.h"

namespace portiva {

QWidget* criarSegurancaTab(AppController&) {
    return abaEmConstrucao(QStringLiteral("Seguranca"));
}

}  // namespace portiva
