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

// The server address: "Testar e salvar" checks that the server at the typed
// address knows the session before it becomes the address in use.
class ServidorCard : public AppCard {
    Q_OBJECT
public:
    explicit ServidorCard(AppController& app, QWidget* parent = nullptr);
    QLineEdit* campo() const { return campo_; }
    BotaoPintado* botao() const { return botao_; }
    QWidget* avisoHttps() const { return avisoHttps_; }
    bool ocupado() const { return ocupado_; }
    QCoro::Task<> salvar();

    static inline const QString kAtualizado = QStringLiteral("Servidor atualizado.");
    static inline const QString kSessaoDesconhecida =
        QStringLiteral("Esse servidor não reconhece sua sessão. Saia e entre novamente nele.");

private:
    void setOcupado(bool ocupado);
    QPointer<AppController> app_;
    QLineEdit* campo_;
    BotaoPintado* botao_;
    QWidget* avisoHttps_;
    bool ocupado_ = false;
};

}  // namespace portiva
