/*
 * Drives the sign-in page with simulated clicks and keys, then checks what the user sees, what
 * reaches the server and which page the root moves to. Server, controller and root window are
 * rebuilt for each test, and the persistent settings are cleared, so one test's sign-in or address
 * does not leak into the next. The helpers find widgets by object name on the root's current page,
 * so they work only while that page is the login screen. Tests that need a given reply register it
 * before the click that sends the request, then poll until the page stops loading or the root
 * changes page.
 */
#include "widgets/acessibilidade.h"
#include "widgets/botao_enviar.h"
// The login screen inside the real root, against a loopback server.
#include "core/app_state.h"
#include "entry/portiva_app.h"
#include "fake_server.h"
#include "screens/login/entrada.h"
#include "screens/login/login_screen.h"
#include "shell/app_shell.h"
#include "test_helpers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <nlohmann/json.hpp>

#include <memory>

using namespace portiva;
using namespace portiva::testes;

namespace {

// The token in this reply is the value sucessoTrocaParaOShellENovaTelaAoSair() expects from
// app_->token(), so the two must change together.
const QByteArray kSucesso =
    R"({"sucesso":true,"token":"tok-1","usuario":{"id":7,"nome":"Ana Lima","email":"ana@tarvo.com","perfil":"admin"}})";

// A body that is not valid JSON makes parse() throw, so a malformed request cannot pass as an
// empty object.
Json corpoJson(const RequisicaoCrua& r) {
    return Json::parse(r.corpo.toStdString());
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot it
// is named after then runs once per row, with init() and cleanup() around every row.
class TstLoginScreen : public QObject {
    Q_OBJECT

private:
    // The order matters: members are destroyed from last to first, so the root goes before the
    // controller it refers to, and the controller before the server it talks to.
    std::unique_ptr<FakeServer> srv_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<PortivaApp> raiz_;

    // Looked up afresh on each call because the root swaps pages. The cast gives null when another
    // page, such as the shell, is current, and the lookups below need a non-null result.
    LoginScreen* tela() const { return qobject_cast<LoginScreen*>(raiz_->paginaAtual()); }
    QLineEdit* campo(const char* nome) const { return tela()->findChild<QLineEdit*>(QLatin1String(nome)); }
    QLabel* rotulo(const char* nome) const { return tela()->findChild<QLabel*>(QLatin1String(nome)); }
    QAbstractButton* botao(const char* nome) const { return tela()->findChild<QAbstractButton*>(QLatin1String(nome)); }
    // An error label is named after its field plus "-erro", so "campo-email" leads to
    // "campo-email-erro". A hidden label reads as an empty string even if it still holds text, so
    // comparing with "" means that no message is on screen.
    QString erroDo(const char* nomeCampo) const {
        QLabel* l = rotulo((QByteArray(nomeCampo) + "-erro").constData());
        return l && l->isVisible() ? l->text() : QString();
    }
    // setText() replaces the whole content, so this can be called again in one test without
    // clearing the fields first.
    void preencher(const QString& email, const QString& senha) {
        campo("campo-email")->setText(email);
        campo("campo-senha")->setText(senha);
    }

private Q_SLOTS:
    void init() {
        // These settings outlive the process, so values left by an earlier test or run are wiped
        // before anything reads them.
        QSettings("Tarvo", "PORTIVA").clear();
        srv_ = std::make_unique<FakeServer>();
        // Stored after the clear and before the controller exists, so the controller starts out
        // pointing at the loopback server. secaoServidor() checks that the address field shows
        // this value.
        QSettings("Tarvo", "PORTIVA").setValue("base_url", srv_->baseUrl());
        AppController::Opcoes op;
        // A new store for each test holds no token from an earlier sign-in, which is what lets
        // startup end on the login page below.
        op.tokens = std::make_unique<MemoryTokenStore>();
        // Three seconds is less than the five that the QTRY macros wait by default.
        op.timeout = std::chrono::milliseconds(3000);
        app_ = std::make_unique<AppController>(std::move(op));
        raiz_ = std::make_unique<PortivaApp>(*app_);
        raiz_->resize(1280, 720);
        raiz_->show();
        // The visibility checks and simulated clicks need a window that is really shown:
        // isVisible() is false for any child of a hidden window.
        QVERIFY(QTest::qWaitForWindowExposed(raiz_.get()));
        QCOMPARE(raiz_->pagina(), PortivaApp::Pagina::Splash);
        // The splash page stays until the controller's startup has finished; only then does the
        // root choose the login page, so the helpers cannot be used before this point.
        aguardar(app_->init());
        QCOMPARE(raiz_->pagina(), PortivaApp::Pagina::Login);
        QVERIFY(tela());
    }
    // Goes from user to used: the root holds a reference to the controller, and the controller is
    // a client of the server. Qt Test also calls this after a failed test, so the next init()
    // starts from empty pointers.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // Each row holds the two inputs and the two expected messages, where "" means that the field
    // must show none.
    void validacao_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("erroEmail");
        QTest::addColumn<QString>("erroSenha");
        QTest::newRow("ambos vazios") << ""
                                      << ""
                                      << "Informe seu e-mail"
                                      << "Informe sua senha";
        // Blanks alone count as empty, so the message asks for an e-mail instead of calling it
        // invalid. The "x" in this and the following rows satisfies the password rule, leaving the
        // e-mail as the sole reason to stop.
        QTest::newRow("só brancos no e-mail") << "   "
                                              << "x"
                                              << "Informe seu e-mail"
                                              << "";
        QTest::newRow("sem ponto após @") << "ana@tarvo"
                                          << "x"
                                          << "Informe um e-mail válido"
                                          << "";
        QTest::newRow("branco no meio") << "an a@tarvo.com"
                                        << "x"
                                        << "Informe um e-mail válido"
                                        << "";
        QTest::newRow("dois @") << "ana@b@tarvo.com"
                                << "x"
                                << "Informe um e-mail válido"
                                << "";
        // A dot after the @ is not enough; something has to follow it.
        QTest::newRow("ponto no fim") << "ana@tarvo."
                                      << "x"
                                      << "Informe um e-mail válido"
                                      << "";
    }
    void validacao() {
        QFETCH(QString, email);
        QFETCH(QString, senha);
        QFETCH(QString, erroEmail);
        QFETCH(QString, erroSenha);
        preencher(email, senha);
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QCOMPARE(erroDo("campo-email"), erroEmail);
        QCOMPARE(erroDo("campo-senha"), erroSenha);
        // Checked straight after the click: the rules run inside the click handler, and a refused
        // submit never enters the loading state.
        QVERIFY(!tela()->carregando());
        // Gives a request sent by mistake time to arrive. Without the wait the list would be empty
        // simply because nothing had been delivered yet.
        QTest::qWait(50);
        QVERIFY(srv_->requisicoes().isEmpty());
    }

    void validaSoAoEnviar() {
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QCOMPARE(erroDo("campo-email"), QString("Informe seu e-mail"));
        // Typing does not re-validate; the message stays until the next submit.
        QTest::keyClicks(campo("campo-email"), "ana@tarvo.com");
        QCOMPARE(erroDo("campo-email"), QString("Informe seu e-mail"));
        QTest::keyClicks(campo("campo-senha"), "x");
        srv_->responderJson("POST", "/api/login", 200, kSucesso);
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        // No wait is needed: the submit itself removes the old message, before any answer comes
        // back.
        QCOMPARE(erroDo("campo-email"), QString());
    }

    // The e-mail loses its leading spaces and trailing tab before it is sent. The password is sent
    // as typed, and three spaces count as a filled password, since blanks may be part of one.
    void enviaEmailAparadoESenhaIntacta() {
        preencher("  ana@tarvo.com\t", "   ");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QVERIFY(erroDo("campo-email").isEmpty());
        QVERIFY(erroDo("campo-senha").isEmpty());
        // The click returns before the request has reached the server, so this polls for it. It
        // must come before the first() below, which needs a non-empty list.
        QTRY_COMPARE(srv_->requisicoesPara("/api/login").size(), 1);
        const Json corpo = corpoJson(srv_->requisicoesPara("/api/login").first());
        QCOMPARE(corpo["email"].get<std::string>(), "ana@tarvo.com");
        QCOMPARE(corpo["senha"].get<std::string>(), "   ");
    }

    void secaoServidor() {
        QAbstractButton* alternar = botao("btn-servidor");
        QCOMPARE(alternar->text(), QString("Servidor"));
        QLineEdit* servidor = campo("campo-servidor");
        QVERIFY(!servidor->isVisible());
        QCOMPARE(servidor->text(), srv_->baseUrl());  // the current address, set once
        // The hint shows the default address while the text shows the current one. The lookup
        // returns a QLineEdit, and the unchecked cast relies on this field having been created as
        // an Entrada.
        QCOMPARE(static_cast<login::Entrada*>(servidor)->dica(), app_->defaultBaseUrl());
        QTest::mouseClick(alternar, Qt::LeftButton);
        QCOMPARE(alternar->text(), QString("Ocultar servidor"));
        QVERIFY(servidor->isVisible());

        // Shown and emptied: its own message, nothing sent.
        servidor->clear();
        preencher("ana@tarvo.com", "x");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QCOMPARE(erroDo("campo-servidor"), QString("Informe o endereço do servidor"));
        QTest::qWait(50);
        QVERIFY(srv_->requisicoes().isEmpty());

        // Collapsed again: the hidden blank field is not validated and the address stays.
        QTest::mouseClick(alternar, Qt::LeftButton);
        QCOMPARE(alternar->text(), QString("Servidor"));
        srv_->responderJson("POST", "/api/login", 200, kSucesso);
        // The e-mail and password are still filled in from the refused submit, so this click
        // passes the rules and sends exactly one request.
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QTRY_COMPARE(srv_->requisicoesPara("/api/login").size(), 1);
        QCOMPARE(app_->baseUrl(), srv_->baseUrl());
    }

    void avisoHttps_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("http") << "http://10.0.0.5" << true;
        QTest::newRow("HTTP maiúsculo") << "HTTP://10.0.0.5" << true;
        QTest::newRow("brancos antes") << "  Http://x.local" << true;
        QTest::newRow("https") << "https://x.local" << false;
        QTest::newRow("sem esquema") << "servidor.local" << false;
        QTest::newRow("http sem barras") << "http:x" << false;
    }
    void avisoHttps() {
        QFETCH(QString, endereco);
        QFETCH(bool, aviso);
        // The section has to be open, because a warning inside a collapsed section is never
        // visible and the rows expecting true would fail.
        QTest::mouseClick(botao("btn-servidor"), Qt::LeftButton);
        QLineEdit* servidor = campo("campo-servidor");
        // The field starts out holding the loopback address; without this the typed keys would be
        // added to it and every row would begin with the same scheme.
        servidor->clear();
        QTest::keyClicks(servidor, endereco);  // follows the text as it is typed
        QCOMPARE(tela()->findChild<QWidget*>("aviso-https")->isVisible(), aviso);
    }

