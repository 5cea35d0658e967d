#pragma once

#include "screens/configuracoes/abas_config.h"
#include "widgets/app_card.h"
#include "widgets/folha.h"

#include <QCoroTask>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;

namespace portiva {

class AppController;
class BotaoPintado;
class Rotulo;

// What this program is, its version, the server in use and the licences of
// what it ships.
class SobreCard : public AppCard {
    Q_OBJECT
public:
    explicit SobreCard(AppController& app, QWidget* parent = nullptr);
    static QString versao();

private:
    QPointer<AppController> app_;
    Rotulo* servidor_;
};

}  // namespace portiva
