/*
 * Drives an AppController through start-up, sign-in, sign-out, preference changes and expired
 * sessions, with a scripted server at one end and an in-memory token store at the other. A typical
 * test seeds the preferences and the token, builds a controller with novo(), waits for its init(),
 * acts, and then compares the controller's state, the stored preferences and the requests the
 * server recorded. Seeding has to come before the controller's init(), which is where stored
 * values are read. The last two tests need no controller: they cover semAguardar() and the JSON
 * records.
 */
#include "core/ao_vivo.h"
#include "core/api_client.h"
#include "core/app_state.h"
#include "core/tarefa.h"
#include "fake_server.h"
#include "test_helpers.h"

#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTest>
#include <QCoroTimer>
#include <QTimer>
#include <nlohmann/json.hpp>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {
// Compact, with members in the order the controller writes them: loginEnviaEGuarda compares the
// stored preference with these exact bytes, so an added space or a moved member breaks it.
const QByteArray kUsuarioJson =
    R"({"id":3,"nome":"Ana Lima","email":"ana@tarvo.com","perfil":"admin","cargo":"RH","telefone":null,)"
    R"("matricula":"A1","foto":null,"empresa":{"id":1,"nome":"Tarvo","cnpj":null,"cidade":"Recife",)"
    R"("estado":"PE","horario_funcionamento":"07:00-17:00"}})";
}

// QtTest runs the private slots as tests in the order of declaration; a slot named X_data supplies
// the rows for X, which then runs once per row.
class TstAppState : public QObject {
    Q_OBJECT

    MemoryTokenStore* tokens_ = nullptr;

    // The controller takes ownership of the store, while tokens_ keeps a plain pointer so that a
    // test can plant or inspect the token afterwards. Each call points tokens_ at the newest
    // store, so it must not be used once that controller is gone.
    std::unique_ptr<AppController> novo() {
        auto store = std::make_unique<MemoryTokenStore>();
        // Has to be read before the move below, which leaves store null.
        tokens_ = store.get();
        AppController::Opcoes o;
        o.tokens = std::move(store);
        o.timeout = 2s;
        // Short enough for a poll to happen well within the five seconds that QTRY_VERIFY waits by
        // default.
        o.intervaloAoVivo = 50ms;
        return std::make_unique<AppController>(std::move(o));
    }
    // Each call opens a new QSettings on the same names. Objects with equal names in one process
    // see each other's changes at once, so a value set through a temporary is there for the next
    // reader.
    static QSettings prefs() { return QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")); }

    // A controller signed in against `s` through the real sign-in.
    std::unique_ptr<AppController> entrar(FakeServer& s) {
        // The shared user text is spliced in as the value of "usuario"; the reply must be
        // registered before login() sends its request.
        s.responderJson("POST", "/api/login", 200, R"({"token":"tk-9","usuario":)" + kUsuarioJson + "}");
        auto app = novo();
        aguardar(app->init());
        aguardar(app->login(QStringLiteral("ana@tarvo.com"), QStringLiteral("x"), s.baseUrl()));
        return app;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each test and each data row, so what one case stores cannot reach the next.
    void init() { prefs().clear(); }

    void primeiraExecucao() {
        auto app = novo();
        // Attached before init() so that the single changed() of start-up is counted.
        QSignalSpy mudou(app.get(), &AppController::changed);
        QVERIFY(!app->ready());
        aguardar(app->init());
        QVERIFY(app->ready());
        QCOMPARE(mudou.count(), 1);
        // Comparing with the resolver keeps the test independent of which default applies; the
        // next check only demands that it be https.
        QCOMPARE(app->baseUrl(), resolveDefaultBaseUrl());
        QVERIFY(app->baseUrl().startsWith(QStringLiteral("https://")));
        QCOMPARE(app->themeMode(), ThemeMode::Light);
        QVERIFY(app->aoVivoAtivo());
        QVERIFY(!app->isLoggedIn());
    }

    // The match is exact and case-sensitive: "Dark" and the unknown "roxo" both end as Light, the
    // same theme as with nothing stored.
    void temaArmazenado_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("esperado");
        QTest::newRow("dark") << "dark" << int(ThemeMode::Dark);
        QTest::newRow("system") << "system" << int(ThemeMode::System);
        QTest::newRow("Dark") << "Dark" << int(ThemeMode::Light);
        QTest::newRow("desconhecido") << "roxo" << int(ThemeMode::Light);
    }
    void temaArmazenado() {
        QFETCH(QString, guardado);
        QFETCH(int, esperado);
        prefs().setValue("tema", guardado);
        // The live setting and the address both differ from the first-run defaults, so a value
        // that init() failed to read would show here.
        prefs().setValue("ao_vivo", false);
        prefs().setValue("base_url", "http://guardado.local");
        auto app = novo();
        aguardar(app->init());
        QCOMPARE(int(app->themeMode()), esperado);
        QVERIFY(!app->aoVivoAtivo());
        QCOMPARE(app->baseUrl(), QStringLiteral("http://guardado.local"));
    }

    // A token alone is no session: without a stored user the controller stays signed out and does
    // not ask the server who the token belongs to.
    void tokenSemUsuarioNaoEntraNemPergunta() {
        FakeServer s;
        prefs().setValue("base_url", s.baseUrl());
        auto app = novo();
        tokens_->valor = QStringLiteral("tk");
        aguardar(app->init());
        QVERIFY(!app->isLoggedIn());
        // An absent request gives nothing to wait for, so a fixed pause lets a stray one arrive
        // before the list is checked.
        QTest::qWait(50);
        QVERIFY(s.requisicoes().isEmpty());
    }

    // Three depths of damage: text that does not parse, JSON that is not an object, and an object
    // whose "cargo" is a number instead of text.
    void usuarioGuardadoDanificado_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("nao json") << "{";
        QTest::newRow("array") << "[]";
        QTest::newRow("tipo errado") << R"({"id":1,"cargo":3})";
    }
    // An unreadable user counts as no user. init() must still finish with ready() true, and the
    // planted token must not sign anyone in.
    void usuarioGuardadoDanificado() {
        QFETCH(QString, texto);
        prefs().setValue("usuario", texto);
        auto app = novo();
        tokens_->valor = QStringLiteral("tk");
        aguardar(app->init());
        QVERIFY(app->ready());
        QVERIFY(!app->isLoggedIn());
    }

