/*
 * Holds the session, server address and preferences, writes changes to QSettings or the token
 * store, and announces them through notificar. init is meant to run first: it restores the stored
 * state and sets ready. An ApiClient never changes once built, so a new token or address means
 * replacing api_. Coroutines that go on using the controller after a wait hold a QPointer to it
 * and check it first, because the controller may be destroyed meanwhile.
 */
#include "core/app_state.h"

#include "core/ao_vivo.h"
#include "core/api_client.h"
#include "core/rede.h"
#include "core/tarefa.h"
#include "models/alerta.h"
#include "models/usuario.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QTimer>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace portiva {

namespace {
// Values already saved on users' machines are found by these keys; renaming one loses its value.
const QString kBaseUrl = QStringLiteral("base_url");
const QString kTema = QStringLiteral("tema");
const QString kAoVivo = QStringLiteral("ao_vivo");
const QString kUsuario = QStringLiteral("usuario");

}  // namespace

QString nomeDoTema(ThemeMode m) {
    switch (m) {
        case ThemeMode::System:
            return QStringLiteral("system");
        case ThemeMode::Dark:
            return QStringLiteral("dark");
        case ThemeMode::Light:
            break;
    }
    return QStringLiteral("light");
}

// Fixed at build time by the macro; init uses it when no address has been stored.
QString resolveDefaultBaseUrl() {
    return QStringLiteral(PORTIVA_DEFAULT_BASE_URL);
}

AppController::AppController() : AppController(Opcoes{}) {}

// Without a given token store, SecureTokenStore is used. Settings, pool, client and poller are
// created later, on first use.
AppController::AppController(Opcoes opcoes, QObject* parent)
    : QObject(parent),
      tokens_(opcoes.tokens ? std::move(opcoes.tokens) : std::make_unique<SecureTokenStore>()),
      timeout_(opcoes.timeout),
      intervaloAoVivo_(opcoes.intervaloAoVivo),
      defaultBaseUrl_(resolveDefaultBaseUrl()) {}

AppController::~AppController() = default;

