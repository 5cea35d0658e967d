#include "screens/configuracoes/integracoes_tab.h"

namespace portiva {

QWidget* criarIntegracoesTab(AppController&) {
    return abaEmConstrucao(QStringLiteral("Integrações"));
}

}  // namespace portiva
