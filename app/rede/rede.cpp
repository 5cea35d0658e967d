// The network and secret-store module: QtNetwork and QtKeychain, and nothing
// of the app's own code (it shares only the declarations of core/rede.h).

#include "rede/rede_impl.h"

#include <QAuthenticator>
#include <QCoroSignal>
#include <QNetworkProxy>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <algorithm>
#include <cstring>
#include <coroutine>

namespace portiva::rede {

namespace {

// Reads a reply as it arrives into `corpo`, up to `maximo` bytes, until it
// finishes, passes the limit or runs out of time, whichever comes first. Our
// handlers are gone before the caller aborts the reply, so the synchronous
// `finished` of abort() never re-enters the request.
class LeituraResposta {
public:
    enum class Fim { Terminou, Esgotou, Excedeu };

    LeituraResposta(QNetworkReply* reply, std::chrono::milliseconds limite, qint64 maximo, QByteArray& corpo)
        : reply_(reply), limite_(limite), maximo_(maximo), corpo_(corpo) {
        // Qt keeps no more than this between two reads; past it the socket is left unread.
        reply->setReadBufferSize(kBufferLeitura);
    }

    bool await_ready() {
        if (!reply_ || !reply_->isFinished()) return false;
        fim_ = ler() ? Fim::Terminou : Fim::Excedeu;
        return true;
    }

    void await_suspend(std::coroutine_handle<> h) {
        auto* guarda = new QObject();
        auto* timer = new QTimer(guarda);
        timer->setSingleShot(true);
        // A coarse timer may fire 5 % early.
        timer->setTimerType(Qt::PreciseTimer);
        auto encerrar = [this, guarda, timer, h](Fim fim) {
            timer->stop();
            if (reply_) QObject::disconnect(reply_, nullptr, guarda, nullptr);
            QObject::disconnect(timer, nullptr, guarda, nullptr);
            guarda->deleteLater();
            fim_ = fim;
            h.resume();
        };
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, guarda, [this, encerrar] {
            bool ok = false;
            const qint64 declarado = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
            if (ok && declarado > maximo_) encerrar(Fim::Excedeu);
        });
        QObject::connect(reply_, &QNetworkReply::readyRead, guarda, [this, encerrar] {
            if (!ler()) encerrar(Fim::Excedeu);
        });
        QObject::connect(reply_, &QNetworkReply::finished, guarda,
                         [this, encerrar] { encerrar(ler() ? Fim::Terminou : Fim::Excedeu); });
        QObject::connect(timer, &QTimer::timeout, guarda, [encerrar] { encerrar(Fim::Esgotou); });
        timer->start(limite_);
    }

    Fim await_resume() const noexcept { return fim_; }

private:
    static constexpr qint64 kBufferLeitura = 256 * 1024;

    // False once the body is over the limit.
    bool ler() {
        if (!reply_) return true;
        while (reply_->bytesAvailable() > 0) {
            const qint64 n = std::min(reply_->bytesAvailable(), maximo_ - corpo_.size() + 1);
            const QByteArray parte = reply_->read(n);
            if (parte.isEmpty()) break;
            corpo_ += parte;
            if (corpo_.size() > maximo_) return false;
        }
        return true;
    }

