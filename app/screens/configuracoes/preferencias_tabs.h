#pragma once

#include "core/app_state.h"
#include "core/config_service.h"
#include "models/configuracoes.h"
#include "screens/configuracoes/abas_config.h"
#include "widgets/async_body.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QComboBox;
class QVBoxLayout;

namespace portiva {

class AppController;
class AvisoFormulario;
class BotaoBase;
class BotaoEnviar;
class Interruptor;

// The colour theme of the app on this computer: three tiles (light, dark,
// system), the controller's choice selected. No server call.
class AparenciaTab : public QWidget {
    Q_OBJECT
public:
    explicit AparenciaTab(AppController& app, QWidget* parent = nullptr);
    BotaoBase* bloco(ThemeMode modo) const;

private:
    void sincronizar();
    QPointer<AppController> app_;
    QHash<int, BotaoBase*> blocos_;
};

// What the notification and system tabs share: their own load of
// "/preferencias" (behind the old-server notice) in an AsyncBody with retry
// and pull-to-refresh, started when the tab is built.
class CarregaPreferencias : public QWidget {
    Q_OBJECT
public:
    AsyncBody<PreferenciasData>* corpo() const { return corpo_; }
    void recarregar();
    QCoro::Task<> puxarParaAtualizar();

protected:
    CarregaPreferencias(AppController& app, const QString& nome, QWidget* parent);
    // The loaded view; called for every load that ends well.
    virtual QWidget* montar(const PreferenciasData& dados) = 0;
    // Starts the first load (at the end of the subclass's constructor).
    void iniciar();
    // On the controller's client as it is now.
    ConfigService servico() const;
    QCoro::Task<PreferenciasData> carregar();

    QPointer<AppController> app_;

private:
    AsyncBody<PreferenciasData>* corpo_;
};

// Which kinds of event the bell shows: one switch per kind, each saved on
// the server as soon as it is flipped.
class NotificacoesTab : public CarregaPreferencias {
    Q_OBJECT
public:
    explicit NotificacoesTab(AppController& app, QWidget* parent = nullptr);

    // The value shown for `n`: off when not available, else this tab's choice, else the server's.
    bool valorMostrado(const PreferenciaNotificacao& n) const;
    bool salvando(const QString& chave) const { return salvando_.contains(chave); }

protected:
    QWidget* montar(const PreferenciasData& dados) override;

private:
    QCoro::Task<> alternar(PreferenciaNotificacao n, bool valor);
    void sincronizar(const QString& chave);

    QHash<QString, bool> escolhidos_;
    QSet<QString> salvando_;
    // The switches of the view shown now, by key.
    QHash<QString, QPointer<Interruptor>> interruptores_;
    QHash<QString, PreferenciaNotificacao> entradas_;
    // Where the focus went when a focused switch was disabled for its save.
    struct FocoPassado {
        QPointer<QWidget> para;
        bool teclado = false;
    };
    QHash<QString, FocoPassado> focoPassado_;
};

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
