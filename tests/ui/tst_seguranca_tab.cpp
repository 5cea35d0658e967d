/*
 * Tests the security tab against a fake server: changing the password, the inactive two-step
 * switch, and listing and ending the account's sessions. The handler set in init answers from
 * sessoes_, senha_ and encerrar_, so a test picks an outcome or a delay by changing those before
 * the request goes out. Opening the tab starts a session load by itself, and a successful password
 * change or an ended session starts another, which is why many checks count loads with cargas.
 * Delays keep requests open long enough to look at busy states, close the tab midway or let an old
 * answer arrive late.
 */
#include "core/app_state.h"
#include "core/config_service.h"
#include "fake_server.h"
#include "screens/configuracoes/seguranca_tab.h"
#include "sessao_teste.h"
#include "shell/app_scope.h"
#include "test_helpers.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/botao_icone.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/empty_note.h"
#include "widgets/icone_widget.h"
#include "widgets/nota_config.h"
#include "widgets/spinner.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace portiva;
using namespace portiva::testes;

namespace {

using Estado = SegurancaTab::EstadoSessoes;

// The validation messages in the order in which the rules win: something missing, then too short,
// then not matching.
const QString kPreencha = QStringLiteral("Preencha todos os campos de senha.");
const QString kCurta = QStringLiteral("A nova senha deve ter pelo menos 8 caracteres.");
const QString kDiferentes = QStringLiteral("As senhas não coincidem.");

// Wraps ready-made session objects in a successful answer. Join several with a comma; an empty
// argument gives an account without sessions.
QByteArray sessoes(const QByteArray& itens) {
    return R"({"disponivel":true,"sessoes":[)" + itens + "]}";
}
// A desktop session with an address. Its id is higher than Safari's though it comes first, so
// sorting by id would show.
const QByteArray kChrome =
    R"({"id":9,"dispositivo":"Chrome no Windows","celular":false,"ip":"10.0.0.5","ultimo_acesso":"hoje às 09:12"})";
// A phone session without "ip", for the dash shown in its place.
const QByteArray kSafari =
    R"({"id":3,"dispositivo":"Safari no iPhone","celular":true,"ultimo_acesso":"ontem às 18:40"})";

}  // namespace

// State is rebuilt for each test and data row. The window owns the tab, while the tests reach its
// parts by object name through the window.
class TstSegurancaTab : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // Some tests delete the tab while the window lives on; QPointer then turns null instead of
    // dangling.
    QPointer<SegurancaTab> tab_;
    // Answers for the session list, the password change and ending sessions. They are read when a
    // request arrives, so a change affects later requests.
    RespostaFalsa sessoes_, senha_, encerrar_;
    int atrasoPrimeiraCarga_ = 0;  // delays only the first GET /sessoes

    QList<RequisicaoCrua> pedidos(const char* caminho) const { return srv_->requisicoesPara(caminho); }
    // Number of session loads the server has received so far, including those still waiting for
    // their answer.
    int cargas() const { return static_cast<int>(pedidos("/api/sessoes").size()); }

    // Shows the tab in a window of its own and returns without waiting for the session load, so
    // that tests can still catch the loading state. Call aguardarSessoes when the list matters.
    SegurancaTab* abrir(QSize tamanho = QSize(1000, 900)) {
        raiz_ = std::make_unique<QWidget>();
        AppScope::definir(raiz_.get(), app_.get());
        auto* l = new QVBoxLayout(raiz_.get());
        l->setContentsMargins(0, 0, 0, 0);
        tab_ = qobject_cast<SegurancaTab*>(criarSegurancaTab(*app_));
        // The layout makes the tab a child of the window, which deletes it unless a test has done
        // so already.
        l->addWidget(tab_);
        raiz_->resize(tamanho);
        raiz_->show();
        raiz_->activateWindow();
        // Focus checks need an active window. QVERIFY expands to a plain return, which a function
        // returning a pointer can't contain, hence the lambda.
        [&] { QVERIFY(QTest::qWaitForWindowActive(raiz_.get())); }();
        return tab_;
    }
    // Waits for the load to end in whatever state, failure included; the caller checks which. The
    // tab must still exist.
    void aguardarSessoes() {
        QVERIFY(esperar([this] { return tab_->estadoSessoes() != Estado::Carregando; }));
    }
    // Finds by object name anywhere in the window, or gives null. Hidden widgets are found too, so
    // visibility needs a check of its own.
    template <typename T = QWidget>
    T* achar(const char* nome) const {
        return raiz_->findChild<T*>(QLatin1String(nome));
    }
    QLineEdit* campo(const char* nome) const { return achar<QLineEdit>(nome); }
    // setText bypasses the keyboard, so nothing is sent or validated until trocarSenha is called.
    void preencher(const QString& atual, const QString& nova, const QString& confirmacao) {
        campo("senha-atual")->setText(atual);
        campo("senha-nova")->setText(nova);
        campo("senha-confirmar")->setText(confirmacao);
    }
    // The note shown in place of the list; a missing note reads as an empty string.
    QString nota() const {
        auto* n = achar<EmptyNote>("nota-sessoes");
        return n ? n->text() : QString();
    }
    // The session rows now on screen. Looking at direct children, in child order, keeps the rows'
    // inner widgets out and lets tests compare the order with the server's.
    QList<QWidget*> itens() const {
        QList<QWidget*> r;
        for (auto* w : achar("conteudo-sessoes")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(QStringLiteral("sessao-"))) r << w;
        return r;
    }
    // Waits up to two seconds for a confirmation dialog that isn't closing, so that one just
    // dismissed isn't taken for the next.
    DialogoConfirmacao* dialogo() {
        DialogoConfirmacao* d = nullptr;
        esperar([&] { return (d = raiz_->findChild<DialogoConfirmacao*>()) && !d->fechando(); }, 2000);
        return d;
    }
    // The label must exist inside the given widget: there is no null check.
    static QString textoDe(QWidget* dentro, const char* nome) {
        return dentro->findChild<QLabel*>(QLatin1String(nome))->text();
    }