    // The stored user is Ana Lima and the server answers Ana Souza, so finding Souza in both the
    // controller and the preferences shows that the reply was applied and saved.
    void sessaoRestauradaAtualizaUsuario() {
        FakeServer s;
        s.responderJson("GET", "/api/me", 200, R"({"usuario":{"id":3,"nome":"Ana Souza"}})");
        prefs().setValue("base_url", s.baseUrl());
        prefs().setValue("usuario", QString::fromUtf8(kUsuarioJson));
        auto app = novo();
        tokens_->valor = QStringLiteral("tk");
        aguardar(app->init());
        QVERIFY(app->isLoggedIn());
        // Read without a further wait: the refreshed user has to be in place once init() has
        // completed.
        QCOMPARE(app->usuario()->nome, QStringLiteral("Ana Souza"));
        QCOMPARE(s.requisicoes().at(0).cabecalho("Authorization"), QByteArray("Bearer tk"));
        QVERIFY(prefs().value("usuario").toString().contains("Ana Souza"));
    }

    void sessaoExpiradaNoInicioVoltaAoLogin() {
        FakeServer s;
        s.responderJson("GET", "/api/me", 401, R"({"mensagem":"Sessão expirada."})");
        prefs().setValue("base_url", s.baseUrl());
        prefs().setValue("usuario", QString::fromUtf8(kUsuarioJson));
        auto app = novo();
        tokens_->valor = QStringLiteral("tk");
        aguardar(app->init());
        // Polled because the session may end after init() has completed. The two checks below do
        // not wait, so the token and the stored user must already be gone when isLoggedIn() turns
        // false.
        QTRY_VERIFY(!app->isLoggedIn());
        QVERIFY(!tokens_->valor);
        QVERIFY(!prefs().contains("usuario"));
    }

