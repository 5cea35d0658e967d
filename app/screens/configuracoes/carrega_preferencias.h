#pragma once

#include "core/config_service.h"
#include "models/configuracoes.h"
#include "screens/configuracoes/aba_carregada.h"

#include <QCoroTask>

namespace portiva {

class AppController;

// What the notification and system tabs share: their own load of
// "/preferencias" (behind the old-server notice), started when the tab is built.
class CarregaPreferencias : public AbaCarregada<PreferenciasData> {
    Q_OBJECT
protected:
    CarregaPreferencias(AppController& app, const QString& nome, QWidget* parent);
    // On the controller's client as it is now.
    ConfigService servico() const;
    QCoro::Task<PreferenciasData> carregar() override;
};

}  // namespace portiva