private Q_SLOTS:
    void init() {
        srv_ = std::make_unique<FakeServer>();
        srv_->responderJson("POST", "/api/login", 200, kLoginAna);
        // Signs in with the login answer registered just before. The handler is installed
        // afterwards, since it knows no login path and would answer 404.
        app_ = controladorConectado(srv_->baseUrl());
        sessoes_ = RespostaFalsa::json(200, sessoes(kChrome + "," + kSafari));
        senha_ = RespostaFalsa::json(200, R"({"mensagem":"Senha alterada."})");
        encerrar_ = RespostaFalsa::json(200, R"({"mensagem":"Sessão encerrada."})");
        atrasoPrimeiraCarga_ = 0;
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            const QByteArray c = r.caminho();
            if (c == "/api/sessoes") {
                // Works on a copy, so the delay for the first load doesn't stick to the answers of
                // later ones.
                RespostaFalsa resp = sessoes_;
                if (cargas() == 1) resp.atrasoMs = atrasoPrimeiraCarga_;  // already recorded
                return resp;
            }
            if (c == "/api/perfil/senha") return senha_;
            if (c == "/api/sessoes/encerrar") return encerrar_;
            return RespostaFalsa::json(404, R"({"mensagem":"Rota não encontrada."})");
        };
        srv_->limpar();
    }
    // Widgets first, then the controller, then the server, so that nothing outlives what it uses.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // ------------------------------------------------------------ password

    // The rules apply to the texts as typed, in order, the first failure
    // winning; lengths count UTF-16 code units. What passes is sent untouched.
    void regrasDaSenha_data() {
        // The columns are fetched by these names in regrasDaSenha, and each row must supply its
        // values in this order.
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("erro");  // empty: sent
        const QString oito(8, QLatin1Char(' '));
        QTest::newRow("todos vazios") << ""
                                      << ""
                                      << "" << kPreencha;
        // A missing current password is reported even though the new one is valid and confirmed.
        QTest::newRow("atual vazia") << ""
                                     << "senha1234"
                                     << "senha1234" << kPreencha;
        // The new password has five characters, but the empty confirmation is found first.
        QTest::newRow("confirmação vazia antes da nova curta") << "x"
                                                               << "curta"
                                                               << "" << kPreencha;
        // Breaks two rules, seven characters and no match; the length is reported.
        QTest::newRow("7 e confirmação diferente") << "x"
                                                   << "1234567"
                                                   << "outra" << kCurta;
        // Eight characters is just enough, so the differing last digit is what fails.
        QTest::newRow("8 e confirmação diferente") << "x"
                                                   << "12345678"
                                                   << "12345679" << kDiferentes;
        // The emoji takes two UTF-16 units: 5 + 2 = 7, one short, though a reader sees six
        // characters.
        QTest::newRow("fora do BMP: 5 + 2 unidades") << "x"
                                                     << "abcde😀"
                                                     << "abcde😀" << kCurta;
        // One letter more gives 6 + 2 = 8 units, which passes with seven visible characters.
        QTest::newRow("fora do BMP: 6 + 2 unidades") << "x"
                                                     << "abcdef😀"
                                                     << "abcdef😀" << QString();
        // Trimming would make the two equal. Kept as typed, they have nine and eight characters
        // and differ.
        QTest::newRow("espaço à esquerda não é aparado") << "x"
                                                         << " senha123"
                                                         << "senha123" << kDiferentes;
        // Both look the same on screen, but one has a single é and the other an e followed by
        // U+0301, nine units against ten. Nothing normalises them before comparing.
        QTest::newRow("é composto ≠ e + acento") << "x"
                                                 << "senhacafé"
                                                 << "senhacafe\u0301" << kDiferentes;
        // Spaces count as content: eight of them are neither empty nor too short, and the current
        // password keeps its outer spaces when sent.
        QTest::newRow("oito espaços, atual com espaços") << " a b " << oito << oito << QString();
        // The longest text the fields hold is accepted too.
        QTest::newRow("72 caracteres") << "x" << QString(72, QLatin1Char('a')) << QString(72, QLatin1Char('a'))
                                       << QString();
    }
    // A row with an error expects the message in both the tab and its notice, no request, and the
    // typed text kept. A row without one expects a single request with the exact texts.
    void regrasDaSenha() {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, confirmacao);
        QFETCH(QString, erro);
        auto* tab = abrir();
        preencher(atual, nova, confirmacao);
        aguardar(tab->trocarSenha());
        if (!erro.isEmpty()) {
            QCOMPARE(tab->erroSenha(), erro);
            QCOMPARE(achar<AvisoFormulario>("aviso-erro")->texto(), erro);
            QVERIFY(pedidos("/api/perfil/senha").isEmpty());
            QCOMPARE(campo("senha-nova")->text(), nova);  // kept for correcting
            return;
        }
        QCOMPARE(pedidos("/api/perfil/senha").size(), 1);
        const QJsonObject corpo = QJsonDocument::fromJson(pedidos("/api/perfil/senha")[0].corpo).object();
        // Exactly the three expected keys, so nothing else travels with the passwords.
        QCOMPARE(corpo.size(), 3);
        QCOMPARE(corpo.value(QLatin1String("senha_atual")).toString(), atual);
        QCOMPARE(corpo.value(QLatin1String("senha_nova")).toString(), nova);
        QCOMPARE(corpo.value(QLatin1String("senha_confirmar")).toString(), confirmacao);
        QCOMPARE(tab->sucessoSenha(), QStringLiteral("Senha alterada."));
        QVERIFY(tab->erroSenha().isEmpty());
    }

    // Typing or pasting stops at 72 characters, in every field.
    void limiteDe72Caracteres() {
        abrir();
        // Of 75 typed characters the first 72 stay and the rest are dropped.
        QTest::keyClicks(campo("senha-nova"), QString(75, QLatin1Char('k')));
        QCOMPARE(campo("senha-nova")->text(), QString(72, QLatin1Char('k')));
        for (const char* nome : {"senha-atual", "senha-confirmar"}) {
            QLineEdit* e = campo(nome);
            // 100 characters arrive in one go, with textEdited raised by hand for the whole text,
            // so the limit must cut to 72 rather than just refuse single keys.
            e->insert(QString(100, QLatin1Char('p')));  // a paste is one edit
            Q_EMIT e->textEdited(e->text());
            QCOMPARE(e->text().size(), 72);
        }
    }

    // One button shows or hides the three fields together; hidden, the text
    // is bullets for the eye and for assistive technology; shown, it is still
    // kept from input-method learning. A new tab starts hidden.
    void mostrarEsconder() {
        auto* tab = abrir();
        preencher(QStringLiteral("segredo1"), QStringLiteral("segredo2"), QStringLiteral("segredo2"));
        auto* botao = achar<BotaoIcone>("btn-ver-senhas");
        QCOMPARE(botao->toolTip(), QStringLiteral("Mostrar senhas"));
        QCOMPARE(botao->icone(), QStringLiteral("visibility_outlined"));
        for (const char* nome : {"senha-atual", "senha-nova", "senha-confirmar"}) {
            QLineEdit* e = campo(nome);
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            // Each text has eight characters, so eight bullets (U+2022) are expected.
            QCOMPARE(e->displayText(), QString(8, QChar(0x2022)));
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e);
            // Value, name and description are checked separately, since a screen reader may read
            // out any of them.
            QVERIFY(!a->text(QAccessible::Value).contains(QStringLiteral("segredo")));
            QVERIFY(!a->text(QAccessible::Name).contains(QStringLiteral("segredo")));
            QVERIFY(!a->text(QAccessible::Description).contains(QStringLiteral("segredo")));
        }
        QCOMPARE(campo("senha-atual")->accessibleName(), QStringLiteral("Senha atual"));

        botao->click();
        QVERIFY(tab->senhasVisiveis());
        QCOMPARE(botao->toolTip(), QStringLiteral("Esconder senhas"));
        QCOMPARE(botao->accessibleName(), QStringLiteral("Esconder senhas"));
        QCOMPARE(botao->icone(), QStringLiteral("visibility_off_outlined"));
        for (const char* nome : {"senha-atual", "senha-nova", "senha-confirmar"}) {
            QLineEdit* e = campo(nome);
            QCOMPARE(e->echoMode(), QLineEdit::Normal);
            QVERIFY(e->inputMethodHints().testFlag(Qt::ImhSensitiveData));
            QVERIFY(e->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
        }
        botao->click();
        QCOMPARE(campo("senha-confirmar")->echoMode(), QLineEdit::Password);

        // Makes this tab's passwords visible again, so the new tab's hidden state can't simply be
        // copied from it.
        botao->click();
        // Never placed in a window, so it has no parent to delete it and the test does so itself.
        auto* outra = qobject_cast<SegurancaTab*>(criarSegurancaTab(*app_));
        QVERIFY(!outra->senhasVisiveis());
        QCOMPARE(outra->findChild<QLineEdit*>(QStringLiteral("senha-nova"))->echoMode(), QLineEdit::Password);
        delete outra;
    }

    // While a change runs its button is busy and a second press sends
    // nothing; success clears the fields for good (no undo brings them back)
    // and shows the server's text; a refusal keeps the fields; a later
    // validation failure clears the success notice. Success reloads the
    // sessions (the server ended the others); a refusal does not.
    void trocaSucessoEFalha() {
        auto* tab = abrir();
        // Lets the opening load reach the server first; the second one counted below is then the
        // reload after the change.
        QVERIFY(esperar([this] { return cargas() == 1; }));
        // Keeps the change open long enough to look at the busy button.
        senha_.atrasoMs = 300;
        preencher(QStringLiteral("velha-123"), QStringLiteral("nova-4567"), QStringLiteral("nova-4567"));
        // The task is held rather than awaited, so the checks below run while the request is still
        // pending.
        auto tarefa = tab->trocarSenha();
        auto* botao = achar<BotaoEnviar>("btn-trocar-senha");
        QVERIFY(tab->trocando());
        QVERIFY(botao->enviando());
        QVERIFY(!botao->isEnabled());
        // The second call ends without a request, as the count of one below confirms.
        aguardar(tab->trocarSenha());
        aguardar(std::move(tarefa));
        QCOMPARE(pedidos("/api/perfil/senha").size(), 1);
        QVERIFY(!tab->trocando());
        QVERIFY(botao->isEnabled());
        QCOMPARE(achar<AvisoFormulario>("aviso-sucesso")->texto(), QStringLiteral("Senha alterada."));
        // The reload has already begun when the change reports success, so no wait is needed to
        // see this state.
        QCOMPARE(tab->estadoSessoes(), Estado::Carregando);
        QVERIFY(esperar([this] { return cargas() == 2; }));
        QVERIFY(esperar([tab] { return tab->estadoSessoes() != Estado::Carregando; }));
        // QLineEdit restricts undo by itself in password mode. With the texts visible, a missing
        // undo shows that the history is really gone.
        tab->setSenhasVisiveis(true);
        for (const char* nome : {"senha-atual", "senha-nova", "senha-confirmar"}) {
            QVERIFY(campo(nome)->text().isEmpty());
            QVERIFY(!campo(nome)->isUndoAvailable());
        }

        // The fields are empty now, so this fails on the first rule without reaching the server.
        aguardar(tab->trocarSenha());
        QCOMPARE(tab->erroSenha(), kPreencha);
        QVERIFY(tab->sucessoSenha().isEmpty());
        // The notice may be removed or merely hidden; either will do.
        QVERIFY(!achar<AvisoFormulario>("aviso-sucesso") || !achar<AvisoFormulario>("aviso-sucesso")->isVisible());

        senha_ = RespostaFalsa::json(400, R"({"sucesso":false,"mensagem":"Senha atual incorreta."})");
        preencher(QStringLiteral("errada-1"), QStringLiteral("nova-4567"), QStringLiteral("nova-4567"));
        aguardar(tab->trocarSenha());
        QCOMPARE(tab->erroSenha(), QStringLiteral("Senha atual incorreta."));
        // The earlier reload has finished, so a loading state here could only come from a new one.
        QVERIFY(tab->estadoSessoes() != Estado::Carregando);
        QVERIFY(tab->sucessoSenha().isEmpty());
        QCOMPARE(campo("senha-atual")->text(), QStringLiteral("errada-1"));
        QCOMPARE(campo("senha-nova")->text(), QStringLiteral("nova-4567"));
        QVERIFY(botao->isEnabled());
    }

    // The tab closed while a change or a load runs: the answers land nowhere.
    void abaFechadaNoMeio() {
        // Must be set before abrir, which starts the load it delays.
        atrasoPrimeiraCarga_ = 300;
        // A starting value to compare with: the delivery of the late answer is recognised by the
        // count growing by one.
        const int entregues = respostasEntregues(srv_->baseUrl() + "/api/sessoes");
        auto* tab = abrir();
        senha_.atrasoMs = 200;
        preencher(QStringLiteral("velha-123"), QStringLiteral("nova-4567"), QStringLiteral("nova-4567"));
        auto tarefa = tab->trocarSenha();
        // Both requests are still open here, the change for 200 ms and the load for 300 ms. The
        // task outlives its tab and must still finish when awaited below.
        delete tab;
        aguardar(std::move(tarefa));
        QVERIFY(esperar([this] { return cargas() == 1; }));
        // The load's late answer lands nowhere and asks for nothing more.
        QVERIFY(esperar([&] { return respostasEntregues(srv_->baseUrl() + "/api/sessoes") >= entregues + 1; }));
        // Runs what the late answer may have queued, so that any use of the deleted tab happens
        // inside this test.
        QCoreApplication::processEvents();
        QCOMPARE(pedidos("/api/perfil/senha").size(), 1);
    }

    // Enter moves through the fields and sends from the last one, which then
    // loses the focus; the eye button is reachable; Tab goes from the
    // password button to the sessions' buttons.
    void teclado() {
        auto* tab = abrir();
        // The session buttons exist only after the load, and the Tab order below includes them.
        aguardarSessoes();
        QVERIFY(achar("btn-ver-senhas")->focusPolicy() & Qt::TabFocus);
        campo("senha-atual")->setFocus(Qt::TabFocusReason);
        // Keys go to whatever has the focus, not to a named field, so a wrong move by Enter would
        // put the text in the wrong place and be noticed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("velha-123"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo("senha-nova"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("nova 4567"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo("senha-confirmar"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("nova 4567"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(esperar([tab] { return !tab->trocando(); }));
        QCOMPARE(pedidos("/api/perfil/senha").size(), 1);
        // The focus leaves the text fields but stays inside the tab, so the keyboard user keeps
        // their place.
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QVERIFY(tab->isAncestorOf(QApplication::focusWidget()));

        // The successful change has started a reload of its own; this newer load takes its place.
        tab->carregarSessoes();  // rebuilt widgets keep their place in the tab order
        aguardarSessoes();
        // Starts from the password button: one Tab to Chrome's end button, one to Safari's, and a
        // third to the button that ends all sessions.
        achar("btn-trocar-senha")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), itens()[0]->findChild<QWidget*>(QStringLiteral("btn-encerrar-sessao")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), itens()[1]->findChild<QWidget*>(QStringLiteral("btn-encerrar-sessao")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), achar("btn-encerrar-todas"));
    }

    // ------------------------------------------------------------ two-step

    void duasEtapasInerte() {
        abrir();
        auto* chave = achar<QAbstractButton>("chave-duas-etapas");
        QVERIFY(!chave->isChecked());
        QVERIFY(!chave->isEnabled());
        QCOMPARE(chave->accessibleName(), QStringLiteral("Autenticação em duas etapas"));
        // A disabled button ignores the click, so the switch stays off.
        QTest::mouseClick(chave, Qt::LeftButton);
        QVERIFY(!chave->isChecked());
        QVERIFY(achar("cartao-duas-etapas")->findChild<QWidget*>(QStringLiteral("em-breve")));
    }

    // ------------------------------------------------------------ sessions

    // Every outcome stays inside the card, above the same note, and the
    // password card keeps working whatever happened to the list.
    void estadosDasSessoes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("falha") << 500 << QByteArray(R"({"mensagem":"Falha no banco de dados."})") << int(Estado::Falha)
                               << QStringLiteral("Falha no banco de dados.");
        // Unlike the 500 above, a 404 here doesn't show the server's text: a server without this
        // route is reported as outdated.
        QTest::newRow("servidor antigo") << 404 << QByteArray(R"({"mensagem":"Rota não encontrada."})")
                                         << int(Estado::Falha) << textos::kServidorDesatualizado;
        // The request succeeds, but the server says it can't list sessions. That is a state of its
        // own, not a failure.
        QTest::newRow("sem controle de sessões")
            << 200 << QByteArray(R"({"disponivel":false})") << int(Estado::Indisponivel)
            << QStringLiteral("O controle de sessões ainda não está disponível neste servidor.");
        QTest::newRow("nenhuma") << 200 << sessoes("") << int(Estado::Vazia)
                                 << QStringLiteral("Sua conta não está aberta em nenhum navegador agora.");
    }
    void estadosDasSessoes() {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(int, estado);
        QFETCH(QString, texto);
        sessoes_ = RespostaFalsa::json(status, corpo);
        // Holds the answer back so that the loading state and its spinner can be seen before it
        // ends.
        sessoes_.atrasoMs = 150;
        auto* tab = abrir();
        QCOMPARE(tab->estadoSessoes(), Estado::Carregando);
        QVERIFY(achar<Spinner>("carregando-sessoes")->isVisible());
        aguardarSessoes();
        QCOMPARE(int(tab->estadoSessoes()), estado);
        QCOMPARE(nota(), texto);
        // The spinner is gone from the widget tree, not just hidden.
        QVERIFY(!achar("carregando-sessoes"));
        QVERIFY(itens().isEmpty());
        QVERIFY(!achar("btn-encerrar-todas"));
        QVERIFY(achar("cartao-sessoes")->findChild<NotaConfig*>());

        // A change must work after any of these outcomes, so a broken session list doesn't block
        // the password card.
        preencher(QStringLiteral("velha-123"), QStringLiteral("nova-4567"), QStringLiteral("nova-4567"));
        aguardar(tab->trocarSenha());
        QCOMPARE(tab->sucessoSenha(), QStringLiteral("Senha alterada."));
    }

    // Sessions in server order, with their icon and details; "end all" only
    // from two sessions on; a reload shows the spinner again.
    void listaDeSessoes() {
        // One session is not enough for the button that ends all of them; two are, as checked
        // further down.
        sessoes_ = RespostaFalsa::json(200, sessoes(kSafari));
        auto* tab = abrir();
        aguardarSessoes();
        QCOMPARE(itens().size(), 1);
        QWidget* safari = itens()[0];
        QCOMPARE(textoDe(safari, "dispositivo"), QStringLiteral("Safari no iPhone"));
        // This session came without an address, so a dash stands in for it.
        QCOMPARE(textoDe(safari, "detalhe"), QStringLiteral("IP — · ontem às 18:40"));
        QCOMPARE(safari->findChild<IconeWidget*>(QStringLiteral("icone-sessao"))->icone(),
                 QStringLiteral("smartphone_rounded"));
        QVERIFY(!achar("btn-encerrar-todas"));

        sessoes_ = RespostaFalsa::json(200, sessoes(kChrome + "," + kSafari));
        sessoes_.atrasoMs = 150;
        auto carga = tab->carregarSessoes();
        QCOMPARE(tab->estadoSessoes(), Estado::Carregando);
        // The old rows go as soon as the reload starts, not when its answer arrives.
        QVERIFY(itens().isEmpty());
        aguardar(std::move(carga));
        QCOMPARE(itens().size(), 2);
        // 9 before 3 is the server's order; the object names carry the ids.
        QCOMPARE(itens()[0]->objectName(), QStringLiteral("sessao-9"));
        QCOMPARE(itens()[1]->objectName(), QStringLiteral("sessao-3"));
        QCOMPARE(textoDe(itens()[0], "detalhe"), QStringLiteral("IP 10.0.0.5 · hoje às 09:12"));
        QCOMPARE(itens()[0]->findChild<IconeWidget*>(QStringLiteral("icone-sessao"))->icone(),
                 QStringLiteral("laptop_rounded"));
        // The device is part of the accessible name, since otherwise the buttons of several rows
        // would sound the same.
        QCOMPARE(itens()[0]->findChild<QWidget*>(QStringLiteral("btn-encerrar-sessao"))->accessibleName(),
                 QStringLiteral("Encerrar a sessão: Chrome no Windows"));
        auto* todas = achar<BotaoEnviar>("btn-encerrar-todas");
        QVERIFY(todas);
        QVERIFY(todas->secundario());
        QCOMPARE(todas->text(), QStringLiteral("Encerrar todas as sessões do site"));
    }

    // Ending one or all asks first: cancelling sends nothing and reloads
    // nothing. Confirmed, the server's answer (or failure) goes to the
    // message bar and the list is read again either way.
    void encerrar_data() {
        QTest::addColumn<bool>("todas");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("barra");
        QTest::newRow("uma") << false << 200 << QByteArray(R"({"mensagem":"Sessão encerrada."})")
                             << QStringLiteral("Sessão encerrada.");
        // Here a 404 does show the server's message, unlike when loading the list: it means that
        // the session is gone, not the route.
        QTest::newRow("uma que já tinha saído")
            << false << 404 << QByteArray(R"({"sucesso":false,"mensagem":"Sessão não encontrada."})")
            << QStringLiteral("Sessão não encontrada.");
        QTest::newRow("todas") << true << 200 << QByteArray(R"({"mensagem":"2 sessões encerradas."})")
                               << QStringLiteral("2 sessões encerradas.");
        QTest::newRow("todas com falha") << true << 500 << QByteArray(R"({"mensagem":"Erro interno."})")
                                         << QStringLiteral("Erro interno.");
    }
    // Goes through the dialog twice, first cancelling and then confirming, for one session or for
    // all.
    void encerrar() {
        QFETCH(bool, todas);
        QFETCH(int, status);
        QFETCH(QByteArray, resposta);
        QFETCH(QString, barra);
        encerrar_ = RespostaFalsa::json(status, resposta);
        auto* tab = abrir();
        aguardarSessoes();
        auto* botao = todas ? achar<QAbstractButton>("btn-encerrar-todas")
                            : itens()[0]->findChild<QAbstractButton*>(QStringLiteral("btn-encerrar-sessao"));
        botao->click();
        auto* d = dialogo();
        QVERIFY(d);
        QCOMPARE(textoDe(d, "titulo-dialogo"), todas ? QStringLiteral("Encerrar todas as sessões do site?")
                                                     : QStringLiteral("Encerrar esta sessão?"));
        QCOMPARE(textoDe(d, "mensagem-dialogo"),
                 todas ? QStringLiteral("Quem estiver usando sua conta pelo navegador precisará entrar de novo. O "
                                        "aplicativo continua conectado.")
                       : QStringLiteral("Chrome no Windows precisará entrar de novo na próxima vez que usar o site."));
        QCOMPARE(d->findChild<QAbstractButton*>(QStringLiteral("btn-confirmar-dialogo"))->text(),
                 QStringLiteral("Encerrar"));
        d->findChild<QAbstractButton*>(QStringLiteral("btn-cancelar-dialogo"))->click();
        QVERIFY(esperar([this] { return !raiz_->findChild<DialogoConfirmacao*>(); }));
        // Gives an unwanted request time to arrive before its absence is checked.
        QTest::qWait(100);
        QVERIFY(pedidos("/api/sessoes/encerrar").isEmpty());
        QCOMPARE(cargas(), 1);
        QCOMPARE(tab->estadoSessoes(), Estado::Lista);

        // From here on the list has Safari alone. The rows at the end then prove that the list was
        // read again, also where the server refused.
        sessoes_ = RespostaFalsa::json(200, sessoes(kSafari));
        // The button is still valid, because cancelling didn't reload the list and rebuild the
        // rows.
        botao->click();
        dialogo()->findChild<QAbstractButton*>(QStringLiteral("btn-confirmar-dialogo"))->click();
        // The reload comes after the end request has been answered, so once it is counted the
        // checks on that request can follow.
        QVERIFY(esperar([this] { return cargas() == 2; }));
        QCOMPARE(pedidos("/api/sessoes/encerrar").size(), 1);
        // Compared byte by byte: a single session is named by its id, 9 for the first row, while
        // ending all sends a flag and no id.
        QCOMPARE(pedidos("/api/sessoes/encerrar")[0].corpo,
                 todas ? QByteArray(R"({"todas":true})") : QByteArray(R"({"id":9})"));
        QCOMPARE(BarraMensagens::de(tab).texto(), barra);
        QCOMPARE(BarraMensagens::de(tab).duracaoMs(), 4000);
        aguardarSessoes();
        QCOMPARE(itens().size(), 1);
        QCOMPARE(itens()[0]->objectName(), QStringLiteral("sessao-3"));
    }

    // The tab closed while an end request runs: the message still reaches the
    // window and nothing is reloaded.
    void encerrarComAbaFechada() {
        auto* tab = abrir();
        aguardarSessoes();
        encerrar_.atrasoMs = 200;
        // Called directly instead of through its button, so the test holds the task and can await
        // it after the tab is gone.
        auto tarefa = tab->encerrar(std::nullopt);
        dialogo()->findChild<QAbstractButton*>(QStringLiteral("btn-confirmar-dialogo"))->click();
        // The tab may go only once the request is on its way; earlier, this would test an end that
        // was never sent.
        QVERIFY(esperar([this] { return !pedidos("/api/sessoes/encerrar").isEmpty(); }));
        delete tab;
        aguardar(std::move(tarefa));
        // The bar is reached through the window, since the tab no longer exists.
        QCOMPARE(BarraMensagens::de(raiz_.get()).texto(), QStringLiteral("Sessão encerrada."));
        QCOMPARE(cargas(), 1);
    }

    // A slow older load answering after a newer one started is dropped.
    void cargaAntigaDescartada() {
        // Only the first load is slow; the second is answered at once and overtakes it.
        atrasoPrimeiraCarga_ = 600;
        const int entregues = respostasEntregues(srv_->baseUrl() + "/api/sessoes");
        auto* tab = abrir();
        QVERIFY(esperar([this] { return cargas() == 1; }));
        // The first request has already arrived, so the empty list is for the second one.
        sessoes_ = RespostaFalsa::json(200, sessoes(""));
        aguardar(tab->carregarSessoes());
        QCOMPARE(tab->estadoSessoes(), Estado::Vazia);
        // The first answer comes and goes.
        QVERIFY(esperar([&] { return respostasEntregues(srv_->baseUrl() + "/api/sessoes") >= entregues + 2; }));
        // Lets the tab handle the late answer before looking. Had it been applied, the state would
        // be Lista with two rows, not Vazia.
        QCoreApplication::processEvents();
        QCOMPARE(tab->estadoSessoes(), Estado::Vazia);
        QVERIFY(itens().isEmpty());
        QCOMPARE(nota(), QStringLiteral("Sua conta não está aberta em nenhum navegador agora."));
    }

    // Pulling reloads: the card shows the spinner until the new answer (F5: the settings page's test).
    void atualizarPuxando() {
        // Two indicators are involved: the card's loading state and the one for pulling. Both must
        // end with the same answer.
        auto* tab = abrir();
        aguardarSessoes();
        sessoes_ = RespostaFalsa::json(200, sessoes(""));
        sessoes_.atrasoMs = 150;
        auto t = tab->atualizar();
        QCOMPARE(tab->estadoSessoes(), Estado::Carregando);
        QVERIFY(achar<Spinner>("indicador-atualizar")->isVisible());
        aguardar(std::move(t));
        // The indicator is hidden but still exists, unlike the card's spinner, which is removed.
        QVERIFY(!achar<Spinner>("indicador-atualizar")->isVisible());
        QCOMPARE(tab->estadoSessoes(), Estado::Vazia);
    }
};

// Provides main with the application object that widgets need. The generated moc code is included
// below because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TstSegurancaTab)
#include "tst_seguranca_tab.moc"