    void bannerComMensagemDoServidor() {
        srv_->responderJson("POST", "/api/login", 401, R"({"sucesso":false,"mensagem":"E-mail ou senha inválidos."})");
        preencher("ana@tarvo.com", "errada");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        // The click has already put the page in its loading state, so this waits for the answer to
        // be handled instead of passing at once.
        QTRY_VERIFY(!tela()->carregando());
        QVERIFY(tela()->findChild<QWidget*>("erro-login")->isVisible());
        QCOMPARE(rotulo("erro-login-mensagem")->text(), QString("E-mail ou senha inválidos."));
        QVERIFY(!rotulo("erro-login-detalhe")->isVisible());
        // A refused sign-in is not a session expiry: still the login screen, fields kept.
        QTest::qWait(50);
        QCOMPARE(raiz_->pagina(), PortivaApp::Pagina::Login);
        QCOMPARE(campo("campo-email")->text(), QString("ana@tarvo.com"));

        // The next submit clears the banner first.
        srv_->responder("POST", "/api/login",
                        RespostaFalsa{RespostaFalsa::Modo::Normal, 200, kSucesso, "application/json", 300});
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        // Read right after the click with no wait between, so it is the submit that hides the
        // banner and not the answer to it.
        QVERIFY(!tela()->findChild<QWidget*>("erro-login")->isVisible());
    }

