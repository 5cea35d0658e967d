#pragma once

#include "models/configuracoes.h"
#include "screens/configuracoes/abas_config.h"
#include "screens/configuracoes/carrega_preferencias.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace portiva {

class BotaoEnviar;
class Interruptor;

// How the reports open for this user (saved on the server with one button)
// and whether this computer follows the server's changes live.
class SistemaTab : public CarregaPreferencias {
    Q_OBJECT
public:
    explicit SistemaTab(AppController& app, QWidget* parent = nullptr);

    const std::optional<QString>& periodoEscolhido() const { return periodo_; }
    const std::optional<qint64>& itensEscolhidos() const { return itens_; }

protected:
    QWidget* montar(const PreferenciasData& dados) override;

private:
    QCoro::Task<> salvar(PreferenciasData dados);
    void mostrarAvisos();
    void sincronizarAoVivo();

    std::optional<QString> periodo_;
    std::optional<qint64> itens_;
    bool enviando_ = false;
    std::optional<QString> erro_, sucesso_;
    // Parts of the view shown now.
    QPointer<QVBoxLayout> avisos_;
    QPointer<BotaoEnviar> botao_;
    QPointer<Interruptor> aoVivo_;
};

}  // namespace portiva
