#pragma once

#include "core/api_client.h"
#include "models/alerta.h"
#include "models/usuario.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace portiva {

class AoVivo;

// Secure storage of the session token under the key "portiva_token".
// Failures never propagate: read gives no token, save and clear are ignored.
class TokenStore {
public:
    virtual ~TokenStore() = default;
    virtual QCoro::Task<std::optional<QString>> read() = 0;
    virtual QCoro::Task<> save(QString token) = 0;
    virtual QCoro::Task<> clear() = 0;
};

// The platform's credential storage through QtKeychain (never an insecure fallback).
// A job that outlives `limite` (a keyring waiting for its unlock prompt) counts
// as a failure; it is left to finish and delete itself, its result unread.
class SecureTokenStore : public TokenStore {
public:
    static constexpr const char* kChave = "portiva_token";
    static constexpr std::chrono::milliseconds kLimite{10000};
    explicit SecureTokenStore(QString servico = QStringLiteral("PORTIVA"), std::chrono::milliseconds limite = kLimite);
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<> save(QString token) override;
    QCoro::Task<> clear() override;

private:
    QString servico_;
    std::chrono::milliseconds limite_;
};

// In-memory store (tests, and for a profile that must not touch the real one).
class MemoryTokenStore : public TokenStore {
public:
    std::optional<QString> valor;
    bool falhar = false;  // simulate a broken secret service
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<> save(QString token) override;
    QCoro::Task<> clear() override;
};

enum class ThemeMode { System, Light, Dark };
QString nomeDoTema(ThemeMode m);

QString resolveDefaultBaseUrl();

// The single change-notifying app state: server address, session, theme,
// live-update switch, alerts, the live poller and the current API client.
class AppController : public QObject {
    Q_OBJECT
public:
    struct Opcoes {
        std::unique_ptr<TokenStore> tokens;  // default: SecureTokenStore
        std::chrono::milliseconds timeout = ApiClient::kDefaultTimeout;
        std::chrono::milliseconds intervaloAoVivo = std::chrono::seconds(8);
    };
    AppController();
    explicit AppController(Opcoes opcoes, QObject* parent = nullptr);
    ~AppController() override;

    QCoro::Task<> init();
    QCoro::Task<> login(QString email, QString senha, QString servidor);
    QCoro::Task<> logout();
    QCoro::Task<> setBaseUrl(QString url);
    QCoro::Task<> setThemeMode(ThemeMode mode);
    QCoro::Task<> setAoVivoAtivo(bool valor);
    QCoro::Task<> atualizarUsuario(Usuario usuario);
    void setAlertas(std::vector<Alerta> lista);
    QCoro::Task<std::vector<Alerta>> atualizarAlertas();

    bool ready() const { return ready_; }
    bool isLoggedIn() const { return token_.has_value() && usuario_.has_value(); }
    const QString& baseUrl() const { return baseUrl_; }
    const QString& defaultBaseUrl() const { return defaultBaseUrl_; }
    const std::optional<QString>& token() const { return token_; }
    const std::optional<Usuario>& usuario() const { return usuario_; }
    ThemeMode themeMode() const { return themeMode_; }
    bool aoVivoAtivo() const { return aoVivoAtivo_; }
    // The last session ended because the server refused its token (HTTP 401);
    // cleared by the next sign-in attempt or sign-out.
    bool saiuPorExpiracao() const { return saiuPorExpiracao_; }
    const std::vector<Alerta>& alertas() const { return alertas_; }
    ApiClient api();  // a copy: take it afresh for every request
    AoVivo& aoVivo();
    TokenStore& tokens() { return *tokens_; }

Q_SIGNALS:
    // Any of the finer signals below; a subscriber that needs one thing takes that one.
    void changed();
    void sessaoMudou();     // ready, signed in, signed out (token and user together)
    void usuarioMudou();    // the user record: sign-in, sign-out, profile saved, /me
    void temaMudou();
    void aoVivoMudou();     // the live-update switch
    void alertasMudaram();
    void servidorMudou();   // the server address

private:
    ApiClient buildApi() const;
    std::shared_ptr<rede::Conexoes> conexoes() const;
    void saveUser(const Usuario& u);
    // The onUnauthorized callback of every client: schedules the sign-out.
    void sessionExpired();
    enum Mudanca : unsigned { Sessao = 1, UsuarioM = 2, Tema = 4, AoVivoM = 8, Alertas = 16, Servidor = 32 };
    void notificar(unsigned mudancas);
    QCoro::Task<> encerrarSessao(bool expirou);
    static ThemeMode themeFromName(const QString& nome);
    QSettings& prefs();

    mutable std::shared_ptr<rede::Conexoes> conexoes_;
    std::unique_ptr<TokenStore> tokens_;
    std::unique_ptr<QSettings> prefs_;
    std::chrono::milliseconds timeout_;
    std::chrono::milliseconds intervaloAoVivo_;
    QString defaultBaseUrl_;
    bool ready_ = false;
    QString baseUrl_;
    std::optional<QString> token_;
    std::optional<Usuario> usuario_;
    ThemeMode themeMode_ = ThemeMode::Light;
    std::vector<Alerta> alertas_;
    bool aoVivoAtivo_ = true;
    bool saiuPorExpiracao_ = false;
    AoVivo* aoVivo_ = nullptr;
    std::optional<ApiClient> api_;
};

}  // namespace portiva
