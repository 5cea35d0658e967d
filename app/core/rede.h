#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The network and the secret store live in a module of their own (`rede`),
// loaded the first time a request or the keyring is needed: the login screen
// paints without the network stack and the keyring in memory. Only what is
// declared here crosses between the app and the module: plain values,
// abstract classes and tasks; no exception crosses (failures are values).
namespace portiva::rede {

struct Pedido {
    QByteArray verbo;  // "GET" or "POST"
    QUrl url;
    QByteArray corpo;
    QByteArray autorizacao;  // the Authorization header; empty: none
    std::chrono::milliseconds limite{0};
    qint64 maximo = 0;  // the most the body may hold
    // A POST is sent at most once, whatever the connection does: Qt re-sends
    // a request whose connection closes before the answer; a POST fails instead.
};

struct Resposta {
    enum class Fim {
        Terminou,    // an answer, whole (`status` and `corpo`)
        Esgotou,     // the time limit passed first
        Excedeu,     // the body passed `maximo` (or announced it would)
        SemConexao,  // no answer: the transport's reason in `erro`
    };
    Fim fim = Fim::Terminou;
    int status = 0;  // the HTTP status, 0 when there was none
    QByteArray corpo;
    QString erro;
    bool proxyPedeSenha = false;  // SemConexao: the proxy asked for credentials none were given for
};

// A pool of connections shared by the requests sent through it. Destroying it
// ends the requests under way (they finish as SemConexao or Esgotou).
class Conexoes {
public:
    virtual ~Conexoes() = default;
    virtual QCoro::Task<Resposta> enviar(Pedido pedido) = 0;
    // Closes the idle connections (the next request opens new ones).
    virtual void fechar() = 0;
};

enum class OperacaoCofre { Ler, Gravar, Apagar };

struct ResultadoCofre {
    bool ok = false;  // finished in time and without error
    QString valor;    // what was read
};

// What the module offers. It lives until the process ends.
class Modulo {
public:
    virtual std::unique_ptr<Conexoes> novasConexoes() = 0;
    // One job of the platform's credential storage on (servico, chave), given
    // up after `limite`; a job given up on finishes and frees itself later.
    virtual QCoro::Task<ResultadoCofre> cofre(OperacaoCofre operacao, QString servico, QString chave, QString valor,
                                              std::chrono::milliseconds limite) = 0;

    // One window per profile: the first instance serves the local channel
    // `nome` (only this user may connect) and runs `aoChamar` on each call;
    // false when it cannot listen.
    virtual bool servirInstancia(const QString& nome, std::function<void()> aoChamar) = 0;
    // From a second instance: asks the one serving `nome` to come to the
    // front, trying until `limite` (it may still be starting); true when it
    // was told. Blocks: there is no window yet.
    virtual bool chamarInstancia(const QString& nome, std::chrono::milliseconds limite) = 0;

    // A proxy that asks for credentials gets these (kept in this process's
    // memory only, never written); `aoPedir` runs on the window's thread when
    // a request failed for want of them, with the proxy's host.
    virtual void definirSenhaDoProxy(const QString& usuario, const QString& senha) = 0;
    virtual void aoPedirSenhaDoProxy(std::function<void(const QString& proxy)> aoPedir) = 0;

protected:
    ~Modulo() = default;
};

// The module, loaded on first use (next to the app library); nullptr when it
// cannot be loaded, with the reason in `erro`.
Modulo* modulo(QString* erro = nullptr);

// A new pool. The module is loaded with its first request; without the
// module every request fails as SemConexao, saying why.
std::shared_ptr<Conexoes> novasConexoes();

// Runs `f` with the module once it is loaded for another reason (the first
// request or keyring access), at once when it already is; never when it
// cannot be loaded. What needs the module but must not load it early waits here.
void quandoCarregado(std::function<void(Modulo*)> f);

// A program that links the module in (the tests) hands it over here, at start.
void registrarModulo(Modulo* m);

}  // namespace portiva::rede

// The module's single entry point, exported as "portiva_rede_modulo".
using PortivaRedeModulo = portiva::rede::Modulo* (*)() noexcept;