    QPointer<QNetworkReply> reply_;
    std::chrono::milliseconds limite_;
    qint64 maximo_;
    QByteArray& corpo_;
    Fim fim_ = Fim::Terminou;
};

// Rewinds granted for a proxy's challenge: a proxy that answers 407 has not
// passed the request on, and Qt sends it again with the credentials given.
int& voltasPermitidas() {
    static int n = 0;
    return n;
}

// A request body that can be read once. Qt's HTTP layer re-sends a request
// whose connection closes before an answer (also a POST, also on a fresh
// connection), rewinding its body with reset() first; this body refuses to
// rewind, which turns the re-send into ContentReSendError, except after a
// proxy's challenge was answered (the proxy passed nothing on). Not a
// QBuffer: Qt reads a QBuffer's bytes directly and would rewind them itself.
class CorpoUnico final : public QIODevice {
public:
    CorpoUnico(QByteArray dados, QObject* pai) : QIODevice(pai), dados_(std::move(dados)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return dados_.size(); }
    bool reset() override {
        // Qt rewinds twice for one re-send: nothing read since the rewind granted.
        if (rebobinado_ && lido_ == 0) return QIODevice::seek(0);
        if (voltasPermitidas() <= 0) return false;
        --voltasPermitidas();
        lido_ = 0;
        rebobinado_ = true;
        return QIODevice::seek(0);
    }
    bool seek(qint64 pos) override { return pos == 0 && lido_ == 0 && QIODevice::seek(0); }

protected:
    qint64 readData(char* destino, qint64 maximo) override {
        const qint64 n = std::min(maximo, dados_.size() - lido_);
        if (n <= 0) return lido_ >= dados_.size() ? -1 : 0;
        std::memcpy(destino, dados_.constData() + lido_, size_t(n));
        lido_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray dados_;
    qint64 lido_ = 0;
    bool rebobinado_ = false;
};

// The proxy's credentials, in memory only, for every pool of the process.
struct SenhaDoProxy {
    QString usuario, senha;
    std::function<void(const QString&)> aoPedir;
};
SenhaDoProxy& senhaDoProxy() {
    static SenhaDoProxy s;
    return s;
}

// Qt asks while the request waits (the HTTP thread blocks on it): only what
// is known now can be given. Nothing known: the request fails and the app asks.
void autenticarProxy(const QNetworkProxy&, QAuthenticator* autenticador) {
    const SenhaDoProxy& s = senhaDoProxy();
    if (s.usuario.isEmpty()) return;
    autenticador->setUser(s.usuario);
    autenticador->setPassword(s.senha);
    ++voltasPermitidas();
}

bool erroDeTransporte(QNetworkReply::NetworkError e) {
    // 1..99: network layer; 101..199: proxy. HTTP-level errors (2xx, 3xx, 4xx codes) carry an answer.
    return e != QNetworkReply::NoError && static_cast<int>(e) < 200;
}

Resposta semConexao(QString erro) {
    Resposta r;
    r.fim = Resposta::Fim::SemConexao;
    r.erro = std::move(erro);
    return r;
}

// Runs on the pool as long as it lives; the pool (and with it the reply) may be
// destroyed while this waits.
QCoro::Task<Resposta> executar(QPointer<QNetworkAccessManager> pool, Pedido pedido) {
    if (!pool) co_return semConexao(QStringLiteral("conexões encerradas"));
    const bool umaVez = pedido.verbo == "POST";
    QNetworkRequest req(pedido.url);
    req.setRawHeader("Accept", "application/json");
    req.setRawHeader("Content-Type", "application/json");
    if (!pedido.autorizacao.isEmpty()) req.setRawHeader("Authorization", pedido.autorizacao);
    // A redirect to another host must never carry the Bearer token along.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Over plain http Qt would offer an h2c upgrade that some servers reject.
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute,
                     pedido.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0);

    QNetworkReply* reply = nullptr;
    if (umaVez) {
        // Its own connection, closed after the answer: one kept alive may
        // have been closed by the server meanwhile, and this one is never re-sent.
        req.setRawHeader("Connection", "close");
        auto* corpo = new CorpoUnico(pedido.corpo, nullptr);
        reply = pool->post(req, corpo);
        corpo->setParent(reply);
    } else {
        reply = pool->get(req);
    }
    QPointer<QNetworkReply> guarda(reply);
    Resposta r;
    const LeituraResposta::Fim fim = co_await LeituraResposta(reply, pedido.limite, pedido.maximo, r.corpo);
    if (fim != LeituraResposta::Fim::Terminou) {
        r.status = guarda ? guarda->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        if (guarda) {
            guarda->abort();
            guarda->deleteLater();
        }
        r.fim = fim == LeituraResposta::Fim::Esgotou ? Resposta::Fim::Esgotou : Resposta::Fim::Excedeu;
        co_return r;
    }
    if (!guarda) co_return semConexao(QStringLiteral("conexões encerradas"));
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() == QNetworkReply::ContentReSendError)
        co_return semConexao(QStringLiteral("a conexão foi encerrada antes da resposta"));
    if (reply->error() == QNetworkReply::ProxyAuthenticationRequiredError) {
        const QNetworkProxy usado = QNetworkProxy::applicationProxy().type() == QNetworkProxy::DefaultProxy
                                        ? QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(pedido.url)).value(0)
                                        : QNetworkProxy::applicationProxy();
        Resposta falha = semConexao(QStringLiteral("o proxy %1 pede usuário e senha").arg(usado.hostName()));
        falha.proxyPedeSenha = true;
        if (senhaDoProxy().aoPedir) senhaDoProxy().aoPedir(usado.hostName());
        co_return falha;
    }
    if (erroDeTransporte(reply->error()) || !status.isValid()) co_return semConexao(reply->errorString());
    r.status = status.toInt();
    co_return r;
}

// Reads share kept-alive connections; what is sent at most once goes through
// a second manager, on a connection of its own.
class ConexoesQt final : public Conexoes {
public:
    ConexoesQt() : pool_(new QNetworkAccessManager()), escritas_(new QNetworkAccessManager()) {
        for (QNetworkAccessManager* m : {pool_.data(), escritas_.data()})
            QObject::connect(m, &QNetworkAccessManager::proxyAuthenticationRequired, m, &autenticarProxy);
    }
    ~ConexoesQt() override {
        delete pool_.data();
        delete escritas_.data();
    }

