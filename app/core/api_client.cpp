/*
 * Turns a path and query into an HTTP request under "/api", sends it through a connection pool and
 * gives back JSON, text or bytes, or throws an ApiException. The request methods copy the client's
 * fields into a shared Contexto, so a coroutine under way never refers back to the client. The
 * coroutines enviar, baixarTexto and baixarArquivo all go through executar, which handles
 * transport failures and size limits; they then judge the HTTP status themselves.
 */
#include "core/api_client.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include <string_view>

namespace portiva {

// By the time utf8_ is built, m has been moved from, so it reads the member instead. That works
// because mensagem is declared, and so initialised, before utf8_.
ApiException::ApiException(QString m, std::optional<int> s, std::optional<QString> d)
    : mensagem(std::move(m)), status(s), detalhe(std::move(d)), utf8_(mensagem.toStdString()) {}

struct ApiClient::Contexto {
    QString baseUrl;
    std::optional<QString> token;
    std::function<void()> onUnauthorized;
    // Keeps a pool created by the client alive until the request ends. It is null for a given
    // pool, which is reached only through the weak pointer below.
    std::shared_ptr<rede::Conexoes> proprio;
    std::weak_ptr<rede::Conexoes> conexoes;
    std::chrono::milliseconds timeout;

    // Without a summary the text is just "servidor: " and the address; with one, the summary and a
    // separator come first.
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

QString inesperada(int status) {
    return QStringLiteral("Resposta inesperada do servidor (HTTP %1).").arg(status);
}

// Takes ctx by value so that the coroutine frame owns a share of it across the wait; the lambda
// below refers to that parameter.
QCoro::Task<Resposta> executar(std::shared_ptr<const ApiClient::Contexto> ctx, QByteArray verbo, QUrl url,
                               QByteArray corpo, qint64 maximo) {
    auto falhaConexao = [&ctx](const QString& texto) {
        return ApiException(textos::kSemConexao, std::nullopt, ctx->detalhe(ApiClient::resumo(texto)));
    };
    // uri parses in strict mode, so a malformed base address arrives here as an invalid QUrl and
    // is reported as a connection failure before anything is sent.
    if (!url.isValid() || url.host().isEmpty()) {
        throw falhaConexao(QStringLiteral("endereço inválido: ") + url.toString());
    }
    const QString esquema = url.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) {
        throw falhaConexao(QStringLiteral("esquema não suportado: ") + url.scheme());
    }
    // The lock fails once the owner of a given pool has destroyed it; the request then ends as a
    // connection failure.
    std::shared_ptr<rede::Conexoes> conexoes = ctx->conexoes.lock();
    if (!conexoes) throw falhaConexao(QStringLiteral("conexões encerradas"));

