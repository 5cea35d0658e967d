#include "core/api_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <string_view>

namespace portiva {

ApiException::ApiException(QString m, std::optional<int> s, std::optional<QString> d)
    : mensagem(std::move(m)), status(s), detalhe(std::move(d)), utf8_(mensagem.toStdString()) {}

struct ApiClient::Contexto {
    QString baseUrl;
    std::optional<QString> token;
    std::function<void()> onUnauthorized;
    std::shared_ptr<QNetworkAccessManager> proprio;
    QPointer<QNetworkAccessManager> client;
    std::chrono::milliseconds timeout;

    QString detalhe(const std::optional<QString>& r) const {
        if (!r) return QStringLiteral("servidor: ") + baseUrl;
        return *r + QStringLiteral(" · servidor: ") + baseUrl;
    }
};

namespace {

struct Resposta {
    int status = 0;
    QByteArray corpo;
};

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

QString inesperada(int status) {
    return QStringLiteral("Resposta inesperada do servidor (HTTP %1).").arg(status);
}

bool erroDeTransporte(QNetworkReply::NetworkError e) {
    // 1..99: network layer; 101..199: proxy. HTTP-level errors (2xx, 3xx, 4xx codes) carry an answer.
    return e != QNetworkReply::NoError && static_cast<int>(e) < 200;
}

QCoro::Task<Resposta> executar(std::shared_ptr<const ApiClient::Contexto> ctx, QByteArray verbo, QUrl url,
                               QByteArray corpo, qint64 maximo) {
    auto falhaConexao = [&ctx](const QString& texto) {
        return ApiException(textos::kSemConexao, std::nullopt, ctx->detalhe(ApiClient::resumo(texto)));
    };
    if (!url.isValid() || url.host().isEmpty()) {
        throw falhaConexao(QStringLiteral("endereço inválido: ") + url.toString());
    }
    const QString esquema = url.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) {
        throw falhaConexao(QStringLiteral("esquema não suportado: ") + url.scheme());
    }
    if (!ctx->client) throw falhaConexao(QStringLiteral("conexões encerradas"));

    QNetworkRequest req(url);
    req.setRawHeader("Accept", "application/json");
    req.setRawHeader("Content-Type", "application/json");
    if (ctx->token) req.setRawHeader("Authorization", "Bearer " + ctx->token->toUtf8());
    // A redirect to another host must never carry the Bearer token along.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Over plain http Qt would offer an h2c upgrade that some servers reject.
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, esquema == QLatin1String("https"));

    QNetworkReply* reply = verbo == "POST" ? ctx->client->post(req, corpo) : ctx->client->get(req);
    QPointer<QNetworkReply> guarda(reply);
    QByteArray lido;
    const LeituraResposta::Fim fim = co_await LeituraResposta(reply, ctx->timeout, maximo, lido);
    if (fim != LeituraResposta::Fim::Terminou) {
        const int status = guarda ? guarda->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        if (guarda) {
            guarda->abort();
            guarda->deleteLater();
        }
        if (fim == LeituraResposta::Fim::Esgotou) throw ApiException(textos::kTimeout);
        throw ApiException(inesperada(status), status);
    }
    if (!guarda) throw falhaConexao(QStringLiteral("conexões encerradas"));
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (erroDeTransporte(reply->error()) || !status.isValid()) {
        throw falhaConexao(reply->errorString());
    }
    co_return Resposta{status.toInt(), std::move(lido)};
}

QCoro::Task<Json> enviar(std::shared_ptr<const ApiClient::Contexto> ctx, QByteArray verbo, QUrl url, QByteArray corpo) {
    const Resposta r = co_await executar(ctx, verbo, std::move(url), std::move(corpo), ApiClient::kLimiteJson);
    Json obj = lerJson(std::string_view(r.corpo.constData(), size_t(r.corpo.size())));
    const bool temObjeto = obj.is_object();
    if (r.status < 400 && temObjeto) {
        auto it = obj.find("sucesso");
        if (it == obj.end() || !(it->is_boolean() && !it->get<bool>())) co_return obj;
    }
    if (r.status == 401 && ctx->onUnauthorized) ctx->onUnauthorized();
    if (temObjeto) {
        auto it = obj.find("mensagem");
        if (it != obj.end() && !it->is_null()) {
            throw ApiException(it->is_string() ? toQ(it->get<std::string>()) : toQ(it->dump()), r.status);
        }
    }
    throw ApiException(inesperada(r.status), r.status);
}

QCoro::Task<QString> baixarTexto(std::shared_ptr<const ApiClient::Contexto> ctx, QUrl url) {
    const Resposta r = co_await executar(ctx, "GET", std::move(url), {}, ApiClient::kLimiteTexto);
    if (r.status < 400) co_return QString::fromUtf8(r.corpo);
    if (r.status == 401 && ctx->onUnauthorized) ctx->onUnauthorized();
    throw ApiException(QStringLiteral("Falha ao baixar (HTTP %1).").arg(r.status), r.status);
}

