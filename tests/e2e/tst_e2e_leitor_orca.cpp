// What a blind user hears: the real program under the run's X display with
// Orca reading it, Orca's speech written to a file by a speech-dispatcher
// module of our own (no sound card needed), and the transcript checked.
// leitor_orca.py drives the program step by step, waiting for each thing
// Orca must say; this test owns the processes and reads the transcript for
// what must never be said: a password character.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kBin = QStringLiteral(PORTIVA_BIN_DIR);
const QString kEmail = QStringLiteral("admin@serraverde.com.br");
const QString kSenha = QStringLiteral("admin123");
// Letters that appear nowhere in the e-mail, so the e-mail's own key echo
// cannot be mistaken for them.
const QString kSenhaErrada = QStringLiteral("kqzw");

bool escrever(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

QString ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void parar(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

}  // namespace

class TstE2eLeitorOrca : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess fala_, orca_, simulador_, host_;
    QString transcricao_;

    QString caminho(const QString& nome) const { return dir_.filePath(nome); }

private Q_SLOTS:
    void cleanup() {
        for (QProcess* p : {&host_, &orca_, &fala_, &simulador_}) parar(*p);
    }

    void orcaFalaOQueAparece() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("no X display (scripts/test runs this under Xvfb)");
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("no D-Bus session (scripts/test has one)");
        const QString orca = QStandardPaths::findExecutable(QStringLiteral("orca"));
        const QString dispatcher = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        if (orca.isEmpty() || dispatcher.isEmpty())
            QSKIP("orca or speech-dispatcher is not installed (scripts/bootstrap installs them)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed (scripts/bootstrap installs it)");
        QProcess sonda;
        sonda.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import pyatspi")});
        if (!sonda.waitForFinished(30000) || sonda.exitCode() != 0)
            QSKIP("python3-pyatspi is not installed (scripts/bootstrap installs it)");
        QVERIFY(dir_.isValid());
        QElapsedTimer relogio;
        relogio.start();

        // Speech as text: every utterance appended to the transcript, one a line.
        transcricao_ = caminho(QStringLiteral("fala.txt"));
        QVERIFY(QDir().mkpath(caminho(QStringLiteral("sd/modules"))));
        QVERIFY(QDir().mkpath(caminho(QStringLiteral("sd/log"))));
        QVERIFY(escrever(caminho(QStringLiteral("sd/speechd.conf")),
                         "LogLevel 2\nLogDir \"" + caminho(QStringLiteral("sd/log")).toUtf8() +
                             "\"\n"
                             "AddModule \"arquivo\" \"sd_generic\" \"arquivo.conf\"\n"
                             // The module opens an audio device even if it never
                             // plays: libao's null device, set in its $HOME/.libao.
                             "AudioOutputMethod \"libao\"\n"
                             "DefaultModule arquivo\n"
                             "DefaultLanguage \"pt\"\n"));
        QVERIFY(escrever(caminho(QStringLiteral("sd/modules/arquivo.conf")),
                         "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> " + transcricao_.toUtf8() +
                             "\"\n"
                             "GenericDefaultCharset \"utf-8\"\n"
                             "AddVoice \"pt\" \"MALE1\" \"pt\"\n"
                             "AddVoice \"en\" \"MALE1\" \"en\"\n"
                             "GenericLanguage \"pt\" \"pt\" \"utf-8\"\n"
                             "GenericLanguage \"en\" \"en\" \"utf-8\"\n"));
        QVERIFY(escrever(caminho(QStringLiteral(".libao")), "default_driver=null\n"));
        const QString soquete = caminho(QStringLiteral("sd.sock"));
        auto envFala = QProcessEnvironment::systemEnvironment();
        envFala.insert(QStringLiteral("HOME"), dir_.path());
        fala_.setProcessEnvironment(envFala);
        fala_.setStandardOutputFile(caminho(QStringLiteral("sd.txt")));
        fala_.setStandardErrorFile(caminho(QStringLiteral("sd.txt")), QIODevice::Append);
        fala_.start(dispatcher, {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                                 QStringLiteral("--config-dir"), caminho(QStringLiteral("sd")),
                                 QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                                 QStringLiteral("--socket-path"), soquete, QStringLiteral("--pid-file"),
                                 caminho(QStringLiteral("sd.pid"))});
        QVERIFY(fala_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(soquete) || fala_.state() == QProcess::NotRunning, 15000);
        if (fala_.state() == QProcess::NotRunning)
            QSKIP(qPrintable(QStringLiteral("speech-dispatcher did not start: ") + ler(caminho(QStringLiteral("sd.txt")))));

        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + soquete);
        env.insert(QStringLiteral("XDG_DATA_HOME"), caminho(QStringLiteral("dados")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), caminho(QStringLiteral("config")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        orca_.setProcessEnvironment(env);
        orca_.setStandardOutputFile(caminho(QStringLiteral("orca.txt")));
        orca_.setStandardErrorFile(caminho(QStringLiteral("orca.txt")), QIODevice::Append);
        // Orca now and then quits at once while the accessibility bus is still
        // coming up (a busy machine): a second start, then a skip that says why.
        for (int tentativa = 0;
             tentativa < 2 && ler(transcricao_).isEmpty() && orca_.state() == QProcess::NotRunning; ++tentativa) {
            orca_.start(orca, {QStringLiteral("--replace"), QStringLiteral("--user-prefs"),
                               caminho(QStringLiteral("orca")), QStringLiteral("--debug-file"),
                               caminho(QStringLiteral("orca-debug.txt"))});
            QVERIFY(orca_.waitForStarted());
            // Orca says so once it listens to the desktop.
            QTRY_VERIFY_WITH_TIMEOUT(!ler(transcricao_).isEmpty() || orca_.state() == QProcess::NotRunning, 30000);
        }
        if (ler(transcricao_).isEmpty())
            QSKIP(qPrintable(QStringLiteral("Orca did not start speaking (exit %1): ").arg(orca_.exitCode()) +
                             ler(caminho(QStringLiteral("orca.txt"))) +
                             ler(caminho(QStringLiteral("orca-debug.txt"))).right(1500)));
        qInfo("reader up after %lld ms", relogio.elapsed());

        simulador_.start(kBin + QStringLiteral("/simulador"),
                         {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--atividade"),
                          QStringLiteral("--intervalo-atividade"), QStringLiteral("1500")});
        QVERIFY(simulador_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(simulador_.canReadLine(), 15000);
        const QString endereco =
            QRegularExpression(QStringLiteral("http://\\S+")).match(QString::fromUtf8(simulador_.readLine())).captured(0);
        QVERIFY(!endereco.isEmpty());

        QVERIFY(QDir().mkpath(caminho(QStringLiteral("perfil/Tarvo"))));
        QVERIFY(escrever(caminho(QStringLiteral("perfil/Tarvo/PORTIVA.conf")),
                         "[General]\nbase_url=" + endereco.toUtf8() + "\n"));
        auto envHost = QProcessEnvironment::systemEnvironment();
        envHost.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        envHost.insert(QStringLiteral("XDG_CONFIG_HOME"), caminho(QStringLiteral("perfil")));
        host_.setProcessEnvironment(envHost);
        host_.setProcessChannelMode(QProcess::ForwardedChannels);
        host_.start(kBin + QStringLiteral("/PORTIVA"));
        QVERIFY(host_.waitForStarted());

        QProcess leitor;
        leitor.setProcessChannelMode(QProcess::ForwardedChannels);
        leitor.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(PORTIVA_SOURCE_DIR "/tests/e2e/leitor_orca.py"), transcricao_, kEmail, kSenha,
                      kSenhaErrada});
        const bool terminou = leitor.waitForFinished(180000);
        if (!terminou) leitor.kill();
        const QString fala = ler(transcricao_);
        qInfo("done after %lld ms", relogio.elapsed());
        // What was heard, in the log: the first thing to read when a step fails.
        qInfo("%s", qPrintable(QStringLiteral("transcript:\n") + fala));
        QVERIFY2(terminou, "the driver did not finish");
        QCOMPARE(leitor.exitCode(), 0);

        // Never a password character: not as a letter echoed, not in a word.
        const QStringList linhas = fala.split(QLatin1Char('\n'));
        for (const QString& segredo : {kSenha, kSenhaErrada}) {
            QVERIFY2(!fala.contains(segredo, Qt::CaseInsensitive), qPrintable(segredo));
            for (const QChar c : segredo) {
                if (kEmail.contains(c)) continue;  // the e-mail is spoken as typed
                for (const QString& l : linhas)
                    QVERIFY2(l.trimmed().compare(QString(c), Qt::CaseInsensitive) != 0,
                             qPrintable(QStringLiteral("a password character was spoken: ") + c));
            }
        }
        // What the password field did say: one mask a character typed.
        QVERIFY2(fala.count(QStringLiteral("bullet")) >= kSenhaErrada.size(), qPrintable(fala));
    }
};

QTEST_GUILESS_MAIN(TstE2eLeitorOrca)
#include "tst_e2e_leitor_orca.moc"
