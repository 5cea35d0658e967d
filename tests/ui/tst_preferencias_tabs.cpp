// The preference tabs of the settings page: theme tiles, notification
// switches saved one by one, the report preferences and the live switch.
#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "core/config_service.h"
#include "entry/portiva_app.h"
#include "fake_server.h"
#include "screens/configuracoes/aparencia_tab.h"
#include "screens/configuracoes/configuracoes_screen.h"
#include "screens/configuracoes/notificacoes_tab.h"
#include "screens/configuracoes/sistema_tab.h"
#include "sessao_teste.h"
#include "shell/app_scope.h"
#include "shell/app_shell.h"
#include "test_helpers.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/error_state.h"
#include "widgets/etiqueta_em_breve.h"
#include "widgets/interruptor.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

using namespace portiva;
using namespace portiva::testes;

namespace {

// The three kinds cover the cases the tests need: one on, one off, and balanca, which the server
// calls on although it is unavailable. Tests click previsao expecting it to start off and
// acesso_negado expecting it to start on, so changing an "ativo" here changes their outcome.
const QByteArray kNotificacoes =
    R"([{"chave":"acesso_negado","label":"Acessos negados","descricao":"Quando um cartão é recusado.",)"
    R"("disponivel":true,"ativo":true},)"
    R"({"chave":"previsao","label":"Previsão acima do normal","descricao":"Quando a demanda passa do previsto.",)"
    R"("disponivel":true,"ativo":false},)"
    R"({"chave":"balanca","label":"Balança sem sinal","descricao":"Quando uma balança para de responder.",)"
    R"("disponivel":false,"ativo":true}])";

// The second piece uses the delimiter j because its text contains a closing parenthesis followed
// by a quote, in "(GMT-3)", which would end a plain raw string early. The order of both lists
// matters: salvarEAvisos steps through them with the arrow keys, and the first entry is the one
// shown for an unknown stored value.
const QByteArray kOpcoes =
    R"({"periodos":[{"valor":"mes","rotulo":"Este mês"},{"valor":"7","rotulo":"Últimos 7 dias"},)"
    R"j({"valor":"30","rotulo":"Últimos 30 dias"}],"itensPagina":[10,25,50],"fuso":"Horário de Brasília (GMT-3)"})j";

// A GET /preferencias answer; an empty `opcoes` leaves the object out.
QByteArray preferencias(const QByteArray& sistema = R"({"periodo_padrao":"30","itens_pagina":25})",
                        const QByteArray& opcoes = kOpcoes) {
    // Plain concatenation, so `sistema` and `opcoes` must already be valid JSON. With "{}" and an
    // empty `opcoes` the answer ends in "sistema":{}} and the tab has to fall back on its own
    // defaults.
    QByteArray j = R"({"notificacoes":)" + kNotificacoes + R"(,"sistema":)" + sistema;
    if (!opcoes.isEmpty()) j += R"(,"opcoes":)" + opcoes;
    return j + "}";
}

// JSON in one canonical text (keys sorted), to compare request bodies.
QString json(const QByteArray& texto) {
    // Spacing and key order drop out of the comparison, but value types do not: the period is sent
    // as the string "30" and the page size as the number 50, and swapping either type makes a test
    // fail.
    return QString::fromStdString(Json::parse(texto.toStdString()).dump());
}
QString corpoDe(const RequisicaoCrua& r) {
    return json(r.corpo);
}

// Keeps the display order, so comparing with a QStringList checks the order of the entries as well
// as their text.
QStringList itensDe(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

}  // namespace

// Each test runs against its own fake server and signed-in controller, built in init() and torn
// down in cleanup(). A test adjusts the canned answers, opens either a single tab with abrir() or
// the whole app with appInteiro(), drives the widgets, then checks both what they show and which
// requests reached the server.
class TstPreferenciasTabs : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    // Has to outlive the widgets that are built with a reference to it; cleanup() resets the
    // window first for that reason.
    std::unique_ptr<AppController> app_;
    // Owns the tab opened by abrir() through Qt parenting. It stays null in the tests that use
    // appInteiro(), which keep their window in a local variable.
    std::unique_ptr<QWidget> raiz_;
    // Body of a successful GET /api/preferencias. It is used while respPrefs_ has status 200; with
    // another status the body of respPrefs_ itself is sent.
    QByteArray prefs_;
    // Looked up again at each request, so a test can replace one between two clicks and the next
    // request gets the new answer.
    RespostaFalsa respPrefs_, respNotificacao_, respSistema_;
    // What the bell receives from GET /api/notificacoes; the default is an empty list.
    QByteArray alertas_ = R"({"alertas":[]})";

