#pragma once

#include "core/app_state.h"
#include "screens/configuracoes/aba_configuracao.h"
#include "screens/configuracoes/abas_config.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace portiva {

class AppController;
class BotaoBase;

// The colour theme of the app on this computer: three tiles (light, dark,
// system), the controller's choice selected. No server call.
class AparenciaTab : public QWidget, public AbaConfiguracao {
    Q_OBJECT
public:
    explicit AparenciaTab(AppController& app, QWidget* parent = nullptr);
    BotaoBase* bloco(ThemeMode modo) const;

private:
    void sincronizar();
    QPointer<AppController> app_;
    QHash<int, BotaoBase*> blocos_;
};

}  // namespace portiva
