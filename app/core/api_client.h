#pragma once

#include "core/rede.h"
#include "models/json.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace portiva {

// Every failure of a request to the server. `mensagem` is ready to show.
class ApiException : public std::exception {
public:
    ApiException(QString mensagem, std::optional<int> status = std::nullopt,
                 std::optional<QString> detalhe = std::nullopt);

    QString mensagem;
    std::optional<int> status;
    std::optional<QString> detalhe;

    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::string utf8_;
};

// Query parameters in the order given; entries with an empty value are dropped.
using Query = std::vector<std::pair<QString, QString>>;

namespace textos {
inline const QString kTimeout = QStringLiteral("O servidor demorou para responder. Tente novamente.");
inline const QString kProxyPedeSenha =
    QStringLiteral("O proxy da rede pede usuário e senha. Informe-os e tente de novo.");
inline const QString kSemConexao =
    QStringLiteral("Não foi possível conectar ao servidor. Verifique sua internet e o endereço do servidor.");
// Under a server address typed with "http://" (the session's token would travel in clear).
inline const QString kEnderecoSemHttps =
    QStringLiteral("Endereço sem HTTPS: os dados trafegam sem criptografia. Use só em rede local de teste.");
}  // namespace textos

// True when the typed address, trimmed, begins with "http://" in any letter case.
inline bool enderecoSemHttps(const QString& digitado) {
    return digitado.trimmed().startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

// The only way to the server: builds addresses under "/api", adds the headers,
// limits each request in time and turns every failure into an ApiException.
// Immutable once built and cheap to copy; a request under way keeps what it
// needs, so a client may be replaced or destroyed while its requests finish.
class ApiClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{25000};
    // The most a body may hold: a JSON answer or a file (a photo), and a text
    // download (a CSV line of the access report is about 90 bytes: a year of a
    // visit a day for 5,000 people is about 160 MiB). Past it the request is
    // aborted and fails as an unexpected answer.
    static constexpr qint64 kLimiteJson = qint64(32) << 20;
    static constexpr qint64 kLimiteTexto = qint64(256) << 20;

    explicit ApiClient(QString baseUrl, std::optional<QString> token = std::nullopt,
                       std::function<void()> onUnauthorized = {}, std::shared_ptr<rede::Conexoes> conexoes = nullptr,
                       std::chrono::milliseconds timeout = kDefaultTimeout);

    static QString normalizeBaseUrl(const QString& url);

    const QString& baseUrl() const { return baseUrl_; }
    const std::optional<QString>& token() const { return token_; }
    bool hasOnUnauthorized() const { return static_cast<bool>(onUnauthorized_); }
    std::chrono::milliseconds timeout() const { return timeout_; }

    QCoro::Task<Json> get(const QString& path, const Query& query = {}) const;
    QCoro::Task<Json> post(const QString& path, const Json& body) const;
    QCoro::Task<QString> getText(const QString& path, const Query& query = {}) const;
    // A file at an absolute address (a profile photo under "/media"): the same
    // pool, time limit and redirect rule; the token goes only to the server's
    // own origin. A 4xx/5xx answer is an ApiException; a 401 signs nobody out.
    QCoro::Task<QByteArray> getArquivo(const QUrl& endereco) const;

    // Closes the idle connections of the pool this client created itself (none when one was given).
    void close();

    // Request address: base + "/api" + path, with the non-empty query entries.
    QUrl uri(const QString& path, const Query& query = {}) const;

    // Technical detail of a transport failure (exposed for tests).
    static std::optional<QString> resumo(const QString& erro);
    QString detalhe(const std::optional<QString>& resumo) const;

    struct Contexto;  // what a request under way keeps

private:
    QString baseUrl_;
    std::optional<QString> token_;
    std::function<void()> onUnauthorized_;
    std::shared_ptr<rede::Conexoes> proprio_;  // only when no pool was given
    std::weak_ptr<rede::Conexoes> conexoes_;   // a pool given belongs to its giver
    std::chrono::milliseconds timeout_;
};

}  // namespace portiva