    // The counts rely on an exact path match: after one load and one save to
    // /api/preferencias/sistema, asking for "/api/preferencias" must still give 1.
    QList<RequisicaoCrua> pedidos(const char* caminho) const { return srv_->requisicoesPara(caminho); }

    // A tab filling an active window under which it finds the controller, its first load done.
    template <typename Tab>
    Tab* abrir(QSize tamanho = QSize(1100, 900)) {
        // A second call in the same test destroys the previous window together with its tab, so
        // pointers taken from the earlier tab must not be used afterwards.
        raiz_ = std::make_unique<QWidget>();
        // Set before the tab is created, so that a lookup through the parent chain during its
        // construction already finds the controller.
        AppScope::definir(raiz_.get(), app_.get());
        auto* l = new QVBoxLayout(raiz_.get());
        l->setContentsMargins(0, 0, 0, 0);
        auto* tab = new Tab(*app_, raiz_.get());
        l->addWidget(tab);
        raiz_->resize(tamanho);
        raiz_->show();
        QApplication::setActiveWindow(raiz_.get());
        // QVERIFY contains a bare return, which does not compile in a function that returns a
        // pointer; the void lambda makes it usable. A failure is recorded, but abrir() carries on.
        // The window must be active for the focus and keyboard checks to mean anything.
        [&] { QVERIFY(QTest::qWaitForWindowActive(raiz_.get())); }();
        // Decided at compile time, so abrir() also compiles for a tab type that does not derive
        // from CarregaPreferencias; such a tab is returned without waiting.
        if constexpr (std::is_base_of_v<CarregaPreferencias, Tab>) aguardarCarga(tab);
        return tab;
    }
    static void aguardarCarga(CarregaPreferencias* tab) {
        // Waits for the load to end, whether in data or in failure, so a caller that cares must
        // check estado() itself. On a timeout the failure is recorded and this function returns,
        // but the calling test goes on.
        QVERIFY(esperar([tab] { return !tab->corpo()->rodando(); }));
    }
    static Interruptor* interruptor(QWidget* tab, const QString& chave) {
        // Found by object name, for example "notificacao-previsao"; null when the tab has no such
        // switch. The tests look a switch up again after a reload rather than keep the old
        // pointer.
        return tab->findChild<Interruptor*>(QStringLiteral("notificacao-") + chave);
    }
    QString mensagemNaBarra() const {
        // The bar may not exist yet, and one that exists may be hidden; both give an empty string,
        // which the tests read as "no message". It searches under raiz_, so it serves tests that
        // opened their tab with abrir().
        auto* b = BarraMensagens::existente(raiz_.get());
        return b && b->mostrando() ? b->texto() : QString();
    }

    // The whole app, signed in, with the settings page open on `aba`.
    AppShell* appInteiro(std::unique_ptr<PortivaApp>& raiz, AbaConfig aba) {
        // The caller owns the window through its local unique_ptr, so it is destroyed when the
        // test function returns, before cleanup() resets the controller it refers to.
        raiz = std::make_unique<PortivaApp>(*app_);
        raiz->resize(1100, 760);
        raiz->show();
        QApplication::setActiveWindow(raiz.get());
        [&] { QVERIFY(QTest::qWaitForWindowActive(raiz.get())); }();
        auto* shell = raiz->findChild<AppShell*>();
        // As in the lambda above, a failure here does not stop the function. The null shell is
        // returned, which is why callers check it again before using it.
        [&] { QVERIFY(shell); }();
        if (shell) shell->openConfig(aba);
        return shell;
    }
    static ConfiguracoesScreen* configuracoes(AppShell* shell) {
        // Gives whatever page is on top now, and null if that is not the settings page. After
        // going back and opening the settings again it must be called again to get the new page.
        return qobject_cast<ConfiguracoesScreen*>(shell->pilha()->topo());
    }

private Q_SLOTS:
    void initTestCase() {
        // Moves the QStandardPaths locations to separate test directories before any test creates
        // a controller.
        QStandardPaths::setTestModeEnabled(true);
        iniciarRecursos();
    }