QSettings& AppController::prefs() {
    if (!prefs_) prefs_ = std::make_unique<QSettings>(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA"));
    return *prefs_;
}

ApiClient AppController::buildApi() const {
    // The callback may run after the controller is gone, as a request can outlive it; the QPointer
    // is null then. The cast is needed because this method is const and sessionExpired is not.
    QPointer<AppController> self(const_cast<AppController*>(this));
    return ApiClient(
        baseUrl_, token_,
        [self] {
            if (self) self->sessionExpired();
        },
        conexoes(), timeout_);
}

// One connection pool for the session's requests (the network module is loaded
// with the first of them).
std::shared_ptr<rede::Conexoes> AppController::conexoes() const {
    // The controller owns the pool; its clients hold it weakly, so they cannot start requests once
    // it is destroyed.
    if (!conexoes_) conexoes_ = rede::novasConexoes();
    return conexoes_;
}

ApiClient AppController::api() {
    if (!api_) api_ = buildApi();
    return *api_;
}

AoVivo& AppController::aoVivo() {
    if (!aoVivo_) {
        QPointer<AppController> self(this);
        // The poller asks for the client at each request, so it follows every replacement of api_.
        // Its parent is this controller, which deletes it.
        aoVivo_ = new AoVivo([self] { return self ? self->api() : ApiClient(QString()); }, intervaloAoVivo_, this);
    }
    return *aoVivo_;
}

// Matches against nomeDoTema, so reading and writing share one set of names. An empty or unknown
// name, as on a first start, gives Light.
ThemeMode AppController::themeFromName(const QString& nome) {
    for (ThemeMode m : {ThemeMode::System, ThemeMode::Light, ThemeMode::Dark})
        if (nomeDoTema(m) == nome) return m;
    return ThemeMode::Light;
}

// The stored record matters beyond its contents: init reads the token only when this key exists.
void AppController::saveUser(const Usuario& u) {
    usuario_ = u;
    prefs().setValue(kUsuario, toQ(u.toJson().dump()));
    prefs().sync();
}

// Takes a mask of Mudanca values, emits each matching signal, then changed() once, however many
// bits are set.
void AppController::notificar(unsigned m) {
    if (m & Sessao) Q_EMIT sessaoMudou();
    if (m & UsuarioM) Q_EMIT usuarioMudou();
    if (m & Tema) Q_EMIT temaMudou();
    if (m & AoVivoM) Q_EMIT aoVivoMudou();
    if (m & Alertas) Q_EMIT alertasMudaram();
    if (m & Servidor) Q_EMIT servidorMudou();
    Q_EMIT changed();
}

void AppController::sessionExpired() {
    if (!token_) return;
    // After the failing request has raised its error.
    QTimer::singleShot(0, this, [this] {
        // Several requests may fail with 401 before the first timer fires. The first sign-out
        // clears token_ at once, so the remaining timers find none and do nothing.
        if (token_) semAguardar(encerrarSessao(true), "sessão: encerrarSessao");
    });
}

QCoro::Task<> AppController::init() {
    QPointer<AppController> self(this);
    QSettings& p = prefs();
    baseUrl_ = p.contains(kBaseUrl) ? p.value(kBaseUrl).toString() : defaultBaseUrl_;
    themeMode_ = themeFromName(p.value(kTema).toString());
    aoVivoAtivo_ = p.value(kAoVivo, true).toBool();

    // Without a stored user the gate shows the login screen whatever the secret
    // store holds, and nothing is sent with that token; skipping the read spares
    // the first start the secret service's start-up (libraries and a D-Bus round trip).
    std::optional<QString> token;
    if (p.contains(kUsuario)) {
        try {
            token = co_await tokens_->read();
        } catch (...) {
            // A token store that cannot be read counts as holding no token, so the app starts
            // signed out instead of failing.
            token.reset();
        }
        if (!self) co_return;
    }
    token_ = token;

    if (token_ && prefs().contains(kUsuario)) {
        try {
            const Json j = Json::parse(prefs().value(kUsuario).toString().toStdString());
            if (j.is_object()) usuario_ = Usuario::fromJson(j);
        } catch (...) {
            usuario_.reset();
        }
    }
    api_ = buildApi();
    // Set before the signals so that their listeners already see ready() as true. The restored
    // user is shown without waiting for the "/me" request below.
    ready_ = true;
    notificar(Sessao | UsuarioM | Tema | AoVivoM | Alertas | Servidor);

    if (!isLoggedIn()) co_return;
    try {
        const Json r = co_await api().get(QStringLiteral("/me"));
        if (!self) co_return;
        const Json& u = leitores::membro(r, "usuario");
        // The session may have ended during the wait; without the second check, saveUser would
        // bring back the record of a signed-out user.
        if (u.is_object() && isLoggedIn()) {
            saveUser(Usuario::fromJson(u));
            notificar(UsuarioM);
        }
    } catch (...) {
        // The restored record stays.
    }
}

QCoro::Task<> AppController::login(QString email, QString senha, QString servidor) {
    QPointer<AppController> self(this);
    saiuPorExpiracao_ = false;
    if (!servidor.trimmed().isEmpty()) co_await setBaseUrl(servidor);

    // Has neither token nor callback, so a 401 for a wrong password is just an ApiException and
    // never ends a session.
    const ApiClient entrada(baseUrl_, std::nullopt, {}, conexoes(), timeout_);
    Json corpo = Json::object();
    corpo["email"] = toStd(email.trimmed());
    corpo["senha"] = toStd(senha);
    const Json r = co_await entrada.post(QStringLiteral("/login"), corpo);
    if (!self) co_return;

    const Json& token = leitores::membro(r, "token");
    if (!token.is_string()) throw DecodingError("resposta de login sem \"token\"");
    token_ = toQ(token.get<std::string>());
    co_await tokens_->save(*token_);
    if (!self) co_return;

    const Json& u = leitores::membro(r, "usuario");
    if (!u.is_object()) throw DecodingError("resposta de login sem \"usuario\"");
    saveUser(Usuario::fromJson(u));
    // The previous client was built without the new token.
    api_ = buildApi();
    notificar(Sessao | UsuarioM);
}

QCoro::Task<> AppController::logout() {
    return encerrarSessao(false);
}

QCoro::Task<> AppController::encerrarSessao(bool expirou) {
    QPointer<AppController> self(this);
    saiuPorExpiracao_ = expirou;
    // Memory is cleared before the wait, so isLoggedIn() is false at once, while the signals come
    // only after the stored token and user are removed.
    token_.reset();
    usuario_.reset();
    alertas_.clear();
    // Drops the answer of a poll still under way and, given false, does not resume polling.
    aoVivo().reiniciar(false);
    api_ = buildApi();
    co_await tokens_->clear();
    if (!self) co_return;
    prefs().remove(kUsuario);
    prefs().sync();
    notificar(Sessao | UsuarioM | Alertas);
}

QCoro::Task<> AppController::setBaseUrl(QString url) {
    const QString n = ApiClient::normalizeBaseUrl(url);
    // A blank or unchanged address returns here, so signing in again to the same server does not
    // restart the poller.
    if (n.isEmpty() || n == baseUrl_) co_return;
    baseUrl_ = n;
    prefs().setValue(kBaseUrl, n);
    prefs().sync();
    api_ = buildApi();
    // The poller's baseline came from the old server; it is discarded, and polling resumes if it
    // was wanted.
    aoVivo().reiniciar();
    notificar(Servidor);
}

QCoro::Task<> AppController::setThemeMode(ThemeMode mode) {
    themeMode_ = mode;
    prefs().setValue(kTema, nomeDoTema(mode));
    prefs().sync();
    notificar(Tema);
    // Nothing is awaited; this only makes the function a coroutine. QCoro starts tasks at once, so
    // the change is complete when the call returns.
    co_return;
}

QCoro::Task<> AppController::setAoVivoAtivo(bool valor) {
    aoVivoAtivo_ = valor;
    prefs().setValue(kAoVivo, valor);
    prefs().sync();
    notificar(AoVivoM);
    co_return;
}

QCoro::Task<> AppController::atualizarUsuario(Usuario usuario) {
    saveUser(usuario);
    notificar(UsuarioM);
    co_return;
}

void AppController::setAlertas(std::vector<Alerta> lista) {
    alertas_ = std::move(lista);
    notificar(Alertas);
}

// Returns the list held after the attempt: the previous one when signed out or when the request
// fails with an ApiException. Other exceptions reach the awaiter.
QCoro::Task<std::vector<Alerta>> AppController::atualizarAlertas() {
    // QCoro 0.8 moves from a co_returned lvalue: hand out copies.
    if (!isLoggedIn()) co_return std::vector<Alerta>(alertas_);
    QPointer<AppController> self(this);
    try {
        const Json r = co_await api().get(QStringLiteral("/notificacoes"));
        // With the controller gone, alertas_ can no longer be read, so the result is empty.
        if (!self) co_return {};
        setAlertas(leitores::decodificarLista<Alerta>(r, "alertas"));
    } catch (const ApiException&) {
        // The list stays as it was.
    }
    if (!self) co_return {};
    co_return std::vector<Alerta>(alertas_);
}

}  // namespace portiva
