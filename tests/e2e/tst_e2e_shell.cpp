// The shell against the real simulated server with turnstile activity: the
// live poller's notices reach the message bar.
#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "screens/abas.h"
#include "shell/app_shell.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/tema_aplicacao.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

// Checks that passes made up by the simulator surface as a notice in the running window.
// initTestCase starts the process with its activity switched on, and the test slot signs in, shows
// the shell and waits for the message bar. Which kind of pass comes first is not known, so the
// slot reads the kind from the notice and derives the expected icon and target tab from it.
class TstE2eShell : public QObject {
    Q_OBJECT

    QProcess simulador_;
    QString endereco_;

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        iniciarRecursos();
        const QString bin = QStringLiteral(PORTIVA_BIN_DIR "/simulador");
        if (!QFileInfo(bin).isExecutable()) QSKIP("simulador not built");
        QByteArray saida;
        endereco_ = iniciarSimulador(
            simulador_, bin,
            QStringList{QStringLiteral("--atividade"), QStringLiteral("--intervalo-atividade"), QStringLiteral("500")},
            &saida);
        QVERIFY2(!endereco_.isEmpty(), saida.constData());
    }

    void cleanupTestCase() {
        if (simulador_.state() != QProcess::NotRunning) {
            simulador_.kill();
            simulador_.waitForFinished(3000);
        }
    }

    void avisoDeAcessoAoVivo() {
        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
        AppController::Opcoes o;
        o.tokens = std::make_unique<MemoryTokenStore>();
        // A poll every 400 ms gives about 50 chances within the 20 s wait for the first notice.
        o.intervaloAoVivo = 400ms;
        AppController app(std::move(o));
        aguardar(app.init());
        aguardar(app.login(QStringLiteral("admin@serraverde.com.br"), QStringLiteral("admin123"), endereco_));
        QVERIFY(app.isLoggedIn());

        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        l->setContentsMargins(0, 0, 0, 0);
        auto* shell = new AppShell(app, fabricasPadrao(), &janela);
        l->addWidget(shell);
        janela.resize(1280, 720);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QVERIFY(app.aoVivo().rodando());

        // Any tab but the assistant shows notices.
        shell->select(Aba::relatorios);
        BarraMensagens* barra = nullptr;
        // The bar may not exist yet, so it is looked up again on each try; the assignment keeps
        // the last one found for the checks below.
        QTRY_VERIFY_WITH_TIMEOUT((barra = BarraMensagens::existente(&janela)) && barra->mostrando(), 20000);
        // Three parts split by middle dots: the kind of pass, then free text, then at least one
        // more word. The end is left open.
        static const QRegularExpression forma(QStringLiteral("^(Entrada|Saída|Acesso negado) · .+ · \\S+"));
        QVERIFY2(forma.match(barra->texto()).hasMatch(), qPrintable(barra->texto()));
        QCOMPARE(barra->acao(), QStringLiteral("Ver"));
        QCOMPARE(barra->duracaoMs(), 0);
        // Taken before the action runs, because the bar's text may change afterwards.
        const bool negado = barra->texto().startsWith(QStringLiteral("Acesso negado"));
        QCOMPARE(barra->icone(), negado ? QStringLiteral("block_rounded")
                                 : barra->texto().startsWith(QStringLiteral("Saída"))
                                     ? QStringLiteral("logout_rounded")
                                     : QStringLiteral("login_rounded"));
        // Moves away first. A refused pass leads to the reports, the tab already open, so without
        // this step the last check would hold even if the action did nothing.
        shell->select(Aba::painel);
        barra->acionar();
        QCOMPARE(shell->aba(), negado ? Aba::relatorios : Aba::pessoas);
    }
};

// The shell is made of widgets, so this main has to provide a full application object.
QTEST_MAIN(TstE2eShell)
#include "tst_e2e_shell.moc"