    void loginEnviaEGuarda() {
        FakeServer s;
        auto app = novo();
        aguardar(app->init());
        s.responderJson("POST", "/api/login", 200, R"({"token":"tk-9","usuario":)" + kUsuarioJson + "}");
        QSignalSpy mudou(app.get(), &AppController::changed);
        // The e-mail loses its outer blanks, the password goes out exactly as typed, and the
        // address loses both the trailing space and the slash.
        aguardar(app->login(QStringLiteral("  ana@tarvo.com \t"), QStringLiteral("  s3nha "), s.baseUrl() + "/ "));
        QCOMPARE(app->baseUrl(), s.baseUrl());
        QCOMPARE(prefs().value("base_url").toString(), s.baseUrl());
        const auto req = s.requisicoesPara("/api/login").at(0);
        // Compared as raw bytes, so the member order, "email" before "senha", is part of the
        // check.
        QCOMPARE(req.corpo, QByteArray(R"({"email":"ana@tarvo.com","senha":"  s3nha "})"));
        QVERIFY(req.cabecalho("Authorization").isEmpty());
        QVERIFY(app->isLoggedIn());
        QCOMPARE(tokens_->valor, std::optional<QString>("tk-9"));
        // Stored compactly, members in table order, and read back equal.
        QCOMPARE(prefs().value("usuario").toString().toUtf8(), kUsuarioJson);
        QCOMPARE(Usuario::fromJson(Json::parse(kUsuarioJson.toStdString())), *app->usuario());
        QCOMPARE(app->api().token(), std::optional<QString>("tk-9"));
        QCOMPARE(mudou.count(), 2);  // the address change, then the end of the sign-in
    }

    // A server field of blanks is not an address. The stored one stays, and the sign-in succeeds
    // only because the request still reaches s.
    void loginComServidorEmBrancoMantemEndereco() {
        FakeServer s;
        prefs().setValue("base_url", s.baseUrl());
        auto app = novo();
        aguardar(app->init());
        s.responderJson("POST", "/api/login", 200, R"({"token":"t","usuario":{"id":1}})");
        aguardar(app->login(QStringLiteral("a@b.c"), QStringLiteral("x"), QStringLiteral("   ")));
        QCOMPARE(app->baseUrl(), s.baseUrl());
        QVERIFY(app->isLoggedIn());
    }

