// What a screen reader sees while the app is used against the simulated
// server: the accessible tree of every page, settings tab, sheet and dialog,
// read as it opens and again on every turn of the loop until it has loaded,
// the way a reader walks it: counting children first, asking for them by
// index afterwards, when the window may already have changed.
#include "core/app_state.h"
#include "screens/abas.h"
#include "sessao_teste.h"
#include "shell/app_shell.h"
#include "shell/pagina_dados.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/async_body.h"
#include "widgets/sobreposicao.h"
#include "widgets/tema_aplicacao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// A reader's memory of the tree: how many children each node had when it
// was last counted.
class Leitor {
public:
    // Walks the tree under `raiz`; first asks every node it counted before for
    // the children it had then (their indices may be stale by now).
    void ler(QObject* raiz) {
        QHash<QAccessible::Id, int> contagens;
        for (auto it = contagens_.cbegin(); it != contagens_.cend(); ++it) {
            QAccessibleInterface* no = QAccessible::accessibleInterface(it.key());
            if (!no || !no->isValid()) continue;
            for (int i = 0; i < it.value() + 1; ++i)
                if (QAccessibleInterface* filho = no->child(i); filho && filho->isValid()) (void)filho->role();
        }
        if (QAccessibleInterface* r = QAccessible::queryAccessibleInterface(raiz)) andar(r, 0, contagens);
        contagens_ = contagens;
        ++leituras_;
    }

    const QStringList& problemas() const { return problemas_; }
    int leituras() const { return leituras_; }

private:
    void andar(QAccessibleInterface* no, int profundidade, QHash<QAccessible::Id, int>& contagens) {
        if (profundidade > 80) {
            problemas_ << QStringLiteral("árvore funda demais");
            return;
        }
        (void)no->text(QAccessible::Name);
        (void)no->role();
        (void)no->state();
        const int n = no->childCount();
        contagens.insert(QAccessible::uniqueId(no), n);
        // Past the end, as a reader that counted before a change asks: it must
        // not crash (what it gives is the toolkit's business).
        (void)no->child(n);
        (void)no->child(n + 1);
        for (int i = 0; i < n; ++i) {
            QAccessibleInterface* filho = no->child(i);
            if (!filho) {
                problemas_ << nomeDe(no) + QStringLiteral(": filho %1 ausente").arg(i);
                continue;
            }
            if (!filho->isValid()) {
                problemas_ << nomeDe(no) + QStringLiteral(": filho %1 inválido").arg(i);
                continue;
            }
            andar(filho, profundidade + 1, contagens);
        }
    }

    static QString nomeDe(QAccessibleInterface* no) {
        QObject* o = no->object();
        return o ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + o->objectName()
                 : QStringLiteral("?");
    }

    QHash<QAccessible::Id, int> contagens_;
    QStringList problemas_;
    int leituras_ = 0;
};

}  // namespace

class TstE2eAcessibilidade : public QObject {
    Q_OBJECT

    SimuladorTeste simulador_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> janela_;
    AppShell* shell_ = nullptr;
    Leitor leitor_;

    // Reads the window now, then on every turn of the loop until `pronto`.
    void lerAte(const std::function<bool()>& pronto, const char* oQue) {
        leitor_.ler(janela_.get());
        for (int voltas = 0; voltas < 3; ++voltas) {
            QCoreApplication::processEvents();
            leitor_.ler(janela_.get());
        }
        QTRY_VERIFY2_WITH_TIMEOUT((leitor_.ler(janela_.get()), pronto()), oQue, 20000);
        leitor_.ler(janela_.get());
        QVERIFY2(leitor_.problemas().isEmpty(), qPrintable(leitor_.problemas().join(QLatin1Char('\n'))));
    }

    static bool carregada(QWidget* pagina) {
        auto* base = qobject_cast<PaginaBase*>(pagina);
        if (!base) return pagina != nullptr;
        return base->corpoBase()->estado() != AsyncBodyBase::Estado::Carregando && !base->corpoBase()->rodando();
    }

    Sobreposicao* sobreposicao() const {
        const auto lista = janela_->findChildren<Sobreposicao*>(QString(), Qt::FindDirectChildrenOnly);
        for (Sobreposicao* s : lista)
            if (!s->fechando()) return s;
        return nullptr;
    }

    void clicar(QWidget* raiz, const QString& nome) {
        auto* b = raiz->findChild<QAbstractButton*>(nome);
        QVERIFY2(b, qPrintable(nome));
        b->click();
    }

    // The focus starts on a named control of the sheet or dialog (or on the
    // overlay itself, named after it), never on an unnamed scroll area.
    void verificarFocoInicial() {
        Sobreposicao* s = sobreposicao();
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(s && foco);
        QVERIFY(foco == s || s->isAncestorOf(foco));
        // A list or a grid is a control; a bare scroll area is not.
        QVERIFY2(!qobject_cast<QAbstractScrollArea*>(foco) || qobject_cast<QAbstractItemView*>(foco),
                 foco->metaObject()->className());
        QVERIFY2(!QAccessible::queryAccessibleInterface(foco)->text(QAccessible::Name).isEmpty(),
                 qPrintable(foco->objectName()));
    }