    void init() {
        // The chosen theme and the live flag are stored here. Left over from an earlier run they
        // would change the starting state, such as the light theme temaEscolhidoAplicadoELembrado
        // expects, so this comes before the controller is created.
        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
        srv_ = std::make_unique<FakeServer>();
        prefs_ = preferencias();
        // The body is left empty because the handler fills in prefs_ for a 200.
        respPrefs_ = RespostaFalsa::json(200, {});
        respNotificacao_ = RespostaFalsa::json(200, R"({"sino":2})");
        respSistema_ = RespostaFalsa::json(200, R"({"mensagem":"Preferências salvas."})");
        alertas_ = R"({"alertas":[]})";
        // The handler captures this and reads the members when a request arrives, not now. That is
        // what lets a test change prefs_, alertas_ or an answer after init() has finished.
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            const QByteArray c = r.caminho();
            if (c == "/api/login") return RespostaFalsa::json(200, kLoginAna);
            if (c == "/api/preferencias") {
                RespostaFalsa resp = respPrefs_;
                // Works on a copy, so a delay set on respPrefs_ is kept and the stored answer is
                // not altered.
                if (resp.status == 200) resp.corpo = prefs_;
                return resp;
            }
            if (c == "/api/preferencias/notificacao") return respNotificacao_;
            if (c == "/api/preferencias/sistema") return respSistema_;
            if (c == "/api/notificacoes") return RespostaFalsa::json(200, alertas_);
            if (c == "/api/aovivo")
                return RespostaFalsa::json(200, R"({"assinatura":"s","ultimoLog":1,"novosAcessos":0,"eventos":[]})");
            return RespostaFalsa::json(404, R"({"mensagem":"Rota não encontrada."})");
        };
        app_ = controladorConectado(srv_->baseUrl());
        // Forgets the requests made while signing in, so the counts in the tests start from zero.
        srv_->limpar();
    }

    void cleanup() {
        // Widgets go first because they refer to the controller, then the controller, then the
        // server it talks to.
        raiz_.reset();
        app_.reset();
        srv_.reset();
        // The theme belongs to the whole application and survives the controller. One test ends
        // with dark chosen, so light is restored for the next.
        aplicarTemaNaAplicacao(Brilho::Claro);
        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
    }

    // ------------------------------------------------------------ loads

    // Both tabs load on their own; a failure shows the error view (the old
    // server's sentence for a missing route) and "Tentar novamente" loads again.
    void cargaFalhaETentaDeNovo_data() {
        QTest::addColumn<bool>("sistema");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("mensagem");
        const QByteArray antigo = R"({"mensagem":"Rota não encontrada."})";
        QTest::newRow("notificacoes, servidor antigo") << false << 404 << antigo << textos::kServidorDesatualizado;
        QTest::newRow("sistema, servidor antigo") << true << 404 << antigo << textos::kServidorDesatualizado;
        // The contrast to the 404 rows: here the server's own sentence must reach the error view
        // unchanged.
        QTest::newRow("sistema, falha do servidor")
            << true << 500 << QByteArray(R"({"mensagem":"Banco indisponível."})")
            << QStringLiteral("Banco indisponível.");
    }
    void cargaFalhaETentaDeNovo() {
        QFETCH(bool, sistema);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, mensagem);
        // Must be set before abrir(), which starts the load and waits for it to end.
        respPrefs_ = RespostaFalsa::json(status, corpo);
        // Both branches are cast to the shared base because the conditional operator needs one
        // common type.
        CarregaPreferencias* tab = sistema ? static_cast<CarregaPreferencias*>(abrir<SistemaTab>())
                                           : static_cast<CarregaPreferencias*>(abrir<NotificacoesTab>());
        QCOMPARE(tab->corpo()->estado(), AsyncBodyBase::Estado::Falha);
        auto* erro = tab->findChild<ErrorState*>();
        QVERIFY(erro && erro->isVisible());
        QCOMPARE(erro->mensagem(), mensagem);
        // The live switch belongs to the loaded view.
        QVERIFY(!tab->findChild<Interruptor*>(QStringLiteral("switch-tempo-real")));

        // From here on the handler answers with prefs_, so the retry below succeeds.
        respPrefs_ = RespostaFalsa::json(200, {});
        tab->findChild<QAbstractButton*>(QStringLiteral("btn-tentar-novamente"))->click();
        aguardarCarga(tab);
        QCOMPARE(tab->corpo()->estado(), AsyncBodyBase::Estado::Dados);
        // One request for the failed load and one for the retry; a third would mean that something
        // reloads by itself.
        QCOMPARE(pedidos("/api/preferencias").size(), 2);
        if (sistema) QVERIFY(tab->findChild<Interruptor*>(QStringLiteral("switch-tempo-real"))->isVisible());
    }

    // ------------------------------------------------------------ notifications

    void notificacoesMostramEscolhasEEmBreve() {
        auto* tab = abrir<NotificacoesTab>();
        struct Caso {
            const char* chave;
            bool ligado, ativo, emBreve;
        };
        // An unavailable kind shows off and inert even when the server says it is on.
        for (const Caso& c : {Caso{"acesso_negado", true, true, false}, Caso{"previsao", false, true, false},
                              Caso{"balanca", false, false, true}}) {
            // For balanca the server sends "ativo":true with "disponivel":false, and the expected
            // result is switch off, disabled and tagged.
            auto* sw = interruptor(tab, QString::fromLatin1(c.chave));
            QVERIFY2(sw, c.chave);
            QCOMPARE(sw->isChecked(), c.ligado);
            QCOMPARE(sw->isEnabled(), c.ativo);
            auto* linha = tab->findChild<QWidget*>(QStringLiteral("item-notificacao-") + QLatin1String(c.chave));
            // Searched inside the row, so a tag belonging to another kind cannot satisfy the
            // check.
            QCOMPARE(linha->findChild<EtiquetaEmBreve*>() != nullptr, c.emBreve);
        }
        // The switch is named after its kind for assistive technology.
        auto* sw = interruptor(tab, QStringLiteral("previsao"));
        QCOMPARE(QAccessible::queryAccessibleInterface(sw)->text(QAccessible::Name),
                 QStringLiteral("Previsão acima do normal"));
        QVERIFY(QAccessible::queryAccessibleInterface(sw)->state().checkable);

        // Clicking the inert one sends nothing.
        QTest::mouseClick(interruptor(tab, QStringLiteral("balanca")), Qt::LeftButton);
        // Proving that nothing was sent needs some time: a request would arrive only once the
        // event loop runs, so an immediate check would pass even if one were on its way.
        QTest::qWait(50);
        QVERIFY(pedidos("/api/preferencias/notificacao").isEmpty());
        QVERIFY(!interruptor(tab, QStringLiteral("balanca"))->isChecked());
    }

    // Each switch moves at once, is disabled until its own save ends (two
    // may run together), and the bell reloads after each success.
    void alternarSalvaNaHoraEAtualizaOSino() {
        // Long enough for the second switch to be clicked while the first save is still waiting,
        // which makes the overlapping state observable.
        respNotificacao_.atrasoMs = 300;
        alertas_ = R"({"alertas":[{"tipo":"aviso","titulo":"Acesso negado","descricao":"Cartão 04A3"}]})";
        auto* tab = abrir<NotificacoesTab>();
        auto* previsao = interruptor(tab, QStringLiteral("previsao"));
        auto* negado = interruptor(tab, QStringLiteral("acesso_negado"));
        QTest::mouseClick(previsao, Qt::LeftButton);
        // There is no wait between the click and these checks, so the switch must move and lock
        // within the click itself, before the server answers.
        QVERIFY(previsao->isChecked());
        QVERIFY(!previsao->isEnabled());
        QVERIFY(tab->salvando(QStringLiteral("previsao")));
        QVERIFY(negado->isEnabled());
        QTest::mouseClick(negado, Qt::LeftButton);
        QVERIFY(!negado->isChecked());
        QVERIFY(!negado->isEnabled());

        QVERIFY(esperar([&] { return previsao->isEnabled() && negado->isEnabled(); }));
        QVERIFY(previsao->isChecked());
        QVERIFY(!negado->isChecked());
        const auto salvos = pedidos("/api/preferencias/notificacao");
        // The two saves are separate requests, expected in the order of the clicks: previsao
        // turned on, then acesso_negado turned off.
        QCOMPARE(salvos.size(), 2);
        QCOMPARE(salvos[0].metodo(), QByteArray("POST"));
        QCOMPARE(corpoDe(salvos[0]), json(R"({"chave":"previsao","ativo":true})"));
        QCOMPARE(corpoDe(salvos[1]), json(R"({"chave":"acesso_negado","ativo":false})"));
        // One bell reload per save, after it.
        QVERIFY(esperar([&] { return pedidos("/api/notificacoes").size() == 2; }));
        QCOMPARE(app_->alertas().size(), size_t(1));
        QCOMPARE(app_->alertas()[0].titulo, QStringLiteral("Acesso negado"));
        QVERIFY(mensagemNaBarra().isEmpty());

        // The choices live in the tab: a reload keeps them although the server still says otherwise.
        tab->recarregar();
        aguardarCarga(tab);
        // Confirms that the reload really asked the server again. prefs_ still says previsao is
        // off, so the switch being on below must come from the choice kept in the tab.
        QCOMPARE(pedidos("/api/preferencias").size(), 2);
        QVERIFY(interruptor(tab, QStringLiteral("previsao"))->isChecked());
        QVERIFY(!interruptor(tab, QStringLiteral("acesso_negado"))->isChecked());
        // A tab built again starts from the server's values.
        auto* nova = abrir<NotificacoesTab>();
        // Opening the new tab destroyed the old window, and with it the kept choices. The fake
        // server never stored the change, so previsao is off again.
        QVERIFY(!interruptor(nova, QStringLiteral("previsao"))->isChecked());
    }

    // A refused change: the switch goes on, comes back off, the server's
    // sentence shows in the message bar, the bell is left alone and the
    // keyboard focus returns to the switch.
    void falhaDevolveOInterruptor() {
        respNotificacao_ = RespostaFalsa::json(403, R"({"mensagem":"Só o administrador muda este alerta."})");
        // Set after the assignment above, which replaces the whole answer including its delay. The
        // wait leaves time to see the switch on and disabled.
        respNotificacao_.atrasoMs = 150;
        auto* tab = abrir<NotificacoesTab>();
        auto* sw = interruptor(tab, QStringLiteral("previsao"));
        // Qt takes the focus away from a widget that becomes disabled, so the switch has to be
        // given it back after the failure; the hasFocus() check below depends on starting with it
        // here.
        sw->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sw, Qt::Key_Space);
        QVERIFY(sw->isChecked());
        QVERIFY(!sw->isEnabled());
        QVERIFY(esperar([&] { return sw->isEnabled(); }));
        QVERIFY(!sw->isChecked());
        QCOMPARE(mensagemNaBarra(), QStringLiteral("Só o administrador muda este alerta."));
        QCOMPARE(BarraMensagens::existente(raiz_.get())->duracaoMs(), 4000);
        QVERIFY(sw->hasFocus());
        QVERIFY(pedidos("/api/notificacoes").isEmpty());
        // The request carried the new value, true, although the switch has already gone back to
        // off.
        QCOMPARE(corpoDe(pedidos("/api/preferencias/notificacao").value(0)),
                 json(R"({"chave":"previsao","ativo":true})"));
        // A later reload shows the value as it was before the refused change.
        tab->recarregar();
        aguardarCarga(tab);
        QVERIFY(!interruptor(tab, QStringLiteral("previsao"))->isChecked());
    }

    // A save still running when the tab goes away: its failure still reaches
    // the window's message bar and nothing touches the freed tab.
    void falhaDepoisDeFecharAAba() {
        respNotificacao_ = RespostaFalsa::json(500, R"({"mensagem":"Tente mais tarde."})");
        // Holds the answer back until after the tab has been deleted.
        respNotificacao_.atrasoMs = 150;
        auto* tab = abrir<NotificacoesTab>();
        QTest::mouseClick(interruptor(tab, QStringLiteral("previsao")), Qt::LeftButton);
        // Deleting a child also removes it from its parent, so raiz_ will not free it again. The
        // window itself stays, and the message bar is looked up there.
        delete tab;
        QVERIFY(esperar([&] { return !mensagemNaBarra().isEmpty(); }));
        QCOMPARE(mensagemNaBarra(), QStringLiteral("Tente mais tarde."));
    }

    // ------------------------------------------------------------ system

    // A stored value that is not among the options shows the first option,
    // yet a save without touching the selector sends the stored value.
    void seletoresComSubstitutos_data() {
        QTest::addColumn<QByteArray>("sistema");
        QTest::addColumn<QByteArray>("opcoes");
        QTest::addColumn<QStringList>("periodos");
        QTest::addColumn<QStringList>("itens");
        QTest::addColumn<QString>("periodoMostrado");
        QTest::addColumn<QString>("itensMostrado");
        QTest::addColumn<QByteArray>("enviado");
        const QStringList tres{"Este mês", "Últimos 7 dias", "Últimos 30 dias"};
        const QStringList opcoes{"10", "25", "50"};
        // The baseline: both stored values are among the options, so what is shown and what is
        // sent agree.
        QTest::newRow("valores das opções") << QByteArray(R"({"periodo_padrao":"30","itens_pagina":50})") << kOpcoes
                                            << tres << opcoes << "Últimos 30 dias"
                                            << "50" << QByteArray(R"({"periodo_padrao":"30","itens_pagina":50})");
        // "15" is not offered, so the selector shows the first entry, "Este mês", while the save
        // must still send "15" and not "mes".
        QTest::newRow("período fora das opções")
            << QByteArray(R"({"periodo_padrao":"15","itens_pagina":25})") << kOpcoes << tres << opcoes << "Este mês"
            << "25" << QByteArray(R"({"periodo_padrao":"15","itens_pagina":25})");
        // The same rule for the page size: 33 is stored, "10" is shown, 33 is sent.
        QTest::newRow("itens fora das opções") << QByteArray(R"({"periodo_padrao":"7","itens_pagina":33})") << kOpcoes
                                               << tres << opcoes << "Últimos 7 dias"
                                               << "10" << QByteArray(R"({"periodo_padrao":"7","itens_pagina":33})");
        // Without options the tab uses its own lists, and without stored values its own defaults.
        // The page size default is 20, the second entry, so this is not the first-entry fallback
        // of the rows above.
        QTest::newRow("sem opções: as padrão")
            << QByteArray(R"({})") << QByteArray()
            << QStringList{"Este mês", "Últimos 7 dias", "Últimos 30 dias", "Últimos 90 dias"}
            << QStringList{"10", "20", "50"} << "Este mês"
            << "20" << QByteArray(R"({"periodo_padrao":"mes","itens_pagina":20})");
    }
    void seletoresComSubstitutos() {
        QFETCH(QByteArray, sistema);
        QFETCH(QByteArray, opcoes);
        QFETCH(QStringList, periodos);
        QFETCH(QStringList, itens);
        QFETCH(QString, periodoMostrado);
        QFETCH(QString, itensMostrado);
        QFETCH(QByteArray, enviado);
        // Replaces the answer prepared in init(); it has to happen before the tab loads.
        prefs_ = preferencias(sistema, opcoes);
        auto* tab = abrir<SistemaTab>();
        auto* periodo = tab->findChild<QComboBox*>(QStringLiteral("periodo-padrao"));
        auto* porPagina = tab->findChild<QComboBox*>(QStringLiteral("itens-pagina"));
        QCOMPARE(itensDe(periodo), periodos);
        QCOMPARE(itensDe(porPagina), itens);
        QCOMPARE(periodo->currentText(), periodoMostrado);
        QCOMPARE(porPagina->currentText(), itensMostrado);
        auto* fuso = tab->findChild<QLineEdit*>(QStringLiteral("fuso-horario"));
        // Also expected in the last row, whose answer has no "fuso", so the tab must supply the
        // same text by itself.
        QCOMPARE(fuso->text(), QStringLiteral("Horário de Brasília (GMT-3)"));
        QVERIFY(fuso->isReadOnly());

        // Neither selector has been touched, so the request shows what the tab kept from the load
        // rather than what it displays.
        tab->findChild<BotaoEnviar*>(QStringLiteral("btn-salvar-sistema"))->click();
        QVERIFY(esperar([&] { return !pedidos("/api/preferencias/sistema").isEmpty(); }));
        QCOMPARE(corpoDe(pedidos("/api/preferencias/sistema")[0]), json(enviado));
    }

    // The save: busy while it runs, then the server's sentence; picking a
    // new value clears a success notice but never an error notice.
    void salvarEAvisos() {
        respSistema_.atrasoMs = 200;
        auto* tab = abrir<SistemaTab>();
        auto* periodo = tab->findChild<QComboBox*>(QStringLiteral("periodo-padrao"));
        auto* porPagina = tab->findChild<QComboBox*>(QStringLiteral("itens-pagina"));
        auto* salvar = tab->findChild<BotaoEnviar*>(QStringLiteral("btn-salvar-sistema"));
        // Returns the text of the first notice of the given kind, or an empty string when there is
        // none. Success and error are asked for separately so that a test can tell which of them
        // was cleared.
        auto aviso = [tab](bool positivo) -> QString {
            for (auto* a : tab->findChildren<AvisoFormulario*>())
                if (a->positivo() == positivo) return a->texto();
            return {};
        };

        // Choosing with the keyboard, as a user would.
        porPagina->setFocus(Qt::TabFocusReason);
        // The default answer stores 25, the middle of 10, 25 and 50, so one step down gives 50.
        QTest::keyClick(porPagina, Qt::Key_Down);
        QCOMPARE(porPagina->currentText(), QStringLiteral("50"));
        QCOMPARE(tab->itensEscolhidos(), std::optional<qint64>(50));
        periodo->setFocus(Qt::TabFocusReason);
        // One step up from "Últimos 30 dias" is "Últimos 7 dias". The tab must report the option's
        // value, "7", not its label.
        QTest::keyClick(periodo, Qt::Key_Up);
        QCOMPARE(tab->periodoEscolhido(), std::optional<QString>(QStringLiteral("7")));

        salvar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(salvar, Qt::Key_Space);
        QVERIFY(salvar->enviando());
        QVERIFY(!salvar->isEnabled());
        QVERIFY(esperar([&] { return !salvar->enviando(); }));
        QCOMPARE(corpoDe(pedidos("/api/preferencias/sistema").value(0)),
                 json(R"({"periodo_padrao":"7","itens_pagina":50})"));
        QCOMPARE(aviso(true), QStringLiteral("Preferências salvas."));
        QVERIFY(aviso(false).isEmpty());
        // No reload after a save: the choices stay selected.
        QCOMPARE(pedidos("/api/preferencias").size(), 1);
        QCOMPARE(porPagina->currentText(), QStringLiteral("50"));

        // Goes from 50 back to 25, a real change of value, which is what clears the success
        // notice.
        QTest::keyClick(porPagina, Qt::Key_Up);
        QVERIFY(aviso(true).isEmpty());

        respSistema_ = RespostaFalsa::json(422, R"({"mensagem":"Período inválido."})");
        salvar->click();
        QVERIFY(esperar([&] { return !aviso(false).isEmpty(); }));
        QCOMPARE(aviso(false), QStringLiteral("Período inválido."));
        // The refused save leaves the selection as it was; the step down below then returns it to
        // 50 without clearing the error.
        QCOMPARE(porPagina->currentText(), QStringLiteral("25"));
        porPagina->setFocus(Qt::TabFocusReason);
        QTest::keyClick(porPagina, Qt::Key_Down);
        QCOMPARE(aviso(false), QStringLiteral("Período inválido."));

        // A server that confirms without a sentence: "Pronto."; the error goes.
        respSistema_ = RespostaFalsa::json(200, "{}");
        salvar->click();
        QVERIFY(esperar([&] { return !aviso(true).isEmpty(); }));
        QCOMPARE(aviso(true), QStringLiteral("Pronto."));
        QVERIFY(aviso(false).isEmpty());
        // Index 2 is the third save: the first succeeded, the second was refused with 422. It
        // carries 50 because of the last step down.
        QCOMPARE(corpoDe(pedidos("/api/preferencias/sistema").value(2)),
                 json(R"({"periodo_padrao":"7","itens_pagina":50})"));
    }

    // ------------------------------------------------------------ whole app

    // "Escuro" re-themes the whole app at once (the root cross-fades, the page
    // stays), is stored, and is still the chosen tile when the page opens again.
    void temaEscolhidoAplicadoELembrado() {
        std::unique_ptr<PortivaApp> raiz;
        AppShell* shell = appInteiro(raiz, AbaConfig::aparencia);
        QVERIFY(shell);
        QCOMPARE(Tema::atual().brilho(), Brilho::Claro);
        ConfiguracoesScreen* cfg = configuracoes(shell);
        auto* aba = qobject_cast<AparenciaTab*>(cfg->vista(AbaConfig::aparencia));
        QVERIFY(aba);
        QVERIFY(aba->bloco(ThemeMode::Light)->isChecked());
        QVERIFY(!aba->bloco(ThemeMode::Dark)->isChecked());

        QTest::mouseClick(aba->bloco(ThemeMode::Dark), Qt::LeftButton);
        QCOMPARE(app_->themeMode(), ThemeMode::Dark);
        QCOMPARE(Tema::atual().pal(), AppPalette::dark());
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppPalette::dark().bg);
        // Checked straight after the click, while the cross-fade is still running.
        QVERIFY(raiz->temaEmTransicao());
        // The same page object must still be on top: the new theme is applied to the existing
        // widgets and the page is not rebuilt.
        QCOMPARE(configuracoes(shell), cfg);
        QVERIFY(aba->bloco(ThemeMode::Dark)->isChecked());
        QVERIFY(!aba->bloco(ThemeMode::Light)->isChecked());
        // Read through a separate QSettings object, so it checks the stored value and not the
        // controller's memory.
        QCOMPARE(QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).value("tema").toString(),
                 nomeDoTema(ThemeMode::Dark));

        // Tapping the chosen tile keeps it chosen.
        QTest::mouseClick(aba->bloco(ThemeMode::Dark), Qt::LeftButton);
        QVERIFY(aba->bloco(ThemeMode::Dark)->isChecked());
        QCOMPARE(app_->themeMode(), ThemeMode::Dark);

        // Leaves the settings page, so that the next openConfig has to build a new one whose tiles
        // take their state from the controller.
        QVERIFY(shell->pilha()->voltar());
        shell->openConfig(AbaConfig::aparencia);
        auto* denovo = qobject_cast<AparenciaTab*>(configuracoes(shell)->vista(AbaConfig::aparencia));
        QVERIFY(denovo && denovo != aba);
        // Checks that exactly one of the three tiles is chosen, the dark one.
        for (ThemeMode m : {ThemeMode::Light, ThemeMode::Dark, ThemeMode::System})
            QCOMPARE(denovo->bloco(m)->isChecked(), m == ThemeMode::Dark);

        // The keyboard reaches the tiles too.
        denovo->bloco(ThemeMode::Light)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(denovo->bloco(ThemeMode::Light), Qt::Key_Space);
        QCOMPARE(app_->themeMode(), ThemeMode::Light);
        QCOMPARE(Tema::atual().brilho(), Brilho::Claro);
        QVERIFY(denovo->bloco(ThemeMode::Light)->isChecked());
        QVERIFY(!denovo->bloco(ThemeMode::Dark)->isChecked());

        // The next start reads the choice back.
        aguardar(app_->setThemeMode(ThemeMode::Dark));
        AppController::Opcoes o;
        // Gives the second controller a token store in memory, so it does not share a stored
        // session. The options are moved into it because they hold this unique_ptr and cannot be
        // copied.
        o.tokens = std::make_unique<MemoryTokenStore>();
        AppController outro(std::move(o));
        aguardar(outro.init());
        QCOMPARE(outro.themeMode(), ThemeMode::Dark);
    }

    // The live switch stops and starts the poller; a change made elsewhere moves it.
    void tempoRealParaERetomaOPoller() {
        std::unique_ptr<PortivaApp> raiz;
        AppShell* shell = appInteiro(raiz, AbaConfig::sistema);
        QVERIFY(shell);
        auto* aba = qobject_cast<SistemaTab*>(configuracoes(shell)->vista(AbaConfig::sistema));
        QVERIFY(aba);
        // appInteiro() does not wait for the tab's load, and the live switch exists only in the
        // loaded view, so looking it up earlier could give null.
        aguardarCarga(aba);
        auto* sw = aba->findChild<Interruptor*>(QStringLiteral("switch-tempo-real"));
        QVERIFY(sw);
        QVERIFY(sw->isChecked());
        // The flag and the poller are checked separately throughout, since the flag could change
        // without the poller following it.
        QVERIFY(app_->aoVivo().rodando());

        QTest::mouseClick(sw, Qt::LeftButton);
        QVERIFY(!app_->aoVivoAtivo());
        QVERIFY(!app_->aoVivo().rodando());
        QVERIFY(!sw->isChecked());
        QCOMPARE(QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).value("ao_vivo").toBool(), false);

        sw->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sw, Qt::Key_Space);
        QVERIFY(app_->aoVivoAtivo());
        QVERIFY(app_->aoVivo().rodando());
        QVERIFY(sw->isChecked());

        // Changed through the controller instead of the switch, as another part of the app would
        // do it; the switch has to follow.
        aguardar(app_->setAoVivoAtivo(false));
        QVERIFY(!sw->isChecked());
        // A reload of the preferences leaves the device's flag alone.
        aba->recarregar();
        aguardarCarga(aba);
        QVERIFY(!app_->aoVivoAtivo());
        // Looked up again because the reload may have replaced the switch that `sw` points to.
        QVERIFY(!aba->findChild<Interruptor*>(QStringLiteral("switch-tempo-real"))->isChecked());
    }
};

// Creates a QApplication, which widgets need, and runs the slots above. The .moc include that
// follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstPreferenciasTabs)
#include "tst_preferencias_tabs.moc"