    // With "api" true the server refused and its message must come through. The false rows are 200
    // replies without a text token or without a user; they raise DecodingError, so their
    // "mensagem" is unused.
    void loginFalho_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("api");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("401 do login") << 401 << QByteArray(R"({"mensagem":"E-mail ou senha inválidos."})") << true
                                      << "E-mail ou senha inválidos.";
        QTest::newRow("sem token") << 200 << QByteArray(R"({"usuario":{"id":1}})") << false << "";
        QTest::newRow("token numero") << 200 << QByteArray(R"({"token":5,"usuario":{"id":1}})") << false << "";
        QTest::newRow("sem usuario") << 200 << QByteArray(R"({"token":"t"})") << false << "";
    }
    void loginFalho() {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, api);
        QFETCH(QString, mensagem);
        FakeServer s;
        s.responderJson("POST", "/api/login", status, corpo);
        auto app = novo();
        aguardar(app->init());
        if (api) {
            auto erro = falhaDe<ApiException>(app->login("a@b.c", "x", s.baseUrl()));
            QVERIFY(erro);
            QCOMPARE(erro->mensagem, mensagem);
        } else {
            QVERIFY(falhaDe<DecodingError>(app->login("a@b.c", "x", s.baseUrl())));
        }
        // Leaves time for late work that might wrongly open a session.
        QTest::qWait(20);
        QVERIFY(!app->isLoggedIn());
    }

    void logoutMantemPreferencias() {
        FakeServer s;
        auto app = entrar(s);
        aguardar(app->setThemeMode(ThemeMode::Dark));
        aguardar(app->setAoVivoAtivo(false));
        // One blank alert, so that the empty list after logout() proves it was cleared.
        app->setAlertas({Alerta{}});
        // Created after the set-up calls, so it counts logout() alone: session, user and alerts go
        // with one changed().
        QSignalSpy mudou(app.get(), &AppController::changed);
        aguardar(app->logout());
        QCOMPARE(mudou.count(), 1);
        QVERIFY(!app->isLoggedIn());
        QVERIFY(app->alertas().empty());
        QVERIFY(!tokens_->valor);
        QVERIFY(!app->api().token());
        QVERIFY(!prefs().contains("usuario"));
        QCOMPARE(prefs().value("tema").toString(), QStringLiteral("dark"));
        QCOMPARE(prefs().value("ao_vivo").toBool(), false);
        QCOMPARE(prefs().value("base_url").toString(), s.baseUrl());
    }

    // With the store failing from before init(), start-up, sign-in and sign-out must all still
    // complete without an exception.
    void cofreQuebradoNaoImpedeNada() {
        FakeServer s;
        s.responderJson("POST", "/api/login", 200, R"({"token":"t","usuario":{"id":1}})");
        auto app = novo();
        tokens_->falhar = true;
        aguardar(app->init());
        QVERIFY(app->ready());
        aguardar(app->login("a@b.c", "x", s.baseUrl()));
        QVERIFY(app->isLoggedIn());  // this run only
        aguardar(app->logout());
        QVERIFY(!app->isLoggedIn());
    }

    void setBaseUrlSoMudaQuandoDiferente() {
        FakeServer s;
        prefs().setValue("base_url", s.baseUrl());
        auto app = novo();
        aguardar(app->init());
        QSignalSpy mudou(app.get(), &AppController::changed);
        aguardar(app->setBaseUrl(s.baseUrl() + "/"));
        aguardar(app->setBaseUrl(QStringLiteral("   ")));
        QCOMPARE(mudou.count(), 0);
        aguardar(app->setBaseUrl(QStringLiteral("servidor.local")));
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(app->baseUrl(), QStringLiteral("https://servidor.local"));
        QCOMPARE(app->api().baseUrl(), QStringLiteral("https://servidor.local"));
    }

    void qualquer401EncerraSessaoDepois() {
        FakeServer s;
        auto app = entrar(s);
        s.responderJson("GET", "/api/painel", 401, R"({"mensagem":"Sessão expirada."})");
        // Called directly on the client, to show that a 401 ends the session whoever made the
        // request. The caller still receives the exception; the sign-out may follow later, hence
        // the polling below.
        auto erro = falhaDe<ApiException>(app->api().get(QStringLiteral("/painel")));
        QVERIFY(erro);
        QCOMPARE(erro->status, std::optional<int>(401));
        QTRY_VERIFY(!app->isLoggedIn());
        QVERIFY(!tokens_->valor);
    }

    // The first server's 404 makes the poller unavailable. Changing the address must clear that at
    // once, and polling must then reach the second server, until logout() stops it.
    void trocaDeServidorReiniciaOPoller() {
        FakeServer s;
        s.responderJson("GET", "/api/aovivo", 404, R"({"mensagem":"Rota não encontrada."})");
        auto app = entrar(s);
        app->aoVivo().retomar();
        QTRY_VERIFY(!app->aoVivo().disponivel());
        FakeServer outro;
        outro.responderJson("GET", "/api/aovivo", 200, R"({"assinatura":"a","ultimoLog":1})");
        aguardar(app->setBaseUrl(outro.baseUrl()));
        QVERIFY(app->aoVivo().disponivel());
        app->aoVivo().retomar();
        QTRY_VERIFY(!outro.requisicoesPara("/api/aovivo").isEmpty());
        aguardar(app->logout());
        QVERIFY(!app->aoVivo().rodando());
    }

    void atualizarAlertas() {
        FakeServer s;
        auto app = novo();
        aguardar(app->init());
        QVERIFY(aguardar(app->atualizarAlertas()).empty());  // signed out: nothing asked
        QVERIFY(s.requisicoes().isEmpty());

        // Replaces the signed-out controller; tokens_ now belongs to the new one.
        app = entrar(s);
        // Of the three entries the bare 3 is dropped, leaving two; the second has no "tipo" and
        // becomes "info".
        s.responderJson("GET", "/api/notificacoes", 200,
                        R"({"alertas":[{"tipo":"aviso","titulo":"Fila","link":"/relatorios"},3,{"titulo":"B"}]})");
        auto lista = aguardar(app->atualizarAlertas());
        QCOMPARE(lista.size(), size_t(2));
        QCOMPARE(lista[0].tipo, QStringLiteral("aviso"));
        QCOMPARE(lista[0].link, std::optional<QString>("/relatorios"));
        QCOMPARE(lista[1].tipo, QStringLiteral("info"));
        QCOMPARE(app->alertas().size(), size_t(2));
        // A failed refresh does not throw: it returns the two alerts already held.
        s.responderJson("GET", "/api/notificacoes", 500, R"({"mensagem":"x"})");
        QCOMPARE(aguardar(app->atualizarAlertas()).size(), size_t(2));
    }

    // Each change reaches the subscribers of its own signal and no others
    // (changed() carries every one of them).
    void sinaisPorMudanca() {
        FakeServer s;
        auto app = novo();
        aguardar(app->init());
        // The order of this table is also the order of the names in the text that emitidos()
        // returns.
        const std::pair<const char*, void (AppController::*)()> sinais[] = {
            {"sessao", &AppController::sessaoMudou},     {"usuario", &AppController::usuarioMudou},
            {"tema", &AppController::temaMudou},         {"aoVivo", &AppController::aoVivoMudou},
            {"alertas", &AppController::alertasMudaram}, {"servidor", &AppController::servidorMudou},
        };
        std::vector<std::unique_ptr<QSignalSpy>> espioes;
        for (const auto& [nome, sinal] : sinais) espioes.push_back(std::make_unique<QSignalSpy>(app.get(), sinal));
        QSignalSpy mudou(app.get(), &AppController::changed);
        // Names the signals seen since the last call and then clears all the spies, mudou
        // included, so its count has to be read first.
        auto emitidos = [&] {
            QStringList r;
            for (size_t i = 0; i < espioes.size(); ++i)
                if (espioes[i]->count()) r << QString::fromLatin1(sinais[i].first);
            for (auto& e : espioes) e->clear();
            mudou.clear();
            return r.join(u' ');
        };
        aguardar(app->setThemeMode(ThemeMode::Dark));
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(emitidos(), QStringLiteral("tema"));
        aguardar(app->setAoVivoAtivo(false));
        QCOMPARE(emitidos(), QStringLiteral("aoVivo"));
        // Emits although the controller held no alerts before: the setter does not compare lists.
        app->setAlertas({});
        QCOMPARE(emitidos(), QStringLiteral("alertas"));
        s.responderJson("POST", "/api/login", 200, R"({"token":"tk-9","usuario":)" + kUsuarioJson + "}");
        aguardar(app->login(QStringLiteral("ana@tarvo.com"), QStringLiteral("x"), s.baseUrl()));
        QCOMPARE(emitidos(), QStringLiteral("sessao usuario servidor"));
        // Writing back the same user still counts as a change.
        aguardar(app->atualizarUsuario(*app->usuario()));
        QCOMPARE(emitidos(), QStringLiteral("usuario"));
        // Theme, live setting and address outlive the session, so their signals stay silent.
        aguardar(app->logout());
        QCOMPARE(emitidos(), QStringLiteral("sessao usuario alertas"));
    }

    // What escapes a task nobody awaits is logged with its place, before and
    // after its first suspension.
    void tarefaSoltaRegistraExcecao() {
        // Static, so the coroutine below can use it without a capture.
        static bool retomou = false;
        // The co_return is never reached, but it makes the lambda a coroutine. Without it the
        // exception would leave the call itself instead of being kept in the task.
        auto falhaJa = []() -> QCoro::Task<> {
            throw std::runtime_error("de imediato");
            co_return;
        };
        // Waiting on the timer suspends the task, so this exception is thrown from the event loop,
        // after semAguardar() has returned.
        auto falhaDepois = []() -> QCoro::Task<> {
            QTimer t;
            t.setSingleShot(true);
            t.start(1);
            co_await t;
            retomou = true;
            throw std::runtime_error("depois de esperar");
        };
        // Must be registered before the message is logged; QtTest fails the test if an expected
        // message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^teste: já: .*de imediato")));
        semAguardar(falhaJa(), "teste: já");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^teste: depois: .*depois de esperar")));
        semAguardar(falhaDepois(), "teste: depois");
        QTRY_VERIFY(retomou);
        // The flag is set just before the throw, so this lets any remaining handling run before
        // the test ends.
        QCoreApplication::processEvents();
    }

    void registros() {
        // The id arrives as text and is read as the number 7; a null "empresa" is accepted,
        // whereas the list further down is an error.
        const Json j = Json::parse(R"({"id":"7","nome":"Bia","perfil":"gestor","empresa":null})");
        const Usuario u = Usuario::fromJson(j);
        QCOMPARE(u.id, qint64(7));
        QCOMPARE(u.perfilRotulo(), QStringLiteral("Gestor"));
        QCOMPARE(Usuario::fromJson(u.toJson()), u);
        QCOMPARE(Usuario{}.perfilRotulo(), QString());
        QVERIFY_THROWS_EXCEPTION(DecodingError, Usuario::fromJson(Json::parse(R"({"empresa":[]})")));
        QVERIFY_THROWS_EXCEPTION(DecodingError, Alerta::fromJson(Json::parse(R"({"rotulo":1})")));
        QCOMPARE(Alerta::fromJson(Json::parse(R"({"rotulo":"x","tipo":null})")).tipo, QStringLiteral("info"));
    }
};

// Supplies a main() with a QCoreApplication, whose event loop the timers and requests need. The
// .moc must be included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstAppState)
#include "tst_app_state.moc"