    QCoro::Task<Resposta> enviar(Pedido pedido) override {
        const bool umaVez = pedido.verbo == "POST";
        return executar(umaVez ? escritas_ : pool_, std::move(pedido));
    }
    void fechar() override {
        if (pool_) pool_->clearConnectionCache();
        if (escritas_) escritas_->clearConnectionCache();
    }

private:
    QPointer<QNetworkAccessManager> pool_;
    QPointer<QNetworkAccessManager> escritas_;
};

// Runs one keychain job to its end or to `limite`; true when it finished
// without error. The job belongs to the backend until it finishes (the secret
// service answers into it), so one that times out is never deleted here: it
// deletes itself when it finishes at last. Otherwise the caller deletes it.
QCoro::Task<bool> executarJob(QKeychain::Job* job, QString chave, std::chrono::milliseconds limite) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(chave);
    job->start();
    auto fim = co_await qCoro(job, &QKeychain::Job::finished, limite);
    if (!fim) {
        job->setAutoDelete(true);
        co_return false;
    }
    co_return job->error() == QKeychain::NoError;
}

QCoro::Task<ResultadoCofre> executarCofre(OperacaoCofre operacao, QString servico, QString chave, QString valor,
                                          std::chrono::milliseconds limite) {
    QKeychain::Job* job = nullptr;
    switch (operacao) {
        case OperacaoCofre::Ler:
            job = new QKeychain::ReadPasswordJob(servico);
            break;
        case OperacaoCofre::Gravar: {
            auto* gravar = new QKeychain::WritePasswordJob(servico);
            gravar->setTextData(valor);
            job = gravar;
            break;
        }
        case OperacaoCofre::Apagar:
            job = new QKeychain::DeletePasswordJob(servico);
            break;
    }
    QPointer<QKeychain::Job> guarda(job);
    ResultadoCofre r;
    r.ok = co_await executarJob(job, chave, limite);
    // A job is deleted here only once it has finished; one still running belongs to the backend.
    if (guarda && !guarda->autoDelete()) {
        if (r.ok && operacao == OperacaoCofre::Ler) r.valor = static_cast<QKeychain::ReadPasswordJob*>(job)->textData();
        guarda->deleteLater();
    }
    co_return r;
}

class ModuloQt final : public Modulo {
public:
    std::unique_ptr<Conexoes> novasConexoes() override {
        if (!proxyDoSistema_) {
            // Corporate networks: the platform's proxy settings apply, unless
            // the process chose a proxy of its own.
            if (QNetworkProxy::applicationProxy().type() == QNetworkProxy::DefaultProxy)
                QNetworkProxyFactory::setUseSystemConfiguration(true);
            proxyDoSistema_ = true;
        }
        return std::make_unique<ConexoesQt>();
    }

    QCoro::Task<ResultadoCofre> cofre(OperacaoCofre operacao, QString servico, QString chave, QString valor,
                                      std::chrono::milliseconds limite) override {
        return executarCofre(operacao, std::move(servico), std::move(chave), std::move(valor), limite);
    }

    bool servirInstancia(const QString& nome, std::function<void()> aoChamar) override {
        if (instancia_) return true;
        auto* servidor = new QLocalServer();
        servidor->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket left by a crashed run would block the name (Unix).
        QLocalServer::removeServer(nome);
        if (!servidor->listen(nome)) {
            delete servidor;
            return false;
        }
        QObject::connect(servidor, &QLocalServer::newConnection, servidor, [servidor, aoChamar] {
            while (QLocalSocket* s = servidor->nextPendingConnection()) {
                QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QLocalSocket::readyRead, s, [s, aoChamar] {
                    if (!s->readAll().contains("ativar")) return;
                    aoChamar();
                    s->write("ok\n");
                    s->flush();
                });
            }
        });
        instancia_ = servidor;
        return true;
    }

    bool chamarInstancia(const QString& nome, std::chrono::milliseconds limite) override {
        const QDeadlineTimer prazo(limite);
        while (!prazo.hasExpired()) {
            QLocalSocket s;
            s.connectToServer(nome);
            if (s.waitForConnected(250)) {
                s.write("ativar\n");
                if (s.waitForBytesWritten(250) && s.waitForReadyRead(int(qMax<qint64>(250, prazo.remainingTime()))))
                    return s.readAll().startsWith("ok");
                return false;
            }
            QThread::msleep(50);  // the first instance opens its channel after its first frame
        }
        return false;
    }

    void definirSenhaDoProxy(const QString& usuario, const QString& senha) override {
        senhaDoProxy().usuario = usuario;
        senhaDoProxy().senha = senha;
    }
    void aoPedirSenhaDoProxy(std::function<void(const QString&)> aoPedir) override {
        senhaDoProxy().aoPedir = std::move(aoPedir);
    }

private:
    bool proxyDoSistema_ = false;
    QLocalServer* instancia_ = nullptr;  // lives as long as the process
};

}  // namespace

Modulo* moduloDeRede() {
    static ModuloQt m;
    return &m;
}

}  // namespace portiva::rede
