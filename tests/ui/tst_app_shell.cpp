/*
 * Runs the app shell against a fake server and checks its tabs, links, settings page, live
 * notices, layouts and sign-out, along with the message bar and the avatar it uses. init()
 * prepares a signed-in controller and a server that answers the live poll from a RoteiroAoVivo,
 * which the test fills. novoShell() puts the shell in a window, normally with PaginaTeste pages
 * that count how often they are built and reloaded. consultar() then queues one poll answer and
 * requests it, and the effect is read from the reload counters, the message bar and the requests
 * the server recorded. The shell polls on its own as soon as it opens, so tests that script
 * answers first call esperarPrimeiraConsulta().
 */
#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/abas.h"
#include "screens/configuracoes/configuracoes_screen.h"
#include "sessao_teste.h"
#include "shell/alert_bell.h"
#include "shell/app_shell.h"
#include "shell/barra_navegacao.h"
#include "shell/gaveta.h"
#include "shell/menu_lateral.h"
#include "shell/navegacao.h"
#include "shell/page_header.h"
#include "shell/user_avatar.h"
#include "test_helpers.h"
#include "widgets/async_body.h"
#include "widgets/barra_mensagens.h"
#include "widgets/coluna_pagina.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/tab_refresh.h"
#include "widgets/tema_aplicacao.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include <deque>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// Pasted after "usuario": in the login answer, so it has to remain one complete JSON object. The
// raw pieces are joined with nothing between them.
const QByteArray kUsuarioJson =
    R"({"id":3,"nome":"Ana Lima","email":"ana@tarvo.com","perfil":"admin","cargo":null,"telefone":null,)"
    R"("matricula":null,"foto":null,"empresa":{"id":1,"nome":"Tarvo","cnpj":null,"cidade":null,)"
    R"("estado":null,"horario_funcionamento":null}})";

// Builds one poll answer. eventos goes in unquoted and must be the text of a JSON array; it is
// filled in last, so a "%1" inside it would stay as it is. novos is not derived from it, which
// lets a test announce 2 accesses with an empty list. Both texts are read as Latin-1, so keep them
// ASCII.
QByteArray estado(const char* assinatura, int ultimoLog, int novos, const char* eventos = "[]") {
    return QStringLiteral(R"({"assinatura":"%1","ultimoLog":%2,"novosAcessos":%3,"eventos":%4})")
        .arg(QLatin1String(assinatura))
        .arg(ultimoLog)
        .arg(novos)
        .arg(QLatin1String(eventos))
        .toUtf8();
}

// Answers of GET /api/aovivo, one per request; the last repeats.
struct RoteiroAoVivo {
    // The handler moves the front into ultima and then answers with ultima, so one queued item
    // changes one answer and becomes the repeated one.
    std::deque<QByteArray> fila;
    // What the shell's own first request receives, before a test has queued anything: signature
    // "s0", last log 100, no new access.
    QByteArray ultima = estado("s0", 100, 0);
    QByteArray alertas = R"({"alertas":[]})";
};

// A tab page that remembers how often it was built and reloaded, and keeps
// a text field whose content shows whether the page survived.
class PaginaTeste : public QWidget {
public:
    // criadas points at this tab's slot in the test's criadas_ array. It is raised on
    // construction, so a page that was rebuilt instead of kept shows up as 2.
    PaginaTeste(const AppShell::ContextoAba& c, int aba, int* criadas) : QWidget(nullptr) {
        setObjectName(QStringLiteral("pagina-teste-%1").arg(aba));
        ++*criadas;
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        // The header gets the shell's menu callback, so a click on its menu button opens the real
        // drawer in trocaDeLayout.
        cabecalho = new PageHeader(QStringLiteral("Aba %1").arg(aba), QStringLiteral("sub"), c.onMenu, {}, true, this);
        l->addWidget(cabecalho);
        campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("campo-teste"));
        l->addWidget(campo);
        l->addStretch();
        temRecarga = c.tabRefresh != nullptr;
        // Counts changes of the tab's reload counter, not the first build. A tab that is handed no
        // counter gets no TabRefresh, and its recargas stays 0.
        if (c.tabRefresh) new TabRefresh(c.tabRefresh, this, [this] { ++recargas; });
    }
    PageHeader* cabecalho;
    QLineEdit* campo;
    int recargas = 0;
    bool temRecarga = false;
};

}  // namespace

