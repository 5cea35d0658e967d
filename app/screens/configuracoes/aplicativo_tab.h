#pragma once

#include "screens/configuracoes/aba_configuracao.h"
#include "screens/configuracoes/abas_config.h"
#include "widgets/page_list.h"

namespace portiva {

class AppController;

// "Aplicativo": the server address, what this program is (with its
// licences) and signing out. Loads nothing of its own: F5 has nothing to do.
class AplicativoTab : public PageList, public AbaConfiguracao {
    Q_OBJECT
public:
    explicit AplicativoTab(AppController& app, QWidget* parent = nullptr);
};

}  // namespace portiva