QCoro::Task<QByteArray> baixarArquivo(std::shared_ptr<const ApiClient::Contexto> ctx, QUrl url) {
    const Resposta r = co_await executar(ctx, "GET", std::move(url), {}, ApiClient::kLimiteJson);
    if (r.status >= 400) throw ApiException(QStringLiteral("Falha ao baixar (HTTP %1).").arg(r.status), r.status);
    co_return r.corpo;
}

}  // namespace

ApiClient::ApiClient(QString baseUrl, std::optional<QString> token, std::function<void()> onUnauthorized,
                     QNetworkAccessManager* client, std::chrono::milliseconds timeout)
    : baseUrl_(std::move(baseUrl)),
      token_(std::move(token)),
      onUnauthorized_(std::move(onUnauthorized)),
      timeout_(timeout) {
    if (client) {
        client_ = client;
    } else {
        proprio_ = std::make_shared<QNetworkAccessManager>();
        client_ = proprio_.get();
    }
}

QNetworkAccessManager* ApiClient::client() const {
    return client_.data();
}

QString ApiClient::normalizeBaseUrl(const QString& url) {
    QString t = url.trimmed();
    if (t.isEmpty()) return t;
    static const QRegularExpression esquema(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    if (!esquema.match(t).hasMatch()) t.prepend(QStringLiteral("https://"));
    while (t.endsWith(QLatin1Char('/'))) t.chop(1);
    return t;
}

QUrl ApiClient::uri(const QString& path, const Query& query) const {
    QUrl url(baseUrl_ + QStringLiteral("/api") + path, QUrl::StrictMode);
    QStringList partes;
    for (const auto& [chave, valor] : query) {
        if (valor.isEmpty()) continue;
        // Form encoding: UTF-8 percent-encoding with "+" for a space.
        auto codificar = [](const QString& s) {
            return QString::fromLatin1(QUrl::toPercentEncoding(s, " ").replace(' ', '+'));
        };
        partes << codificar(chave) + QLatin1Char('=') + codificar(valor);
    }
    if (!partes.isEmpty()) url.setQuery(partes.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

std::optional<QString> ApiClient::resumo(const QString& erro) {
    static const QRegularExpression prefixo(QStringLiteral("^QNetworkReply(?:Error)?(?: with)?:?\\s*"));
    static const QRegularExpression uriFinal(QStringLiteral(",\\s*uri=.*$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString r = erro;
    const auto m = prefixo.match(r);
    if (m.hasMatch()) r.remove(0, m.capturedLength());
    r.remove(uriFinal);
    r = r.trimmed();
    if (r.isEmpty()) return std::nullopt;
    if (r.size() > 160) r = r.left(157) + QStringLiteral("...");
    return r;
}

QString ApiClient::detalhe(const std::optional<QString>& r) const {
    return Contexto{baseUrl_, {}, {}, {}, {}, {}}.detalhe(r);
}

void ApiClient::close() {
    if (proprio_) proprio_->clearConnectionCache();
}

namespace {
std::shared_ptr<const ApiClient::Contexto> contextoDe(const QString& baseUrl, const std::optional<QString>& token,
                                                      const std::function<void()>& cb,
                                                      const std::shared_ptr<QNetworkAccessManager>& proprio,
                                                      const QPointer<QNetworkAccessManager>& client,
                                                      std::chrono::milliseconds timeout) {
    return std::make_shared<const ApiClient::Contexto>(
        ApiClient::Contexto{baseUrl, token, cb, proprio, client, timeout});
}
}  // namespace

QCoro::Task<Json> ApiClient::get(const QString& path, const Query& query) const {
    return enviar(contextoDe(baseUrl_, token_, onUnauthorized_, proprio_, client_, timeout_), "GET", uri(path, query),
                  {});
}

QCoro::Task<Json> ApiClient::post(const QString& path, const Json& body) const {
    QByteArray corpo = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    return enviar(contextoDe(baseUrl_, token_, onUnauthorized_, proprio_, client_, timeout_), "POST", uri(path),
                  std::move(corpo));
}

QCoro::Task<QByteArray> ApiClient::getArquivo(const QUrl& endereco) const {
    const QUrl base(baseUrl_);
    const bool mesmaOrigem = base.scheme().compare(endereco.scheme(), Qt::CaseInsensitive) == 0 &&
                             base.host().compare(endereco.host(), Qt::CaseInsensitive) == 0 &&
                             base.port(base.scheme() == QLatin1String("https") ? 443 : 80) ==
                                 endereco.port(endereco.scheme() == QLatin1String("https") ? 443 : 80);
    return baixarArquivo(contextoDe(baseUrl_, mesmaOrigem ? token_ : std::nullopt, {}, proprio_, client_, timeout_),
                         endereco);
}

QCoro::Task<QString> ApiClient::getText(const QString& path, const Query& query) const {
    return baixarTexto(contextoDe(baseUrl_, token_, onUnauthorized_, proprio_, client_, timeout_), uri(path, query));
}

}  // namespace portiva