    void bannerDeFalhaDeConexaoComDetalhe() {
        // Listening without naming a port makes the system pick a free one. Closing the socket
        // then leaves a port number at which a connection is refused.
        QTcpServer fechado;
        QVERIFY(fechado.listen(QHostAddress::LocalHost));
        const QString endereco = QStringLiteral("http://127.0.0.1:%1").arg(fechado.serverPort());
        fechado.close();  // nothing listens there any more
        // Opened so that the server field takes part in the submit; secaoServidor() shows that a
        // collapsed one leaves the stored address alone.
        QTest::mouseClick(botao("btn-servidor"), Qt::LeftButton);
        campo("campo-servidor")->setText(endereco);
        preencher("ana@tarvo.com", "x");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QTRY_VERIFY(!tela()->carregando());
        QCOMPARE(rotulo("erro-login-mensagem")->text(), textos::kSemConexao);
        QLabel* detalhe = rotulo("erro-login-detalhe");
        QVERIFY(detalhe->isVisible());
        // Only the start and end of the detail are compared. The part between them is left open,
        // and on failure the whole text is printed.
        QVERIFY2(detalhe->text().startsWith("Detalhe técnico: "), qPrintable(detalhe->text()));
        QVERIFY2(detalhe->text().endsWith(" · servidor: " + endereco), qPrintable(detalhe->text()));
        // The changed address was stored before the request, and stays.
        QCOMPARE(app_->baseUrl(), endereco);
    }

