// One window per profile: a second start on the same settings folder brings
// the first window to the front and ends with 0; another profile starts its own.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kBin = QStringLiteral(PORTIVA_BIN_DIR);

QString marcas(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class TstE2eInstancia : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;

    void iniciar(QProcess& p, const QString& perfil, const QString& marcasArquivo) {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", pasta_.filePath(perfil));
        env.insert("PORTIVA_AUTOMACAO", pasta_.filePath(marcasArquivo));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(kBin + "/PORTIVA");
    }
    static void encerrar(QProcess& p) {
        if (p.state() == QProcess::NotRunning) return;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(3000);
        }
    }

private Q_SLOTS:
    void segundaInstanciaTrazAPrimeira() {
        QProcess primeira, segunda, outroPerfil;
        iniciar(primeira, "perfil-a", "a.txt");
        QVERIFY(primeira.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(marcas(pasta_.filePath("a.txt")).contains("login"), 30000);

        iniciar(segunda, "perfil-a", "b.txt");
        QVERIFY(segunda.waitForFinished(20000));
        QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(segunda.exitCode(), 0);
        // It never showed a window of its own; the first one was called to the front.
        QVERIFY(!marcas(pasta_.filePath("b.txt")).contains("login"));
        QTRY_VERIFY_WITH_TIMEOUT(marcas(pasta_.filePath("a.txt")).contains("ativada"), 10000);
        QCOMPARE(primeira.state(), QProcess::Running);

        // Another profile is another window.
        iniciar(outroPerfil, "perfil-b", "c.txt");
        QTRY_VERIFY_WITH_TIMEOUT(marcas(pasta_.filePath("c.txt")).contains("login"), 30000);
        QCOMPARE(outroPerfil.state(), QProcess::Running);
        encerrar(outroPerfil);

        // Once the first has ended (even killed), the profile starts a window again.
        primeira.kill();
        primeira.waitForFinished(5000);
        QProcess depois;
        iniciar(depois, "perfil-a", "d.txt");
        QTRY_VERIFY_WITH_TIMEOUT(marcas(pasta_.filePath("d.txt")).contains("login"), 30000);
        encerrar(depois);
    }
};

QTEST_GUILESS_MAIN(TstE2eInstancia)
#include "tst_e2e_instancia.moc"
