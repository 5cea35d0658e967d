#include "screens/configuracoes/aplicativo_tab.h"

namespace portiva {

QWidget* criarAplicativoTab(AppController&) {
    return abaEmConstrucao(QStringLiteral("Aplicativo"));
}

}  // namespace portiva