    // A 200 reply that claims success but carries no token is still a failed sign-in. It gets the
    // fixed generic message, with no technical detail.
    void respostaSemTokenDaMensagemGenerica() {
        srv_->responderJson("POST", "/api/login", 200, R"({"sucesso":true,"usuario":{"id":1}})");
        preencher("ana@tarvo.com", "x");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QTRY_VERIFY(!tela()->carregando());
        QCOMPARE(rotulo("erro-login-mensagem")->text(), LoginScreen::kFalhaGenerica);
        QVERIFY(!rotulo("erro-login-detalhe")->isVisible());
    }

    void ocupadoBloqueiaCamposEEnter() {
        // The checks down to the second click need this answer to be still outstanding: once it
        // arrives, loading ends and the fields are enabled again.
        srv_->responder(
            "POST", "/api/login",
            RespostaFalsa{RespostaFalsa::Modo::Normal, 401, R"({"mensagem":"Não."})", "application/json", 400});
        preencher("ana@tarvo.com", "x");
        QLineEdit* senha = campo("campo-senha");
        senha->setFocus();
        QTest::keyClick(senha, Qt::Key_Return);  // Enter in the password submits
        QVERIFY(tela()->carregando());
        QVERIFY(!senha->isEnabled());
        QVERIFY(!campo("campo-email")->isEnabled());
        // The server field is locked as well, although its section is collapsed here.
        QVERIFY(!campo("campo-servidor")->isEnabled());
        auto* entrar = qobject_cast<BotaoEnviar*>(botao("btn-entrar"));
        QVERIFY(entrar->enviando());
        QVERIFY(!entrar->isEnabled());
        QVERIFY(!senha->hasFocus());  // the focus was taken away on submit
        // Both the key and the click go to disabled widgets. The count of one request, read after
        // loading has ended, shows that neither started a second submit.
        QTest::keyClick(senha, Qt::Key_Return);
        QTest::mouseClick(entrar, Qt::LeftButton);
        QTRY_VERIFY(!tela()->carregando());
        QCOMPARE(srv_->requisicoesPara("/api/login").size(), 1);
        QVERIFY(senha->isEnabled());
        QVERIFY(entrar->isEnabled());
        QVERIFY(!entrar->ocupado());
    }

    void olhoMostraEOcultaASenha() {
        QLineEdit* senha = campo("campo-senha");
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        QTest::mouseClick(botao("btn-mostrar-senha"), Qt::LeftButton);
        QCOMPARE(senha->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(botao("btn-mostrar-senha"), Qt::LeftButton);
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
    }

    void emailComFocoAoAbrir() {
        // The page's focus, kept for when the window becomes active.
        QCOMPARE(tela()->focusWidget(), campo("campo-email"));
    }

    void camposNomeadosPelosRotulos_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("dica");
        QTest::newRow("e-mail") << "campo-email"
                                << "E-mail"
                                << "Digite seu e-mail";
        QTest::newRow("senha") << "campo-senha"
                               << "Senha"
                               << "Digite sua senha";
        // The hint stays empty because Qt Test calls the _data slot before init(), when there is
        // no controller to ask for the default address. The test fills it in at run time.
        QTest::newRow("servidor") << "campo-servidor"
                                  << "Endereço do servidor (SystemTarvo)" << QString();
    }