class TstAppShell : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    // Shared with the server's handler, which holds its own reference, so the test can go on
    // queueing answers while the handler reads them.
    std::shared_ptr<RoteiroAoVivo> roteiro_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> janela_;
    // Not an owner: the window deletes the shell. It must be set to null whenever the shell or its
    // window goes.
    AppShell* shell_ = nullptr;
    // Pages built per tab, indexed like the Aba values.
    std::array<int, kNumAbas> criadas_{};

    int pedidos(const QByteArray& caminho) const { return int(srv_->requisicoesPara(caminho).size()); }
    // The cast is unchecked and holds only for a shell built with test pages; with the real
    // screens use shell_->pagina(). A tab not visited yet gives null.
    PaginaTeste* pagina(Aba aba) const { return static_cast<PaginaTeste*>(shell_->pagina(aba)); }
    // Looks up the bar without creating one, so it can be null while no message has been shown;
    // hence the pointer checks in the tests.
    BarraMensagens* barra() const { return BarraMensagens::existente(janela_.get()); }

    // One answer of the poller, fully processed (batches are queued).
    void consultar(const QByteArray& corpo) {
        // Queued before the request, so that this request is the one that takes it. No other
        // request may be under way, or that one could use up the answer instead.
        roteiro_->fila.push_back(corpo);
        aguardar(app_->aoVivo().consultarAgora());
        // Lets the event loop deliver the queued batch to the shell before the caller looks at the
        // result.
        QTest::qWait(20);
    }

    // The shell's own first request has been answered and applied: a request
    // of ours goes out only once it is (one at a time).
    void esperarPrimeiraConsulta() {
        QTRY_COMPARE(pedidos("/api/aovivo"), 1);
        // consultarAgora() sends nothing while another request is running, so it is repeated, up
        // to 300 times with 10 ms pauses, until the server sees a second request. That one going
        // out proves the first is finished.
        for (int i = 0; i < 300 && pedidos("/api/aovivo") < 2; ++i) {
            aguardar(app_->aoVivo().consultarAgora());
            if (pedidos("/api/aovivo") < 2) QTest::qWait(10);
        }
        // Callers count from here: two requests have been made, both answered with the initial
        // state.
        QCOMPARE(pedidos("/api/aovivo"), 2);
    }

    // Request number `n` has been answered and applied.
    void esperarFimDaConsulta(int n) {
        // Uses the same proof as esperarPrimeiraConsulta(): request n + 1 can go out only after n
        // is finished. It therefore adds one request of its own, so after a call with 3 the count
        // is 4.
        for (int i = 0; i < 300 && pedidos("/api/aovivo") <= n; ++i) {
            aguardar(app_->aoVivo().consultarAgora());
            if (pedidos("/api/aovivo") <= n) QTest::qWait(10);
        }
        QCOMPARE(pedidos("/api/aovivo"), n + 1);
    }

    void novoShell(int largura = 1280, bool telasReais = false) {
        // Starts from the default factories and replaces only those of the tabs, so the settings
        // page is the real one even among test pages; links() depends on that.
        AppShell::Fabricas f = fabricasPadrao();
        if (!telasReais)
            for (const Destino& d : destinos())
                f.abas[d.aba] = [this, i = indice(d.aba)](const AppShell::ContextoAba& c) {
                    // i is copied into the lambda, so the page made later still writes to the slot
                    // of its own tab.
                    return new PaginaTeste(c, i, &criadas_[i]);
                };
        janela_ = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela_.get());
        l->setContentsMargins(0, 0, 0, 0);
        // The window owns the shell, and the layout makes it fill the window, so the width given
        // to the window is the width the shell lays itself out for.
        shell_ = new AppShell(*app_, f, janela_.get());
        l->addWidget(shell_);
        janela_->resize(largura, 720);
        janela_->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela_.get()));
        // Key events and focusWidget() depend on an active window, so waiting for it to be exposed
        // is not enough.
        QApplication::setActiveWindow(janela_.get());
        QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
    }

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        iniciarRecursos();
        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    }

    void init() {
        // Stored preferences outlive a controller, so they are cleared before the new one is made.
        // Otherwise a value saved by one test could reach the next.
        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
        srv_ = std::make_unique<FakeServer>();
        roteiro_ = std::make_shared<RoteiroAoVivo>();
        srv_->responderJson("POST", "/api/login", 200, R"({"token":"tk","usuario":)" + kUsuarioJson + "}");
        srv_->responderJson("GET", "/api/notificacoes", 200, R"({"alertas":[]})");
        // The handler captures copies of these instead of the test object, so it keeps using the
        // script it was created with.
        auto r = roteiro_;
        auto* s = srv_.get();
        srv_->manipulador = [r, s](const RequisicaoCrua& q) {
            if (q.caminho() == "/api/aovivo") {
                // An empty queue leaves ultima alone, so a request the test did not script repeats
                // the last state and announces no change.
                if (!r->fila.empty()) {
                    r->ultima = r->fila.front();
                    r->fila.pop_front();
                }
                return RespostaFalsa::json(200, r->ultima);
            }
            if (q.caminho() == "/api/login")
                return RespostaFalsa::json(200, R"({"token":"tk","usuario":)" + kUsuarioJson + "}");
            if (q.caminho() == "/api/notificacoes") return RespostaFalsa::json(200, r->alertas);
            // Only the dashboard's answer holds an alert; /api/notificacoes starts with none. The
            // bell count in telasReaisEF5 therefore shows where its number comes from.
            if (q.caminho() == "/api/painel")
                return RespostaFalsa::json(200, R"({"alertas":[{"tipo":"aviso","titulo":"Estoque","descricao":"x"}]})");
            if (q.caminho() == "/api/analise-mensal")
                return RespostaFalsa::json(200, R"({"mes":"2025-03","mesRotulo":"Março de 2025"})");
            (void)s;
            // Unknown paths fail with a 404 instead of an empty success, so a wrong address does
            // not pass for an answer.
            return RespostaFalsa::json(404, R"({"mensagem":"?"})");
        };
        // The hour-long live poll leaves only the immediate requests of `retomar` and the test's own.
        app_ = controladorConectado(srv_->baseUrl());
        // Qt Test runs every test on the same object, so the counts have to be cleared by hand.
        criadas_ = {};
    }

    void cleanup() {
        // The window goes first, since its shell uses the controller. shell_ would dangle after
        // that, and the server stays up until its client is gone.
        janela_.reset();
        shell_ = nullptr;
        app_.reset();
        srv_.reset();
    }

    // The real dashboard and analysis in the shell: F5 reloads the visible
    // page once, wherever the focus is in the window; hidden pages do not answer.
    void telasReaisEF5() {
        novoShell(1280, true);
        QTRY_COMPARE(pedidos("/api/painel"), 1);
        auto* painel = shell_->pagina(Aba::painel);
        QVERIFY(painel);
        auto* sino = painel->findChild<AlertBell*>();
        QTRY_COMPARE(sino->quantidade(), 1);

        QWidget* corpo = painel->findChild<AsyncBodyBase*>();
        // The key is sent only after the first load has ended, so the second request can be put
        // down to F5.
        QTRY_VERIFY(!static_cast<AsyncBodyBase*>(corpo)->rodando());
        corpo->setFocus();
        // The body may not accept the focus; with no focused widget the key goes to the window,
        // which must work as well.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : janela_.get(), Qt::Key_F5);
        QTRY_COMPARE(pedidos("/api/painel"), 2);

        shell_->select(Aba::analise);
        QTRY_COMPARE(pedidos("/api/analise-mensal"), 1);
        QTRY_VERIFY(!shell_->pagina(Aba::analise)->findChild<AsyncBodyBase*>()->rodando());
        shell_->menu()->item(Aba::analise)->setFocus();  // focus outside the page
        QTest::keyClick(shell_->menu()->item(Aba::analise), Qt::Key_F5);
        QTRY_COMPARE(pedidos("/api/analise-mensal"), 2);
        // Leaves time for a request the hidden dashboard should not make. Its count stays at 2,
        // the opening load and its own F5.
        QTest::qWait(50);
        QCOMPARE(pedidos("/api/painel"), 2);
    }

    // First visit creates the page; any later selection reloads it.
    void selecaoERecarga() {
        novoShell();
        QCOMPARE(shell_->aba(), Aba::painel);
        // Opening the shell builds the first tab and no other.
        QCOMPARE(criadas_, (std::array<int, kNumAbas>{1, 0, 0, 0, 0}));
        for (int i = 1; i < kNumAbas; ++i) QVERIFY(!shell_->pagina(Aba(i)));

        // The numbers in the spy names are tab indexes: relatorios is 4, painel is 0.
        QSignalSpy recarga4(shell_->recarga(Aba::relatorios), &ContadorRecarga::mudou);
        QSignalSpy recarga0(shell_->recarga(Aba::painel), &ContadorRecarga::mudou);
        shell_->select(Aba::relatorios);
        // A first visit builds the page without touching its counter, because a signal here would
        // make a new page load twice.
        QCOMPARE(criadas_[4], 1);
        QCOMPARE(recarga4.count(), 0);
        shell_->select(Aba::relatorios);  // the current tab again
        QCOMPARE(recarga4.count(), 1);
        shell_->select(Aba::painel);
        // The first tab was built when the shell opened, so returning to it counts as a later
        // selection and reloads it.
        QCOMPARE(recarga0.count(), 1);
        shell_->select(Aba::relatorios);
        QCOMPARE(recarga4.count(), 2);
        QCOMPARE(criadas_[4], 1);
        // One reload for the repeated selection and one for the return, both received by the page
        // built on the first visit.
        QCOMPARE(pagina(Aba::relatorios)->recargas, 2);

        // The assistant gets no reload signal; the others do.
        shell_->select(Aba::assistente);
        QVERIFY(!pagina(Aba::assistente)->temRecarga);
        QVERIFY(pagina(Aba::relatorios)->temRecarga);

        // Menu items select like the shell does.
        QTest::mouseClick(shell_->menu()->item(Aba::pessoas), Qt::LeftButton);
        QCOMPARE(shell_->aba(), Aba::pessoas);
        QVERIFY(shell_->menu()->item(Aba::pessoas)->atual());
        QVERIFY(!shell_->menu()->item(Aba::relatorios)->atual());
    }

    // A reader hears which page is current: the menu's and the bottom bar's
    // items are tabs that report their selected state, and the focus moves
    // into the page chosen, which is named after its tab.
    void paginaAtualAnunciada_data() {
        QTest::addColumn<int>("largura");
        // The two widths lie on either side of the switch at 900, so the same checks run on both
        // kinds of navigation.
        QTest::newRow("menu lateral") << 1280;
        QTest::newRow("barra inferior") << 800;
    }

    void paginaAtualAnunciada() {
        QFETCH(int, largura);
        novoShell(largura);
        // Takes the item from whichever control the current layout shows. The casts give the two
        // branches of the conditional a common type, as the item classes differ.
        auto item = [this](Aba aba) -> QAbstractButton* {
            return shell_->amplo() ? static_cast<QAbstractButton*>(shell_->menu()->item(aba))
                                   : static_cast<QAbstractButton*>(shell_->barra()->item(aba));
        };
        // The shell opens on painel, so that tab comes last and each step is a real change of
        // page.
        for (Aba escolhida : {Aba::analise, Aba::relatorios, Aba::painel}) {
            item(escolhida)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(item(escolhida), Qt::Key_Space);
            QCOMPARE(shell_->aba(), escolhida);
            // Goes through every destination, not just the chosen one, so a second item reported
            // as selected would fail too.
            for (const Destino& d : destinos()) {
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(item(d.aba));
                QCOMPARE(i->role(), QAccessible::PageTab);
                QCOMPARE(i->text(QAccessible::Name), d.rotulo);
                QCOMPARE(i->state().selected, d.aba == escolhida);
                QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            }
            // The focus moves into the page just chosen.
            QWidget* foco = QApplication::focusWidget();
            QVERIFY(foco && shell_->pagina(escolhida)->isAncestorOf(foco));
        }
        // A reader's press acts like a click.
        QAccessible::queryAccessibleInterface(item(Aba::pessoas))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(shell_->aba(), Aba::pessoas);
    }

    // Ctrl+1…5 select like the menu (a second press reloads). F5 belongs to
    // the data pages (tested with the real screens).
    void atalhosDeTeclado() {
        novoShell();
        // The digits count from 1: Ctrl+3 is the tab with index 2, pessoas.
        QTest::keyClick(janela_.get(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(shell_->aba(), Aba::pessoas);
        QSignalSpy recarga2(shell_->recarga(Aba::pessoas), &ContadorRecarga::mudou);
        QTest::keyClick(janela_.get(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(recarga2.count(), 1);
        QTest::keyClick(janela_.get(), Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(shell_->aba(), Aba::relatorios);

        // Not while the settings page is over the tabs; Alt+Left closes it.
        shell_->openConfig();
        // painel would be the result if the shortcut got through; relatorios shows that it was
        // ignored.
        QTest::keyClick(janela_.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(shell_->aba(), Aba::relatorios);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : janela_.get(), Qt::Key_Left,
                        Qt::AltModifier);
        QVERIFY(!shell_->pilha()->temPaginaEmpilhada());

        // Every control of the shell can be reached with Tab and has a name.
        for (auto* b : shell_->findChildren<QAbstractButton*>()) {
            // Buttons of the layout not in use are hidden, such as the bottom bar's on this wide
            // window, and cannot be reached with Tab.
            if (!b->isVisible()) continue;
            QVERIFY2(b->focusPolicy() & Qt::TabFocus, qPrintable(b->objectName()));
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
        }
    }

    void abaDoLink_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("aba");
        QTest::newRow("perfil") << "/configuracoes#perfil" << int(AbaConfig::perfil);
        QTest::newRow("aparencia") << "/configuracoes#aparencia" << int(AbaConfig::aparencia);
        QTest::newRow("notificacoes") << "/configuracoes#notificacoes" << int(AbaConfig::notificacoes);
        QTest::newRow("sistema") << "/configuracoes#sistema" << int(AbaConfig::sistema);
        QTest::newRow("integracoes") << "/configuracoes#integracoes" << int(AbaConfig::integracoes);
        // An alias: "iot" and "integracoes" open the same tab.
        QTest::newRow("iot") << "/configuracoes#iot" << int(AbaConfig::integracoes);
        QTest::newRow("seguranca") << "/configuracoes#seguranca" << int(AbaConfig::seguranca);
        // The tab exists but its name is not accepted in a link, so it ends on perfil like an
        // unknown fragment.
        QTest::newRow("aplicativo nao tem link") << "/configuracoes#aplicativo" << int(AbaConfig::perfil);
        QTest::newRow("sem fragmento") << "/configuracoes" << int(AbaConfig::perfil);
        QTest::newRow("fragmento vazio") << "/configuracoes#" << int(AbaConfig::perfil);
        // Names are compared with their case, so "IOT" is not "iot".
        QTest::newRow("maiusculas") << "/configuracoes#IOT" << int(AbaConfig::perfil);
        // Neither "iot#x" nor "x" is a known name, so the profile tab is used.
        QTest::newRow("segundo #") << "/configuracoes#iot#x" << int(AbaConfig::perfil);
    }
    void abaDoLink() {
        QFETCH(QString, link);
        QFETCH(int, aba);
        // The qualification is needed: inside this class the plain name would find the test
        // method, which hides the free function.
        QCOMPARE(int(portiva::abaDoLink(link)), aba);
    }

    // -1: nothing happens; 0-4: that tab; 100 + n: settings on tab n.
    void links_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("esperado");
        QTest::newRow("painel") << "/painel" << 0;
        QTest::newRow("acessos e a analise") << "/acessos" << 1;
        QTest::newRow("pessoas com fragmento") << "/pessoas#x" << 2;
        QTest::newRow("assistente") << "/assistente" << 3;
        QTest::newRow("relatorios com query") << "/relatorios?de=2024-01-01&ate=2024-01-31" << 4;
        QTest::newRow("config iot") << "/configuracoes#iot" << 100 + int(AbaConfig::integracoes);
        QTest::newRow("config sozinho") << "/configuracoes" << 100 + int(AbaConfig::perfil);
        // The query before the '#' is left out and the fragment still picks the tab, giving 100
        // plus the index of seguranca.
        QTest::newRow("config com query") << "/configuracoes?x=1#seguranca" << 100 + int(AbaConfig::seguranca);
        QTest::newRow("desconhecido") << "/dispositivos" << -1;
        QTest::newRow("vazio") << "" << -1;
        // Paths must match whole: a missing leading slash or an extra one at the end makes the
        // link unknown, and the shell stays where it is.
        QTest::newRow("sem barra") << "relatorios" << -1;
        QTest::newRow("barra final") << "/relatorios/" << -1;
    }
    void links() {
        QFETCH(QString, link);
        QFETCH(int, esperado);
        novoShell();
        // Leaves the opening tab first, so that "/painel" causes a visible change and an ignored
        // link is recognised by the shell still being on pessoas.
        shell_->select(Aba::pessoas);
        shell_->navegacao()->abrirLink(link);
        if (esperado < 0) {
            QCOMPARE(shell_->aba(), Aba::pessoas);
            QVERIFY(!shell_->pilha()->temPaginaEmpilhada());
        } else if (esperado < 100) {
            QCOMPARE(indice(shell_->aba()), esperado);
            QVERIFY(!shell_->pilha()->temPaginaEmpilhada());
        } else {
            // Settings are stacked over the tabs, so the tab underneath must not change.
            QCOMPARE(shell_->aba(), Aba::pessoas);
            auto* cfg = qobject_cast<ConfiguracoesScreen*>(shell_->pilha()->topo());
            QVERIFY(cfg);
            // Removes the offset of 100 that the data rows add to tell a settings tab from a main
            // tab.
            QCOMPARE(int(cfg->aba()), esperado - 100);
        }
    }

    // The settings page goes over the whole shell, has its back control and
    // is outside the shell's navigation.
    void configuracoesEmpilhadas() {
        novoShell();
        QTest::mouseClick(shell_->findChild<ItemMenu*>(QStringLiteral("menu-configuracoes")), Qt::LeftButton);
        QWidget* cfg = shell_->pilha()->topo();
        QVERIFY(qobject_cast<ConfiguracoesScreen*>(cfg));
        QCOMPARE(int(static_cast<ConfiguracoesScreen*>(cfg)->aba()), int(AbaConfig::perfil));
        QVERIFY(!shell_->menu()->isVisible());
        // Looked up from the settings page there is no shell navigation, while a tab page finds
        // it. Code shared by both has to cope with the null.
        QVERIFY(!ShellNavegacao::maybeOf(cfg));
        QVERIFY(ShellNavegacao::maybeOf(pagina(Aba::painel)));
        auto* cab = cfg->findChild<PageHeader*>();
        QCOMPARE(cab->controle(), PageHeader::Controle::Voltar);
        QVERIFY(!cab->sino() && !cab->atalhoIot());
        // The page leaves the stack at once but is destroyed a little later, so the stack is
        // checked directly and the deletion is waited for.
        QPointer<QWidget> vigia(cfg);
        QTest::mouseClick(cfg->findChild<QAbstractButton*>(QStringLiteral("btn-voltar")), Qt::LeftButton);
        QVERIFY(!shell_->pilha()->temPaginaEmpilhada());
        QTRY_VERIFY(!vigia);
        QVERIFY(shell_->menu()->isVisible());

        // The IoT shortcut of a page header asks for the integrations tab.
        QTest::mouseClick(pagina(Aba::painel)->cabecalho->atalhoIot(), Qt::LeftButton);
        // The shortcut must carry its target: the same page opened from the menu above started on
        // perfil.
        QCOMPARE(int(static_cast<ConfiguracoesScreen*>(shell_->pilha()->topo())->aba()), int(AbaConfig::integracoes));
    }

    void textoDoAviso_data() {
        QTest::addColumn<QByteArray>("evento");
        // Size of the whole batch, of which the text names one event; the suffix counts the
        // others, total - 1.
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("icone");
        QTest::newRow("um") << QByteArray(R"({"direcao":"entrada","nome":"Ana","hora":"08:00"})") << 1
                            << "Entrada · Ana · 08:00"
                            << "login_rounded";
        // An event without "direcao" is read as an entry. A total of 0 adds no suffix, just like
        // 1, so "(+-1 acessos)" cannot appear.
        QTest::newRow("total zero") << QByteArray(R"({"nome":"Ana","hora":"08:00"})") << 0 << "Entrada · Ana · 08:00"
                                    << "login_rounded";
        // Two accesses leave one other, which takes the singular: "(+1 acesso)".
        QTest::newRow("dois") << QByteArray(R"({"direcao":"saida","nome":"Rui","hora":"12:30"})") << 2
                              << "Saída · Rui · 12:30 (+1 acesso)"
                              << "logout_rounded";
        // A denied event without a name gets the text for an unregistered card. Three accesses
        // leave two others, in the plural.
        QTest::newRow("tres negado") << QByteArray(R"({"resultado":"negado","hora":"09:12"})") << 3
                                     << "Acesso negado · cartão não cadastrado · 09:12 (+2 acessos)"
                                     << "block_rounded";
        // Being denied outranks the direction, for the text and for the icon: this is an exit, yet
        // neither "Saída" nor its icon is used. Twelve accesses give "(+11 acessos)".
        QTest::newRow("saida negada") << QByteArray(R"({"direcao":"saida","resultado":"negado","nome":"X","hora":"1"})")
                                      << 12 << "Acesso negado · X · 1 (+11 acessos)"
                                      << "block_rounded";
    }
    void textoDoAviso() {
        QFETCH(QByteArray, evento);
        QFETCH(int, total);
        QFETCH(QString, texto);
        QFETCH(QString, icone);
        const EventoAcesso e = EventoAcesso::fromJson(Json::parse(evento.toStdString()));
        QCOMPARE(AppShell::textoDoAviso(e, total), texto);
        QCOMPARE(AppShell::iconeDoAviso(e), icone);
    }

    // A change reloads the visible tab and the alerts; a batch shows a notice
    // that stays, naming the last event; "Ver" follows it.
    void mudancaEAvisoDeAcesso() {
        novoShell();
        esperarPrimeiraConsulta();  // the shell started polling at once
        shell_->select(Aba::pessoas);
        // Its signature differs from the initial "s0", so this answer can cause a reload itself.
        // The spies and the alert count are therefore set up after it.
        consultar(estado("s1", 500, 0));  // baseline
        QSignalSpy recarga0(shell_->recarga(Aba::painel), &ContadorRecarga::mudou);
        QSignalSpy recarga2(shell_->recarga(Aba::pessoas), &ContadorRecarga::mudou);
        // The alerts may have been loaded already, so the check below is for one request more, not
        // for a fixed number.
        const int alertasAntes = pedidos("/api/notificacoes");

        // The signature goes from "s1" to "s2", which causes the reload, and the three events
        // cause the notice. The last is denied and has no name, so the notice describes that one
        // and counts the other two.
        consultar(estado("s2", 503, 3,
                         R"([{"nome":"Ana","hora":"10:00"},{"nome":"Bia","hora":"10:01"},)"
                         R"({"resultado":"negado","hora":"10:02"}])"));
        QCOMPARE(recarga2.count(), 1);
        QCOMPARE(recarga0.count(), 0);
        QTRY_COMPARE(pedidos("/api/notificacoes"), alertasAntes + 1);
        QVERIFY(barra() && barra()->mostrando());
        QCOMPARE(barra()->texto(), QStringLiteral("Acesso negado · cartão não cadastrado · 10:02 (+2 acessos)"));
        QCOMPARE(barra()->icone(), QStringLiteral("block_rounded"));
        QCOMPARE(barra()->acao(), QStringLiteral("Ver"));
        // A duration of 0 means that the notice has no time limit.
        QCOMPARE(barra()->duracaoMs(), 0);
        QVERIFY(barra()->isVisible());

        // A second batch replaces the first notice.
        consultar(estado("s2", 504, 1, R"([{"direcao":"saida","nome":"Ana","hora":"10:05"}])"));
        QCOMPARE(barra()->texto(), QStringLiteral("Saída · Ana · 10:05"));
        // Also shows that the icon is replaced with the text: the first notice had the one for a
        // denied access.
        QCOMPARE(barra()->icone(), QStringLiteral("logout_rounded"));
        QCOMPARE(recarga2.count(), 1);  // same signature: no reload

        // A notice that stays is still there after the usual 4 seconds' worth of turns.
        QTest::qWait(50);
        QVERIFY(barra()->mostrando());
        QTest::mouseClick(barra()->findChild<QAbstractButton*>(QStringLiteral("barra-mensagens-acao")), Qt::LeftButton);
        QCOMPARE(shell_->aba(), Aba::pessoas);  // a pass that was not denied opens the people page
        QVERIFY(!barra()->mostrando());

        // A denied pass opens the monitor at that event (the reports cannot show it).
        consultar(estado("s3", 505, 1, R"([{"resultado":"negado","hora":"10:06"}])"));
        // Runs the notice's action without a click, since the button itself was tried above.
        barra()->acionar();
        QVERIFY(shell_->monitor() && shell_->pilha()->topo() == shell_->monitor());
        // The monitor must open at the event the notice named, identified here by its time, 10:06.
        QCOMPARE(shell_->monitor()->eventoAtual()->evento.hora, QStringLiteral("10:06"));
        // Takes the monitor off the stack, so the next batch arrives with the tabs in view again.
        shell_->pilha()->voltar();

        // An empty batch shows nothing.
        consultar(estado("s3", 507, 2, "[]"));
        QVERIFY(!barra()->mostrando());
    }

    // On the assistant tab: no notice, but the alerts still reload.
    void semAvisoNoAssistente() {
        novoShell();
        esperarPrimeiraConsulta();
        consultar(estado("s1", 10, 0));
        // Selected after the baseline, so the change that follows arrives while the assistant is
        // the visible tab.
        shell_->select(Aba::assistente);
        const int alertasAntes = pedidos("/api/notificacoes");
        QSignalSpy recarga0(shell_->recarga(Aba::painel), &ContadorRecarga::mudou);
        consultar(estado("s2", 11, 1, R"([{"nome":"Ana","hora":"10:00"}])"));
        QTRY_COMPARE(pedidos("/api/notificacoes"), alertasAntes + 1);
        // There may be no bar at all, because nothing has asked for one in this test; that counts
        // as showing no notice.
        QVERIFY(!barra() || !barra()->mostrando());
        QCOMPARE(recarga0.count(), 0);
    }

    // Polling runs only in the foreground, with live updates on and signed in.
    void pollerSegueJanelaEPreferencia() {
        novoShell();
        AoVivo& av = app_->aoVivo();
        QVERIFY(av.rodando());
        esperarPrimeiraConsulta();

        janela_->showMinimized();
        // Window state changes arrive through the event loop, so this one is waited for. Once the
        // shell has noticed, the poller must already be stopped.
        QTRY_VERIFY(!shell_->emPrimeiroPlano());
        QVERIFY(!av.rodando());
        janela_->showNormal();
        QTRY_VERIFY(shell_->emPrimeiroPlano());
        QVERIFY(av.rodando());
        // Two requests come from esperarPrimeiraConsulta(), and the third from the return to the
        // foreground.
        QTRY_COMPARE(pedidos("/api/aovivo"), 3);  // an immediate request on resume
        // Raises the count to 4 and makes sure that nothing is running, so the return after hide()
        // is request 5.
        esperarFimDaConsulta(3);

        janela_->hide();
        // Hiding takes effect at once, unlike minimising, so there is no wait here.
        QVERIFY(!av.rodando());
        janela_->show();
        QVERIFY(av.rodando());
        QTRY_COMPARE(pedidos("/api/aovivo"), 5);

        aguardar(app_->setAoVivoAtivo(false));
        QVERIFY(!av.rodando());
        aguardar(app_->setAoVivoAtivo(true));
        QVERIFY(av.rodando());

        // The shell going away pauses it.
        delete shell_;
        shell_ = nullptr;
        QVERIFY(!av.rodando());
    }

    // 899 is narrow, 900 wide; the tab and the pages survive the switch.
    void trocaDeLayout() {
        novoShell(1400);
        shell_->select(Aba::analise);
        // Typed text marks the page: a rebuilt one would come back with an empty field.
        pagina(Aba::analise)->campo->setText(QStringLiteral("guardado"));
        // Turns null if the page is deleted, so the comparison after the resize cannot be fooled
        // by a new page at the same address.
        QPointer<QWidget> p1 = pagina(Aba::analise);
        QVERIFY(shell_->amplo());
        QVERIFY(shell_->menu()->isVisible());
        QVERIFY(!shell_->barra()->isVisible());
        QCOMPARE(pagina(Aba::analise)->cabecalho->controle(), PageHeader::Controle::Nenhum);
        // The page spans the page area; its header keeps to the page column.
        QCOMPARE(pagina(Aba::analise)->width(), 1400 - MenuLateral::kLargura);
        const QWidget* titulo =
            pagina(Aba::analise)->cabecalho->findChild<QWidget*>(QStringLiteral("cabecalho-titulo"));
        // The title starts where the centred column starts, plus the margin: half of what the page
        // area leaves over beside the column. The menu's width comes off first, as the page area
        // begins to the right of it.
        QTRY_COMPARE(titulo->mapTo(pagina(Aba::analise), QPoint(0, 0)).x(),
                     (1400 - MenuLateral::kLargura - kLarguraColuna) / 2 + kMargemPagina);

        // One pixel below the switch; 900 is used further down for the first wide width.
        janela_->resize(899, 700);
        QTRY_VERIFY(!shell_->amplo());
        QVERIFY(!shell_->menu()->isVisible());
        QVERIFY(shell_->barra()->isVisible());
        QCOMPARE(shell_->barra()->height(), BarraNavegacao::kAltura);
        QCOMPARE(shell_->aba(), Aba::analise);
        QCOMPARE(pagina(Aba::analise), p1.data());
        QCOMPARE(pagina(Aba::analise)->campo->text(), QStringLiteral("guardado"));
        QCOMPARE(pagina(Aba::analise)->cabecalho->controle(), PageHeader::Controle::Menu);
        // Without the side menu the page gets the full window width.
        QCOMPARE(pagina(Aba::analise)->width(), 899);

        // The bottom bar selects; the menu button opens the drawer.
        QTest::mouseClick(shell_->barra()->item(Aba::relatorios), Qt::LeftButton);
        QCOMPARE(shell_->aba(), Aba::relatorios);
        QVERIFY(shell_->barra()->item(Aba::relatorios)->atual());
        QTest::mouseClick(pagina(Aba::relatorios)->cabecalho->findChild<QAbstractButton*>(QStringLiteral("btn-menu")),
                          Qt::LeftButton);
        QVERIFY(shell_->gaveta());
        // The drawer holds a menu of its own, which has to be given the current tab when it opens.
        QVERIFY(shell_->gaveta()->menu()->item(Aba::relatorios)->atual());
        QPointer<Gaveta> gaveta = shell_->gaveta();
        QTest::mouseClick(gaveta->menu()->item(Aba::analise), Qt::LeftButton);
        QCOMPARE(shell_->aba(), Aba::analise);
        // The tab changes at once, while the drawer is destroyed only after it has closed, so the
        // guard is polled.
        QTRY_VERIFY(!gaveta);

        // Escape closes the drawer; growing wide closes it too.
        shell_->openMenu();
        gaveta = shell_->gaveta();
        // Sent to whatever has the focus, so the drawer must have taken the focus for Escape to
        // reach it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!gaveta);
        shell_->openMenu();
        gaveta = shell_->gaveta();
        // The drawer is open when the window reaches 900, so the change of layout has to close it.
        janela_->resize(900, 700);
        QTRY_VERIFY(shell_->amplo());
        QTRY_VERIFY(!gaveta);
        QCOMPARE(pagina(Aba::analise)->campo->text(), QStringLiteral("guardado"));
        QCOMPARE(pagina(Aba::analise)->cabecalho->controle(), PageHeader::Controle::Nenhum);
        QCOMPARE(pagina(Aba::analise)->width(), 900 - MenuLateral::kLargura);
        shell_->openMenu();  // no drawer on a wide window
        QVERIFY(!shell_->gaveta());
    }

    // The exit button asks first; only "Sair" signs out.
    void sairComConfirmacao() {
        novoShell();
        auto* sair = shell_->menu()->findChild<QAbstractButton*>(QStringLiteral("btn-sair-menu"));
        QTest::mouseClick(sair, Qt::LeftButton);
        auto* dialogo = janela_->findChild<DialogoConfirmacao*>();
        QVERIFY(dialogo);
        QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("titulo-dialogo"))->text(),
                 QStringLiteral("Sair do PORTIVA?"));
        QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("mensagem-dialogo"))->text(),
                 QStringLiteral("Você precisará entrar novamente para acessar os dados."));
        // Escape counts as cancelling. The short wait afterwards gives a wrong sign-out time to
        // show.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::qWait(30);
        QVERIFY(app_->isLoggedIn());

        QTest::mouseClick(sair, Qt::LeftButton);
        // The dialog just closed may still be a child of the window while it goes away, so
        // findChild could return it. The loop takes the one that is not closing.
        dialogo = nullptr;
        for (auto* d : janela_->findChildren<DialogoConfirmacao*>())
            if (!d->fechando()) dialogo = d;
        QVERIFY(dialogo);
        QTest::mouseClick(dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-cancelar-dialogo")), Qt::LeftButton);
        QTest::qWait(30);
        QVERIFY(app_->isLoggedIn());

        QTest::mouseClick(sair, Qt::LeftButton);
        dialogo = nullptr;
        for (auto* d : janela_->findChildren<DialogoConfirmacao*>())
            if (!d->fechando()) dialogo = d;
        QVERIFY(dialogo);
        // Created before the click, so that the confirmation cannot be missed.
        QSignalSpy confirmada(shell_->menu(), &MenuLateral::saidaConfirmada);
        QTest::mouseClick(dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-confirmar-dialogo")),
                          Qt::LeftButton);
        // Waits up to 5 seconds (100 turns of 50 ms) on top of the wait built into the next check.
        for (int i = 0; i < 100 && confirmada.count() == 0; ++i) QTest::qWait(50);
        QTRY_COMPARE(confirmada.count(), 1);
        QTRY_VERIFY(!app_->isLoggedIn());
        // Signing out must stop the live poll too, although the window is still in the foreground.
        QVERIFY(!app_->aoVivo().rodando());
    }

    void mensagens() {
        // A plain window without a shell: the bar depends on nothing but the window it belongs to.
        QWidget janela;
        janela.resize(800, 600);
        janela.show();
        BarraMensagens& b = BarraMensagens::de(&janela);
        QCOMPARE(&BarraMensagens::de(&janela), &b);  // one per window

        mostrarMensagem(&janela, QStringLiteral("Pronto."));
        QCOMPARE(b.texto(), QStringLiteral("Pronto."));
        QCOMPARE(b.duracaoMs(), 4000);
        QVERIFY(b.isVisible());
        QVERIFY(b.geometry().bottom() < janela.height() - BarraMensagens::kMargem + 1);
        // A message that times out offers no close button; the one without a time limit further
        // down does.
        QVERIFY(!b.findChild<QAbstractButton*>(QStringLiteral("barra-mensagens-fechar"))->isVisible());

        // A new message replaces the shown one; a stale hide is ignored.
        const quint64 a = b.mostrar(Mensagem::simples(QStringLiteral("A"), 60));
        // Created after message A is up, so the single signal counted is A making way for C.
        QSignalSpy escondida(&b, &BarraMensagens::escondida);
        const quint64 c = b.mostrar(Mensagem::simples(QStringLiteral("C"), 60));
        QCOMPARE(escondida.count(), 1);
        // Carries the number of a message already replaced. If it were obeyed, a late timer of A
        // would take C off the screen.
        b.esconder(a);
        QVERIFY(b.mostrando());
        QCOMPARE(b.atual(), c);
        QTRY_VERIFY(!b.mostrando());  // timed out
        QVERIFY(!b.isVisible());

        // One action: it hides the bar and then runs.
        int acionada = 0;
        Mensagem m;
        m.texto = QStringLiteral("relatorio.csv salvo na pasta Downloads.");
        m.acao = QStringLiteral("Abrir pasta");
        m.duracaoMs = 0;
        m.aoAcionar = [&] {
            // Checked inside the action to fix the order: the bar is hidden first, so an action
            // that shows a message of its own does not have it hidden straight away.
            QVERIFY(!b.mostrando());
            ++acionada;
        };
        b.mostrar(m);
        // Longer than the 60 ms that ended message C, so still being shown means that 0 sets no
        // limit.
        QTest::qWait(80);
        QVERIFY(b.mostrando());
        auto* fechar = b.findChild<QAbstractButton*>(QStringLiteral("barra-mensagens-fechar"));
        QVERIFY(fechar->isVisible());
        QCOMPARE(fechar->accessibleName(), QStringLiteral("Fechar"));
        QTest::mouseClick(b.findChild<QAbstractButton*>(QStringLiteral("barra-mensagens-acao")), Qt::LeftButton);
        QCOMPARE(acionada, 1);
        b.mostrar(m);
        QTest::mouseClick(fechar, Qt::LeftButton);
        QVERIFY(!b.mostrando());
        // Closing is not accepting: the action's count stays at 1.
        QCOMPARE(acionada, 1);

        // It keeps clear of a bottom bar.
        b.setMargemInferior(BarraNavegacao::kAltura);
        b.mostrar(Mensagem::simples(QStringLiteral("x")));
        // QRect::bottom() is the last row inside, so 1 is added to get the edge. Bottom bar and
        // margin together must be free below it.
        QCOMPARE(b.geometry().bottom() + 1, janela.height() - BarraNavegacao::kAltura - BarraMensagens::kMargem);

        // An open dialog stays above a live notice that arrives meanwhile (its
        // scrim covers the bar); the user's own result shows above it.
        auto pergunta = confirmar(&janela, QStringLiteral("Sair"), QStringLiteral("Sair?"), QStringLiteral("Sair"));
        auto* dialogo = janela.findChild<QWidget*>(QStringLiteral("dialogo-confirmacao"));
        QVERIFY(dialogo);
        Mensagem aviso = Mensagem::simples(QStringLiteral("Entrada · Ana · 10:00"), 0);
        aviso.aoVivo = true;
        b.mostrar(aviso);
        // childAt() gives the topmost visible widget at that point. For a live notice it must be
        // part of the dialog's layer, and for the user's result below it must be the bar or
        // something in it.
        QWidget* noCentro = janela.childAt(b.geometry().center());
        QVERIFY(noCentro && noCentro != &b && !b.isAncestorOf(noCentro));
        b.mostrar(Mensagem::simples(QStringLiteral("Token copiado.")));
        noCentro = janela.childAt(b.geometry().center());
        QVERIFY(noCentro && (noCentro == &b || b.isAncestorOf(noCentro)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Escape answers the question with false, so the pending result ends before the window is
        // destroyed.
        QCOMPARE(aguardar(std::move(pergunta)), false);
    }

    // The user's own result wins: a live notice arriving meanwhile waits and
    // shows once the result goes; a new result drops a waiting notice. The bar
    // moves to the top rather than cover a text field or the focused control.
    void resultadoDoUsuarioVence() {
        QWidget janela;
        janela.resize(800, 600);
        auto* campo = new QLineEdit(&janela);
        // Covers 560 to 590 of the 600 pixels of height, the place a bar at the bottom would take.
        campo->setGeometry(100, 560, 600, 30);  // at the bottom, where the bar goes
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        BarraMensagens& b = BarraMensagens::de(&janela);
        Mensagem aviso = Mensagem::simples(QStringLiteral("Entrada · Ana · 10:00"), 0);
        aviso.aoVivo = true;

        // No time limit, so the result leaves only when the test hides it and the order of events
        // does not depend on timing.
        const quint64 meu = b.mostrar(Mensagem::simples(QStringLiteral("Preferências salvas."), 0));
        // 0 in place of a message number says that the notice was not shown but put in waiting.
        QCOMPARE(b.mostrar(aviso), quint64(0));
        QCOMPARE(b.texto(), QStringLiteral("Preferências salvas."));
        QVERIFY(b.aoVivoEsperando());
        // Hiding the result brings up the waiting notice in the same call, with no turn of the
        // event loop.
        b.esconder(meu);
        QCOMPARE(b.texto(), QStringLiteral("Entrada · Ana · 10:00"));
        QVERIFY(b.mostrandoAoVivo());
        b.mostrar(aviso);  // notices replace each other
        b.mostrar(Mensagem::simples(QStringLiteral("Token copiado.")));  // a result replaces a notice
        QVERIFY(!b.mostrandoAoVivo());
        b.mostrar(aviso);
        // Only the waiting notice is dropped and the result stays up, so hiding that next must
        // leave the bar empty.
        b.esconderAoVivo();  // the user left the page: the waiting notice goes too
        b.esconder();
        QVERIFY(!b.mostrando());

        // With the field hidden nothing is in the way, so the bar takes its usual place; the same
        // message moves to the top once the field is back.
        campo->hide();
        b.mostrar(Mensagem::simples(QStringLiteral("Token copiado.")));
        QVERIFY(!b.noTopo());
        b.esconder();
        campo->show();
        campo->setFocus();
        b.mostrar(Mensagem::simples(QStringLiteral("Token copiado.")));
        QVERIFY(b.noTopo());
        QVERIFY(!b.geometry().intersects(campo->geometry()));
    }

    // The narrow shell lifts message bars above its bottom bar, but not
    // while the settings page covers it.
    void mensagemAcimaDaBarra() {
        novoShell(800);
        // Posted from the shell but found through the window: both must lead to the same bar.
        mostrarMensagem(shell_, QStringLiteral("x"));
        QCOMPARE(barra()->margemInferior(), BarraNavegacao::kAltura);
        shell_->openConfig();
        // The settings page also covers the bottom bar, so there is nothing to keep clear of until
        // it closes.
        QCOMPARE(barra()->margemInferior(), 0);
        shell_->pilha()->voltar();
        QCOMPARE(barra()->margemInferior(), BarraNavegacao::kAltura);
    }

    void avatar_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("inicial");
        // Only the first letter is used, put in upper case. Blanks before it are skipped and
        // accents are kept, so "  élio" gives "É"; a name with no letter to take gives "?".
        QTest::newRow("normal") << "ana Lima"
                                << "A";
        QTest::newRow("brancos antes") << "  élio"
                                       << "É";
        QTest::newRow("vazio") << ""
                               << "?";
        QTest::newRow("so brancos") << "   "
                                    << "?";
    }
    void avatar() {
        QFETCH(QString, nome);
        QFETCH(QString, inicial);
        QCOMPARE(UserAvatar::inicial(nome), inicial);
    }

    // The photo replaces the initial once loaded; a broken one leaves the initial.
    void avatarComFoto() {
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(Qt::red);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        // The JSON helper is used to fill in the status and the body; the content type is then set
        // to that of an image.
        RespostaFalsa foto = RespostaFalsa::json(200, png);
        foto.tipo = "image/png";
        // The handler answers unknown paths with 404, the photos included, so it is removed for
        // the fixed answers below to be used.
        srv_->manipulador = nullptr;
        srv_->responder("GET", "/media/a.png", foto);
        srv_->responderJson("GET", "/media/b.png", 404, "{}");

        UserAvatar boa(QStringLiteral("Ana"), std::nullopt, 21);
        UserAvatar ruim(QStringLiteral("Ana"), std::nullopt, 21);
        UserAvatar sem(QStringLiteral("Ana"), std::nullopt, 21);
        // Through the app's client: its pool, its time limit, and its token
        // because the photo is on the server's own origin.
        const ApiClient api = app_->api();
        // Read before the photos are requested, so the wait below is for this test's own answer
        // and not for an earlier one.
        const int entregues = respostasEntregues(srv_->baseUrl() + "/media/b.png");
        boa.setUsuario(QStringLiteral("Ana"), srv_->baseUrl() + QStringLiteral("/media/a.png"), api);
        ruim.setUsuario(QStringLiteral("Ana"), srv_->baseUrl() + QStringLiteral("/media/b.png"), api);
        // An empty address counts as no photo, and the initial stays.
        sem.setUsuario(QStringLiteral("Ana"), QStringLiteral(""), api);
        QVERIFY(!boa.mostraFoto());
        QTRY_VERIFY(boa.mostraFoto());
        QCOMPARE(srv_->requisicoesPara("/media/a.png").value(0).cabecalho("Authorization"), QByteArray("Bearer tk"));
        // Waits until the 404 has really arrived. Without this, "no photo" would hold merely
        // because nothing had come back yet.
        QVERIFY(esperar([&] { return respostasEntregues(srv_->baseUrl() + "/media/b.png") >= entregues + 1; }));
        QCoreApplication::processEvents();
        QVERIFY(!ruim.mostraFoto());
        QVERIFY(!sem.mostraFoto());
        // The 21 passed to the constructor is the radius, so the avatar is 42 pixels wide and
        // high.
        QCOMPARE(boa.sizeHint(), QSize(42, 42));
        const QImage quadro = boa.grab().toImage();
        // The grabbed image is in device pixels, so the centre is 21 times the pixel ratio: (42,
        // 42) on a screen with ratio 2.
        QCOMPARE(quadro.pixelColor(21 * quadro.devicePixelRatio(), 21 * quadro.devicePixelRatio()), QColor(Qt::red));
        // At ratio 1 this pixel lies 20 across and 20 down from the centre, about 28 pixels away
        // and so outside the radius of 21, though a square photo would cover it.
        QVERIFY(quadro.pixelColor(1, 1) != QColor(Qt::red));  // clipped to the circle
    }
};

QTEST_MAIN(TstAppShell)
#include "tst_app_shell.moc"
