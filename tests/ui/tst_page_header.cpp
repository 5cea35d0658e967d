/*
 * Drives the page header, its alert bell and the notification sheet as live widgets against a
 * local FakeServer. The header tests build a root with montar, place a PageHeader in the container
 * it returns and call mostrar before clicking anything. Page links and settings tabs requested
 * through the shell navigation are only recorded, in links_ and configs_, and the tests read those
 * lists back as proof of where a click leads. Alerts reach the widgets by two routes: set directly
 * on the controller, or fetched from the server when the sheet opens.
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "sessao_teste.h"
#include "shell/alert_bell.h"
#include "shell/alert_tile.h"
#include "shell/app_scope.h"
#include "shell/folha_notificacoes.h"
#include "shell/navegacao.h"
#include "shell/page_header.h"
#include "test_helpers.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// init splices this in right after "usuario": and adds the outer closing brace itself, so it has
// to stay one complete object with nothing trailing.
const QByteArray kUsuarioJson =
    R"({"id":3,"nome":"Ana","email":"a@t.com","perfil":"gestor","cargo":null,"telefone":null,"matricula":null,)"
    R"("foto":null,"empresa":{"id":1,"nome":"T","cnpj":null,"cidade":null,"estado":null,"horario_funcionamento":null}})";

// Only the alert at index 0 carries a link; the rest send null. With n = 3, alerta-0 therefore
// opens its own page while alerta-1 and alerta-2 take the route for alerts without a link.
QByteArray alertasJson(int n) {
    QByteArray itens;
    for (int i = 0; i < n; ++i) {
        if (i) itens += ',';
        itens += QStringLiteral(R"({"tipo":"aviso","titulo":"Alerta %1","descricao":"d","link":%2})")
                     .arg(i)
                     .arg(i == 0 ? QStringLiteral("\"/relatorios?x=1\"") : QStringLiteral("null"))
                     .toUtf8();
    }
    return "{\"alertas\":[" + itens + "]}";
}

// Titles start with "Antigo" here and with "Alerta" in alertasJson, so a test can tell whether the
// sheet shows the list already known or the one just fetched.
std::vector<Alerta> alertas(int n) {
    std::vector<Alerta> v;
    for (int i = 0; i < n; ++i)
        v.push_back(Alerta{QStringLiteral("info"), QStringLiteral("Antigo %1").arg(i), {}, {}, {}});
    return v;
}

}  // namespace

class TstPageHeader : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    // AppScope hands this raw pointer to the widget tree, so the controller has to outlive raiz_.
    // The declaration order gives the same teardown order as cleanup.
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // Filled by the lambda given to ShellNavegacao and emptied only in init, so within one test it
    // grows click by click and its size counts the links followed.
    QStringList links_;
    QList<AbaConfig> configs_;

    // A root with the controller and, optionally, the shell's navigation.
    QWidget* montar(bool comShell, int largura = 1200) {
        raiz_ = std::make_unique<QWidget>();
        AppScope::definir(raiz_.get(), app_.get());
        auto* conteudo = new QWidget(raiz_.get());
        // No variable is kept because conteudo is the parent and deletes it. With comShell false
        // there is no navigation under the root, which is how the tests place widgets outside the
        // shell.
        if (comShell)
            new ShellNavegacao(
                conteudo, [this](const QString& l) { links_ << l; }, [this](AbaConfig a) { configs_ << a; });
        auto* l = new QVBoxLayout(raiz_.get());
        // Without margins conteudo is exactly as wide as the root, so largura is its width too.
        // The rows at 899 and 900 need that precision.
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(conteudo);
        // Left empty on purpose: tests reach it through conteudo->layout() to add their header,
        // and that call would give null without it.
        new QVBoxLayout(conteudo);
        raiz_->resize(largura, 700);
        return conteudo;
    }
    void mostrar() {
        raiz_->show();
        QVERIFY(QTest::qWaitForWindowExposed(raiz_.get()));
        // QApplication::focusWidget() is null while no window of the application is active, and
        // folhaRecarrega sends its Escape key to that widget.
        QApplication::setActiveWindow(raiz_.get());
    }
    // A sheet that is closing can still be a child of the root when the next one opens. Skipping
    // it makes the result the sheet now in use, or null if there is none.
    FolhaNotificacoes* folhaAberta() const {
        for (auto* f : raiz_->findChildren<FolhaNotificacoes*>())
            if (!f->fechando()) return f;
        return nullptr;
    }
    // Looks tiles up by name from alerta-0 upwards and stops at the first missing number, so the
    // result follows display numbering and is empty when there are no tiles.
    QStringList titulosNaFolha(FolhaNotificacoes* f) const {
        QStringList t;
        for (int i = 0;; ++i) {
            auto* tile = f->findChild<AlertTile*>(QStringLiteral("alerta-%1").arg(i));
            if (!tile) break;
            t << tile->alerta().titulo;
        }
        return t;
    }

private Q_SLOTS:
    void initTestCase() {
        // Redirects the standard paths to test locations, so it has to run before anything asks
        // for one.
        QStandardPaths::setTestModeEnabled(true);
        iniciarRecursos();
    }

    void init() {
        // Wiped before the controller is built, so settings saved by an earlier test cannot carry
        // over.
        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
        srv_ = std::make_unique<FakeServer>();
        // Both replies must be registered before controladorConectado receives the server's
        // address, since signing in uses them.
        srv_->responderJson("POST", "/api/login", 200, R"({"token":"tk","usuario":)" + kUsuarioJson + "}");
        srv_->responderJson("GET", "/api/notificacoes", 200, R"({"alertas":[]})");
        app_ = controladorConectado(srv_->baseUrl(), QStringLiteral("a@t.com"));
        links_.clear();
        configs_.clear();
    }
    void cleanup() {
        // Widgets go first because they reach the controller through AppScope; the server goes
        // last because the controller was given its address.
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    void estilo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QRgb>("cor");
        QTest::addColumn<QString>("icone");
        QTest::addColumn<int>("fundo");  // 0 green, 1 orange, 2 blue
        QTest::newRow("sucesso") << "sucesso" << QRgb(0xFF16A34A) << "trending_up_rounded" << 0;
        QTest::newRow("aviso") << "aviso" << QRgb(0xFFD97706) << "warning_amber_rounded" << 1;
        QTest::newRow("info") << "info" << QRgb(0xFF2563EB) << "monitor_heart_outlined" << 2;
        QTest::newRow("erro desconhecido") << "erro" << QRgb(0xFF2563EB) << "monitor_heart_outlined" << 2;
        QTest::newRow("vazio") << "" << QRgb(0xFF2563EB) << "monitor_heart_outlined" << 2;
        // Matching is case-sensitive: "Aviso" gets the blue info style, just as an unknown or
        // empty type does, and not the orange one of "aviso".
        QTest::newRow("maiusculas") << "Aviso" << QRgb(0xFF2563EB) << "monitor_heart_outlined" << 2;
    }
    void estilo() {
        QFETCH(QString, tipo);
        QFETCH(QRgb, cor);
        QFETCH(QString, icone);
        QFETCH(int, fundo);
        for (const AppPalette* pal : {&AppPalette::light(), &AppPalette::dark()}) {
            const EstiloAlerta e = estiloAlerta(tipo, *pal);
            QCOMPARE(e.cor.rgba(), cor);
            QCOMPARE(e.icone, icone);
            // The row can only carry an index, as the soft colours differ by palette. Index 1
            // means orangeSoft of the light palette on the first pass and of the dark one on the
            // second, while the foreground colour stays the same in both.
            const QColor esperado[] = {pal->greenSoft, pal->orangeSoft, pal->blueSoft};
            QCOMPARE(e.fundo, esperado[fundo]);
        }
    }

    // The badge shows every alert, widens for two digits; the label follows.
    void sino_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("nenhum") << 0 << "Notificações";
        QTest::newRow("um") << 1 << "Notificações (1)";
        QTest::newRow("doze") << 12 << "Notificações (12)";
        // Three digits are written out in full, with no cap on the number.
        QTest::newRow("cento e vinte") << 120 << "Notificações (120)";
    }
    void sino() {
        QFETCH(int, n);
        QFETCH(QString, rotulo);
        auto* conteudo = montar(true);
        auto* cab = new PageHeader(
            QStringLiteral("T"), QStringLiteral("S"), [] {}, {}, true, conteudo);
        conteudo->layout()->addWidget(cab);
        mostrar();
        AlertBell* sino = cab->sino();
        // Set after the header is on screen, and checked with no wait: the bell has to follow the
        // controller within this call.
        app_->setAlertas(alertas(n));
        QCOMPARE(sino->quantidade(), n);
        QCOMPARE(sino->accessibleName(), rotulo);
        const QRectF selo = sino->retanguloSelo();
        if (n == 0) {
            QVERIFY(selo.isEmpty());
        } else {
            QCOMPARE(sino->textoSelo(), QString::number(n));
            // One digit gives a round badge, width equal to height. From 10 on it stretches
            // sideways, so the rows for 12 and 120 expect a wider shape.
            if (n >= 10)
                QVERIFY(selo.width() > selo.height());
            else
                QCOMPARE(selo.width(), selo.height());
            // Anchored at the circle's top-right edge whatever its width.
            QVERIFY(selo.right() > sino->retanguloCirculo().right());
            QVERIFY(QRectF(sino->rect()).contains(selo));
        }
        app_->setAlertas({});
        QCOMPARE(sino->accessibleName(), QStringLiteral("Notificações"));
    }

    // Leading control and trailing shortcuts by context and width.
    void controles_data() {
        QTest::addColumn<bool>("comMenu");
        QTest::addColumn<bool>("comShell");
        QTest::addColumn<bool>("alertas");
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("controle");
        QTest::addColumn<bool>("iot");
        QTest::addColumn<bool>("sino");
        // This row and the next differ by one pixel and pin the breakpoint: at 899 the menu button
        // shows, at 900 it is gone.
        QTest::newRow("pagina estreita") << true << true << true << 899 << int(PageHeader::Controle::Menu) << true
                                         << true;
        QTest::newRow("pagina ampla") << true << true << true << 900 << int(PageHeader::Controle::Nenhum) << true
                                      << true;
        // No menu callback is passed here, and the header offers the back control even at 1200
        // wide.
        QTest::newRow("configuracoes") << false << false << false << 1200 << int(PageHeader::Controle::Voltar) << false
                                       << false;
        QTest::newRow("fora do shell") << true << false << true << 1200 << int(PageHeader::Controle::Nenhum) << false
                                       << true;
    }
    void controles() {
        QFETCH(bool, comMenu);
        QFETCH(bool, comShell);
        QFETCH(bool, alertas);
        QFETCH(int, largura);
        QFETCH(int, controle);
        QFETCH(bool, iot);
        QFETCH(bool, sino);
        auto* conteudo = montar(comShell, largura);
        int menus = 0;
        std::function<void()> onMenu;
        // Stays an empty std::function when comMenu is false.
        if (comMenu) onMenu = [&menus] { ++menus; };
        auto* cab = new PageHeader(QStringLiteral("Título bem longo que não cabe"), QStringLiteral("S"), onMenu, {},
                                   alertas, conteudo);
        conteudo->layout()->addWidget(cab);
        mostrar();
        QCOMPARE(int(cab->controle()), controle);
        // A shortcut that was not created and one that is merely hidden both count as absent.
        QCOMPARE(cab->atalhoIot() && cab->atalhoIot()->isVisible(), iot);
        QCOMPARE(cab->sino() && cab->sino()->isVisible(), sino);
        if (controle == int(PageHeader::Controle::Menu)) {
            QTest::mouseClick(cab->findChild<QAbstractButton*>(QStringLiteral("btn-menu")), Qt::LeftButton);
            QCOMPARE(menus, 1);
            // Crossing the breakpoint on a live header must drop the menu button too; the retry
            // gives the resize time to be processed.
            raiz_->resize(900, 700);
            QTRY_COMPARE(cab->controle(), PageHeader::Controle::Nenhum);
        }
        if (iot) {
            QTest::mouseClick(cab->atalhoIot(), Qt::LeftButton);
            QCOMPARE(configs_, QList<AbaConfig>{AbaConfig::integracoes});
        }
    }

    // The known list at once with the progress bar, then the reloaded one.
    void folhaRecarrega() {
        app_->setAlertas(alertas(2));
        RespostaFalsa lenta = RespostaFalsa::json(200, alertasJson(3));
        // The delay keeps the reload running while the loading state is checked right after the
        // click.
        lenta.atrasoMs = 300;
        srv_->responder("GET", "/api/notificacoes", lenta);
        auto* conteudo = montar(true);
        auto* cab = new PageHeader(
            QStringLiteral("T"), QStringLiteral("S"), [] {}, {}, true, conteudo);
        conteudo->layout()->addWidget(cab);
        mostrar();
        // Counted before the click because the route may already have been requested; only the
        // increase by one matters.
        const int antes = int(srv_->requisicoesPara("/api/notificacoes").size());
        QTest::mouseClick(cab->sino(), Qt::LeftButton);
        FolhaNotificacoes* f = folhaAberta();
        QVERIFY(f);
        QVERIFY(f->carregando());
        QVERIFY(f->findChild<QWidget*>(QStringLiteral("notificacoes-progresso"))->isVisible());
        QCOMPARE(titulosNaFolha(f), (QStringList{QStringLiteral("Antigo 0"), QStringLiteral("Antigo 1")}));
        QTRY_VERIFY(!f->carregando());
        QCOMPARE(int(srv_->requisicoesPara("/api/notificacoes").size()), antes + 1);
        QVERIFY(!f->findChild<QWidget*>(QStringLiteral("notificacoes-progresso"))->isVisible());
        QTRY_COMPARE(titulosNaFolha(f).size(), 3);
        QCOMPARE(cab->sino()->quantidade(), 3);
        QVERIFY(f->painel()->width() <= FolhaNotificacoes::kLarguraMax);
        // One pixel of slack absorbs rounding of the fractional height.
        QVERIFY(f->painel()->height() <= raiz_->height() * FolhaNotificacoes::kFracaoAltura + 1);

        // Tiles follow their link, or the assistant without one; the sheet closes first.
        auto* tile0 = f->findChild<AlertTile*>(QStringLiteral("alerta-0"));
        QVERIFY(tile0->tocavel());
        QVERIFY(tile0->findChild<QWidget*>(QStringLiteral("alerta-seta")));
        QTest::mouseClick(tile0, Qt::LeftButton);
        QVERIFY(f->fechando());
        QCOMPARE(links_, QStringList{QStringLiteral("/relatorios?x=1")});

        QTest::mouseClick(cab->sino(), Qt::LeftButton);
        f = folhaAberta();
        // The tile is looked up only once the reload has ended, since the list can change until
        // then.
        QTRY_VERIFY(!f->carregando());
        QTest::mouseClick(f->findChild<AlertTile*>(QStringLiteral("alerta-1")), Qt::LeftButton);
        QCOMPARE(links_.last(), QStringLiteral("/assistente"));

        QTest::mouseClick(cab->sino(), Qt::LeftButton);
        f = folhaAberta();
        QTest::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("btn-preferencias-notificacoes")),
                          Qt::LeftButton);
        QVERIFY(f->fechando());
        QCOMPARE(configs_, QList<AbaConfig>{AbaConfig::notificacoes});

        QTest::mouseClick(cab->sino(), Qt::LeftButton);
        f = folhaAberta();
        QTest::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("btn-ver-recomendacoes")), Qt::LeftButton);
        QCOMPARE(links_.last(), QStringLiteral("/assistente"));

        // Escape closes it without acting.
        QTest::mouseClick(cab->sino(), Qt::LeftButton);
        f = folhaAberta();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(f->fechando());
        // Three links: the report page from alerta-0, the assistant from alerta-1 and again from
        // the recommendations button. The last two are equal, so this count is what proves the
        // button acted and Escape did not.
        QCOMPARE(links_.size(), 3);
    }

    // No known alerts: "Carregando alertas…" until the reload ends; a failed
    // reload keeps the list and stops the bar; outside the shell nothing is tappable.
    void folhaVaziaEFalha_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("textoFinal");
        QTest::newRow("vazia") << 200 << FolhaNotificacoes::kVazio;
        QTest::newRow("falha") << 500 << FolhaNotificacoes::kVazio;
    }
    void folhaVaziaEFalha() {
        QFETCH(int, status);
        QFETCH(QString, textoFinal);
        RespostaFalsa lenta = RespostaFalsa::json(status, status == 200 ? R"({"alertas":[]})" : R"({"mensagem":"x"})");
        lenta.atrasoMs = 250;
        srv_->responder("GET", "/api/notificacoes", lenta);
        auto* conteudo = montar(false);
        mostrar();
        abrirNotificacoes(conteudo);
        FolhaNotificacoes* f = folhaAberta();
        QVERIFY(f);
        // Looks the label up afresh at each call, because it may be gone once the reload ends; the
        // retry below reads a missing label as empty text.
        auto texto = [f] { return f->findChild<QLabel*>(QStringLiteral("notificacoes-vazio")); };
        QCOMPARE(texto()->text(), QStringLiteral("Carregando alertas\u2026"));
        QVERIFY(!f->findChild<QAbstractButton*>(QStringLiteral("btn-preferencias-notificacoes")));
        QVERIFY(!f->findChild<QAbstractButton*>(QStringLiteral("btn-ver-recomendacoes")));
        QTRY_VERIFY(!f->carregando());
        QTRY_COMPARE(texto() ? texto()->text() : QString(), textoFinal);
        QVERIFY(!f->findChild<QWidget*>(QStringLiteral("notificacoes-progresso"))->isVisible());
        // Closing it makes folhaAberta pass over this sheet and return the second one.
        f->fechar();

        // With alerts but outside the shell: plain tiles.
        app_->setAlertas(alertas(1));
        abrirNotificacoes(conteudo);
        f = folhaAberta();
        auto* tile = f->findChild<AlertTile*>(QStringLiteral("alerta-0"));
        QVERIFY(!tile->tocavel());
        QVERIFY(!tile->findChild<QWidget*>(QStringLiteral("alerta-seta")));
        QVERIFY(!(tile->focusPolicy() & Qt::TabFocus));
        QTRY_VERIFY(!f->carregando());
        // Checked only for the failed reload: the 200 reply is an empty list, which replaces the
        // known alert.
        if (status != 200) QCOMPARE(titulosNaFolha(f), QStringList{QStringLiteral("Antigo 0")});
    }
};

QTEST_MAIN(TstPageHeader)
#include "tst_page_header.moc"
