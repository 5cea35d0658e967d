#pragma once

#include "core/api_client.h"
#include "core/token_store.h"
#include "models/alerta.h"
#include "models/usuario.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace portiva {

class AoVivo;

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