    void camposNomeadosPelosRotulos() {
        QFETCH(QString, nome);
        QFETCH(QString, rotulo);
        QFETCH(QString, dica);
        if (dica.isEmpty()) dica = app_->defaultBaseUrl();  // the server field's hint
        // The server field is queried while its section is collapsed, so its accessible name and
        // description have to be set from the start and not on opening.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(campo(qPrintable(nome)));
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::EditableText);
        QCOMPARE(i->text(QAccessible::Name), rotulo);
        QCOMPARE(i->text(QAccessible::Description), dica);
    }

    void olhoAlcancadoPeloTeclado() {
        QLineEdit* senha = campo("campo-senha");
        QAbstractButton* olho = botao("btn-mostrar-senha");
        senha->setFocus(Qt::TabFocusReason);
        QTest::keyClick(senha, Qt::Key_Tab);
        // This is the application-wide focus, not just the page's own, so the test window must be
        // active for it to match.
        QCOMPARE(QApplication::focusWidget(), olho);
        // The name tells what pressing the button will do, not the present state, so it changes
        // with every toggle.
        QCOMPARE(olho->accessibleName(), QStringLiteral("Mostrar senha"));
        QTest::keyClick(olho, Qt::Key_Space);
        QCOMPARE(senha->echoMode(), QLineEdit::Normal);
        QCOMPARE(olho->accessibleName(), QStringLiteral("Ocultar senha"));
        // A click leaves the caret in the password.
        senha->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(olho, Qt::LeftButton);
        // The button can be reached with Tab but does not take focus from a click, so the user can
        // reveal the password and go on typing.
        QVERIFY(senha->hasFocus());
    }

    // Records where five widgets sit, then makes each kind of message appear and requires the same
    // positions. This holds only if room for the messages is kept while they are hidden.
    void formularioNaoSalta() {
        QTest::mouseClick(botao("btn-servidor"), Qt::LeftButton);
        QLineEdit* servidor = campo("campo-servidor");
        // An HTTPS address keeps the warning hidden while the reference positions are taken.
        servidor->setText(QStringLiteral("https://portiva.tarvo.com"));
        QList<QWidget*> marcos{campo("campo-email"), campo("campo-senha"), botao("btn-entrar"), servidor,
                               tela()->findChild<QWidget*>("aviso-https")};
        auto posicoes = [&] {
            QList<QPoint> p;
            // Positions are relative to the page, so moving the window does not affect them.
            for (QWidget* w : marcos) p << w->mapTo(tela(), QPoint(0, 0));
            return p;
        };
        // A layout change is applied by a posted event. Without handling events before each
        // reading, the old positions would be read and the comparison would pass even if the form
        // had moved.
        QCoreApplication::processEvents();
        const QList<QPoint> antes = posicoes();

        // Messages under the fields.
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QVERIFY(!erroDo("campo-email").isEmpty());
        QVERIFY(!erroDo("campo-senha").isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(posicoes(), antes);

        // The warning of an address without HTTPS.
        servidor->setText(QStringLiteral("http://192.0.2.1:8080"));
        QVERIFY(tela()->findChild<QWidget*>("aviso-https")->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(posicoes(), antes);

        // A one-line error banner.
        servidor->setText(srv_->baseUrl());
        srv_->responderJson("POST", "/api/login", 401, R"({"sucesso":false,"mensagem":"E-mail ou senha inválidos."})");
        preencher("ana@tarvo.com", "errada");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QTRY_VERIFY(!tela()->carregando());
        QVERIFY(tela()->findChild<QWidget*>("erro-login")->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(posicoes(), antes);
    }

    void errosSaoAnunciados() {
        // Readers speak error texts as they appear: alerts, named by their text.
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QAccessibleInterface* erro = QAccessible::queryAccessibleInterface(rotulo("campo-email-erro"));
        QCOMPARE(erro->role(), kPapelAviso);
        QCOMPARE(erro->text(QAccessible::Name), QStringLiteral("Informe seu e-mail"));
        // The field in error says it when reached, and takes the focus.
        QCOMPARE(campo("campo-email")->accessibleDescription(), QStringLiteral("Informe seu e-mail"));
        QVERIFY(campo("campo-email")->hasFocus());

        srv_->responderJson("POST", "/api/login", 401, R"({"sucesso":false,"mensagem":"E-mail ou senha inválidos."})");
        preencher("ana@tarvo.com", "errada");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QTRY_VERIFY(!tela()->carregando());
        QAccessibleInterface* banner = QAccessible::queryAccessibleInterface(rotulo("erro-login-mensagem"));
        QCOMPARE(banner->role(), kPapelAviso);
        QCOMPARE(banner->text(QAccessible::Name), QStringLiteral("E-mail ou senha inválidos."));
    }

    void sessaoExpiradaAvisaAteAProximaTentativa() {
        // The notice is looked up on every use because the login page is replaced twice during
        // this test; a stored pointer would outlive its page.
        auto aviso = [this] { return tela()->findChild<QWidget*>("aviso-sessao-expirada"); };
        QVERIFY(!aviso()->isVisible());  // not on a first start

        srv_->responderJson("POST", "/api/login", 200, kSucesso);
        preencher("ana@tarvo.com", "segredo");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QTRY_COMPARE(raiz_->pagina(), PortivaApp::Pagina::Shell);

        // The server no longer takes the token: the session ends and the login says why.
        srv_->responderJson("GET", "/api/me", 401, R"({"sucesso":false,"mensagem":"Sessão inválida."})");
        // The client adds the "/api" prefix, so "/me" here reaches the "/api/me" reply set above.
        // The call must fail with an ApiException, and the same 401 ends the session.
        QVERIFY(falhaDe<ApiException>(app_->api().get(QStringLiteral("/me"))));
        QTRY_COMPARE(raiz_->pagina(), PortivaApp::Pagina::Login);
        QVERIFY(aviso()->isVisible());
        QCOMPARE(rotulo("aviso-sessao-mensagem")->text(), QStringLiteral("Sua sessão expirou. Entre novamente."));
        QCOMPARE(tela()->focusWidget(), campo("campo-email"));

        // A submit that stops at the rules is no attempt: the notice stays.
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QVERIFY(aviso()->isVisible());
        // The next sign-in attempt takes it away, whatever its outcome.
        srv_->responderJson("POST", "/api/login", 401, R"({"sucesso":false,"mensagem":"E-mail ou senha inválidos."})");
        preencher("ana@tarvo.com", "errada");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QVERIFY(!aviso()->isVisible());
        QTRY_VERIFY(!tela()->carregando());
        // Checked again once the answer is in: a refused sign-in must not bring the expiry notice
        // back.
        QVERIFY(!aviso()->isVisible());
        QVERIFY(!app_->saiuPorExpiracao());

        // A sign-out the user chose says nothing.
        srv_->responderJson("POST", "/api/login", 200, kSucesso);
        // The fields keep their text after a refusal, so a click is enough to sign in with the new
        // reply.
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QTRY_COMPARE(raiz_->pagina(), PortivaApp::Pagina::Shell);
        aguardar(app_->logout());
        QCOMPARE(raiz_->pagina(), PortivaApp::Pagina::Login);
        QVERIFY(!aviso()->isVisible());
    }

    void sucessoTrocaParaOShellENovaTelaAoSair() {
        srv_->responderJson("POST", "/api/login", 200, kSucesso);
        // A QPointer turns null when its object is deleted, which is how the test can tell that
        // the old page is really gone.
        QPointer<LoginScreen> antiga = tela();
        preencher("ana@tarvo.com", "segredo");
        QTest::mouseClick(botao("btn-entrar"), Qt::LeftButton);
        QTRY_COMPARE(raiz_->pagina(), PortivaApp::Pagina::Shell);
        QVERIFY(qobject_cast<AppShell*>(raiz_->paginaAtual()));
        // The shell's scroll bars, tooltips and text buttons take their look from it.
        QVERIFY(qApp->styleSheet().contains("QScrollBar"));
        // Polled because the old page may be deleted some time after the root has switched to the
        // shell.
        QTRY_VERIFY(antiga.isNull());
        QCOMPARE(app_->token(), std::optional<QString>("tok-1"));

        // Signing out shows a new login screen: empty fields, current address.
        aguardar(app_->logout());
        QCOMPARE(raiz_->pagina(), PortivaApp::Pagina::Login);
        QVERIFY(tela());
        QVERIFY(campo("campo-email")->text().isEmpty());
        QVERIFY(campo("campo-senha")->text().isEmpty());
        // The address comes from the controller's stored setting, so it survives signing out while
        // the typed credentials do not.
        QCOMPARE(campo("campo-servidor")->text(), srv_->baseUrl());
        QVERIFY(!tela()->carregando());
    }
};

// Supplies main() with a QApplication. The .moc include after it is required because the Q_OBJECT
// class is declared in a .cpp file, so its meta-object code must be compiled here.
QTEST_MAIN(TstLoginScreen)
#include "tst_login_screen.moc"