    void fecharSobreposicao() {
        Sobreposicao* s = sobreposicao();
        QVERIFY(s);
        QTest::keyClick(s, Qt::Key_Escape);
        lerAte([this] { return janela_->findChildren<Sobreposicao*>().isEmpty(); }, "sobreposição fechada");
    }

private Q_SLOTS:
    void initTestCase() {
        prepararTelas();
        if (!SimuladorTeste::construido()) QSKIP("simulador not built");
        QVERIFY2(simulador_.iniciar(), simulador_.saida().constData());

        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
        app_ = controladorNoSimulador(simulador_.endereco(), 1h);
        QVERIFY(app_->isLoggedIn());

        janela_ = std::make_unique<QWidget>();
        // Short enough that the pages scroll: scroll bars come and go as they load.
        shell_ = abrirShell(*janela_, *app_, {1280, 560});
        QVERIFY(QTest::qWaitForWindowExposed(janela_.get()));
        QApplication::setActiveWindow(janela_.get());
        QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
        lerAte([this] { return carregada(shell_->pagina(Aba::painel)); }, "painel carregado");
    }

    void cleanupTestCase() {
        janela_.reset();
        app_.reset();
    }

    void paginas() {
        for (const Destino& d : destinos()) {
            shell_->select(d.aba);
            lerAte([this, aba = d.aba] { return carregada(shell_->pagina(aba)); }, qPrintable(d.rotulo));
        }
        shell_->select(Aba::painel);
        lerAte([this] { return carregada(shell_->pagina(Aba::painel)); }, "painel");
    }

    void abasDeConfiguracoes() {
        for (int i = 0; i < 7; ++i) {
            const auto aba = static_cast<AbaConfig>(i);
            shell_->openConfig(aba);
            lerAte([this] { return shell_->pilha()->temPaginaEmpilhada(); }, qPrintable(chaveDaAba(aba)));
            // The tab's own loads, read while they land.
            for (int volta = 0; volta < 20; ++volta) {
                QTest::qWait(10);
                leitor_.ler(janela_.get());
            }
            QVERIFY2(leitor_.problemas().isEmpty(), qPrintable(leitor_.problemas().join(QLatin1Char('\n'))));
            shell_->pilha()->voltar();
            lerAte([this] { return !shell_->pilha()->temPaginaEmpilhada(); }, "de volta ao painel");
        }
    }

    void folhasEDialogos() {
        // The notifications sheet, from the dashboard's bell.
        clicar(shell_->pagina(Aba::painel), QStringLiteral("btn-notificacoes"));
        lerAte([this] { return sobreposicao() != nullptr; }, "notificações");
        verificarFocoInicial();
        fecharSobreposicao();

        // The month sheet of the analysis.
        shell_->select(Aba::analise);
        lerAte([this] { return carregada(shell_->pagina(Aba::analise)); }, "análise");
        clicar(shell_->pagina(Aba::analise), QStringLiteral("btn-mes"));
        lerAte([this] { return sobreposicao() != nullptr; }, "folha de meses");
        verificarFocoInicial();
        fecharSobreposicao();

        // The reports' period sheet.
        shell_->select(Aba::relatorios);
        lerAte([this] { return carregada(shell_->pagina(Aba::relatorios)); }, "relatórios");
        clicar(shell_->pagina(Aba::relatorios), QStringLiteral("btn-periodo"));
        lerAte([this] { return sobreposicao() != nullptr; }, "folha de período");
        verificarFocoInicial();
        fecharSobreposicao();

        // The sign-out confirmation, from the menu.
        clicar(shell_->menu(), QStringLiteral("btn-sair-menu"));
        lerAte([this] { return sobreposicao() != nullptr; }, "confirmação de saída");
        verificarFocoInicial();
        fecharSobreposicao();
        QVERIFY(app_->isLoggedIn());
        QVERIFY(leitor_.leituras() > 50);
    }

    // The real program under the test's X display with a screen reader's
    // view over AT-SPI: a reader walks the tree without pause while the
    // settings page opens and closes, and the program is still there after.
    void leitorDeTelaPorAtSpi() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("no X display (scripts/test runs this under Xvfb)");
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("no D-Bus session (scripts/test has one)");
        const QString python = QStringLiteral("/usr/bin/python3");
        QProcess sonda;
        sonda.start(python, {QStringLiteral("-c"), QStringLiteral("import pyatspi")});
        if (!sonda.waitForFinished(30000) || sonda.exitCode() != 0)
            QSKIP("python3-pyatspi is not installed (scripts/bootstrap installs it)");

        QTemporaryDir perfil;
        QVERIFY(QDir().mkpath(perfil.filePath(QStringLiteral("config/Tarvo"))));
        QFile conf(perfil.filePath(QStringLiteral("config/Tarvo/PORTIVA.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[General]\nbase_url=" + simulador_.endereco().toUtf8() + "\n");
        conf.close();

        QProcess host;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), perfil.filePath(QStringLiteral("config")));
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::ForwardedChannels);
        host.start(QStringLiteral(PORTIVA_BIN_DIR "/PORTIVA"));
        QVERIFY(host.waitForStarted());

        QProcess leitor;
        leitor.setProcessChannelMode(QProcess::ForwardedChannels);
        leitor.start(python,
                     {QStringLiteral(PORTIVA_SOURCE_DIR "/tests/e2e/leitor_atspi.py"),
                      QStringLiteral("admin@serraverde.com.br"), QStringLiteral("admin123"), QStringLiteral("5")});
        const bool terminou = leitor.waitForFinished(180000);
        const bool vivo = host.state() == QProcess::Running;
        host.kill();
        host.waitForFinished(10000);
        QVERIFY2(terminou, "the reader did not finish");
        QVERIFY2(vivo, "PORTIVA died while being read");
        QCOMPARE(leitor.exitCode(), 0);
    }
};

QTEST_MAIN(TstE2eAcessibilidade)
#include "tst_e2e_acessibilidade.moc"