    rede::Pedido pedido;
    pedido.verbo = std::move(verbo);
    pedido.url = std::move(url);
    pedido.corpo = std::move(corpo);
    if (ctx->token) pedido.autorizacao = "Bearer " + ctx->token->toUtf8();
    pedido.limite = ctx->timeout;
    pedido.maximo = maximo;
    // The request is sent before the task first waits; the pool is not kept
    // alive while it waits: whoever gave it may destroy it meanwhile.
    QCoro::Task<rede::Resposta> envio = conexoes->enviar(std::move(pedido));
    conexoes.reset();
    const rede::Resposta r = co_await std::move(envio);
    switch (r.fim) {
        case rede::Resposta::Fim::Terminou:
            break;
        case rede::Resposta::Fim::Esgotou:
            throw ApiException(textos::kTimeout);
        // Carries the status, unlike the timeout above, so callers that look at it can tell an
        // oversized answer from an unreachable server.
        case rede::Resposta::Fim::Excedeu:
            throw ApiException(inesperada(r.status), r.status);
        case rede::Resposta::Fim::SemConexao:
            if (r.proxyPedeSenha)
                throw ApiException(textos::kProxyPedeSenha, std::nullopt, ctx->detalhe(ApiClient::resumo(r.erro)));
            throw falhaConexao(r.erro);
    }
    co_return Resposta{r.status, r.corpo};
}

// Succeeds only with a status below 400 and a JSON object that does not report failure. Anything
// else throws, using the server's "mensagem" when there is one.
QCoro::Task<Json> enviar(std::shared_ptr<const ApiClient::Contexto> ctx, QByteArray verbo, QUrl url, QByteArray corpo) {
    const Resposta r = co_await executar(ctx, verbo, std::move(url), std::move(corpo), ApiClient::kLimiteJson);
    Json obj = lerJson(std::string_view(r.corpo.constData(), size_t(r.corpo.size())));
    const bool temObjeto = obj.is_object();
    if (r.status < 400 && temObjeto) {
        auto it = obj.find("sucesso");
        // Only a literal boolean false counts as failure: {"sucesso": false} throws even with HTTP
        // 200, while a missing key, null or 0 is returned to the caller as success.
        if (it == obj.end() || !(it->is_boolean() && !it->get<bool>())) co_return obj;
    }
    // Runs before the throw and whatever the body holds, so a 401 with an HTML page still reports
    // the refused token.
    if (r.status == 401 && ctx->onUnauthorized) ctx->onUnauthorized();
    if (temObjeto) {
        auto it = obj.find("mensagem");
        if (it != obj.end() && !it->is_null()) {
            // A message that is not a string is shown as its JSON text: 42 becomes "42".
            throw ApiException(it->is_string() ? toQ(it->get<std::string>()) : toQ(it->dump()), r.status);
        }
    }
    throw ApiException(inesperada(r.status), r.status);
}

QCoro::Task<QString> baixarTexto(std::shared_ptr<const ApiClient::Contexto> ctx, QUrl url) {
    // A read like any other: Qt may send it again over a fresh connection when
    // a kept-alive one closes first (harmless for a GET). Sending it once would
    // take an upload device, and with one Qt's HTTP thread ignores the read
    // buffer's cap, buffering a huge answer before its declared size is seen.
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
                     std::shared_ptr<rede::Conexoes> conexoes, std::chrono::milliseconds timeout)
    : baseUrl_(std::move(baseUrl)),
      token_(std::move(token)),
      onUnauthorized_(std::move(onUnauthorized)),
      timeout_(timeout) {
    // A given pool is held weakly and must be kept alive by its giver. An own pool is held by both
    // pointers, so requests can use conexoes_ in either case.
    if (conexoes) {
        conexoes_ = conexoes;
    } else {
        proprio_ = rede::novasConexoes();
        conexoes_ = proprio_;
    }
}

QString ApiClient::normalizeBaseUrl(const QString& url) {
    QString t = url.trimmed();
    if (t.isEmpty()) return t;
    static const QRegularExpression esquema(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    if (!esquema.match(t).hasMatch()) t.prepend(QStringLiteral("https://"));
    while (t.endsWith(QLatin1Char('/'))) t.chop(1);
    return t;
}

// The path is joined as it stands, so it must begin with "/".
QUrl ApiClient::uri(const QString& path, const Query& query) const {
    QUrl url(baseUrl_ + QStringLiteral("/api") + path, QUrl::StrictMode);
    QStringList partes;
    for (const auto& [chave, valor] : query) {
        if (valor.isEmpty()) continue;
        // Form encoding: UTF-8 percent-encoding with "+" for a space.
        auto codificar = [](const QString& s) {
            // Spaces are exempted from percent-encoding and then replaced. A typed "+" is already
            // "%2B" by then, so the two stay distinct: "a+b c" becomes "a%2Bb+c".
            return QString::fromLatin1(QUrl::toPercentEncoding(s, " ").replace(' ', '+'));
        };
        partes << codificar(chave) + QLatin1Char('=') + codificar(valor);
    }
    // The parts are already encoded, hence strict mode. With no parts left, no "?" is added.
    if (!partes.isEmpty()) url.setQuery(partes.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

// Strips the Qt class prefix and everything from ", uri=" on, line breaks included:
// "QNetworkReplyError with: falha, uri=x" gives "falha". Returns nullopt when nothing remains.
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
    // 157 characters plus three dots make exactly 160, the longest text let through uncut.
    if (r.size() > 160) r = r.left(157) + QStringLiteral("...");
    return r;
}

QString ApiClient::detalhe(const std::optional<QString>& r) const {
    // Only baseUrl is read by Contexto::detalhe, so the other fields stay empty.
    return Contexto{baseUrl_, {}, {}, {}, {}, {}}.detalhe(r);
}

void ApiClient::close() {
    if (proprio_) proprio_->fechar();
}

namespace {
std::shared_ptr<const ApiClient::Contexto> contextoDe(const QString& baseUrl, const std::optional<QString>& token,
                                                      const std::function<void()>& cb,
                                                      const std::shared_ptr<rede::Conexoes>& proprio,
                                                      const std::weak_ptr<rede::Conexoes>& conexoes,
                                                      std::chrono::milliseconds timeout) {
    return std::make_shared<const ApiClient::Contexto>(
        ApiClient::Contexto{baseUrl, token, cb, proprio, conexoes, timeout});
}
}  // namespace

QCoro::Task<Json> ApiClient::get(const QString& path, const Query& query) const {
    // This is a plain function, not a coroutine: uri reads path and query before the task exists,
    // so those references need not outlive the call.
    return enviar(contextoDe(baseUrl_, token_, onUnauthorized_, proprio_, conexoes_, timeout_), "GET", uri(path, query),
                  {});
}

QCoro::Task<Json> ApiClient::post(const QString& path, const Json& body) const {
    // Invalid UTF-8 in a string becomes the replacement character; with the default handler, dump
    // would throw instead.
    QByteArray corpo = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    return enviar(contextoDe(baseUrl_, token_, onUnauthorized_, proprio_, conexoes_, timeout_), "POST", uri(path),
                  std::move(corpo));
}

QCoro::Task<QByteArray> ApiClient::getArquivo(const QUrl& endereco) const {
    const QUrl base(baseUrl_);
    const bool mesmaOrigem = base.scheme().compare(endereco.scheme(), Qt::CaseInsensitive) == 0 &&
                             base.host().compare(endereco.host(), Qt::CaseInsensitive) == 0 &&
                             base.port(base.scheme() == QLatin1String("https") ? 443 : 80) ==
                                 endereco.port(endereco.scheme() == QLatin1String("https") ? 443 : 80);
    return baixarArquivo(contextoDe(baseUrl_, mesmaOrigem ? token_ : std::nullopt, {}, proprio_, conexoes_, timeout_),
                         endereco);
}

QCoro::Task<QString> ApiClient::getText(const QString& path, const Query& query) const {
    return baixarTexto(contextoDe(baseUrl_, token_, onUnauthorized_, proprio_, conexoes_, timeout_), uri(path, query));
}

}  // namespace portiva
