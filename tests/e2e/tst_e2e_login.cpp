// End to end: the simulated server and the real host program under the X
// display of the test run; keystrokes go through the X server (xdotool), so
// the window is driven exactly as a user would.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const QString kBin = QStringLiteral(PORTIVA_BIN_DIR);

// Closes a window the way a window manager does (a WM_DELETE_WINDOW client
// message), through libxcb loaded at run time so the test links nothing more.
// The few protocol structures are fixed by the X11 protocol itself.
struct Cookie {
    unsigned int sequence;
};
struct RespostaAtomo {
    uint8_t tipo, pad;
    uint16_t sequencia;
    uint32_t tamanho, atomo;
};
struct MensagemCliente {
    uint8_t tipo = 33;  // ClientMessage
    uint8_t formato = 32;
    uint16_t sequencia = 0;
    uint32_t janela = 0, mensagem = 0;
    uint32_t dados[5] = {};
};
static_assert(sizeof(MensagemCliente) == 32);

bool pedirFechamento(quint32 janela) {
    void* lib = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    using Conectar = void* (*)(const char*, int*);
    using Atomo = Cookie (*)(void*, uint8_t, uint16_t, const char*);
    using Resposta = RespostaAtomo* (*)(void*, Cookie, void**);
    using Enviar = Cookie (*)(void*, uint8_t, uint32_t, uint32_t, const char*);
    using Simples = int (*)(void*);
    using Fim = void (*)(void*);
    auto conectar = reinterpret_cast<Conectar>(dlsym(lib, "xcb_connect"));
    auto atomo = reinterpret_cast<Atomo>(dlsym(lib, "xcb_intern_atom"));
    auto resposta = reinterpret_cast<Resposta>(dlsym(lib, "xcb_intern_atom_reply"));
    auto enviar = reinterpret_cast<Enviar>(dlsym(lib, "xcb_send_event"));
    auto descarregar = reinterpret_cast<Simples>(dlsym(lib, "xcb_flush"));
    auto desconectar = reinterpret_cast<Fim>(dlsym(lib, "xcb_disconnect"));
    if (!conectar || !atomo || !resposta || !enviar || !descarregar || !desconectar) return false;
    void* c = conectar(nullptr, nullptr);
    auto pegar = [&](const char* nome) -> uint32_t {
        RespostaAtomo* r = resposta(c, atomo(c, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
        const uint32_t a = r ? r->atomo : 0;
        std::free(r);
        return a;
    };
    MensagemCliente ev;
    ev.janela = janela;
    ev.mensagem = pegar("WM_PROTOCOLS");
    ev.dados[0] = pegar("WM_DELETE_WINDOW");
    enviar(c, 0, janela, 0, reinterpret_cast<const char*>(&ev));
    descarregar(c);
    desconectar(c);
    return true;
}

}  // namespace

class TstE2eLogin : public QObject {
    Q_OBJECT

    QProcess simulador_;
    QString endereco_;
    QTemporaryDir perfil_;
    QString xdotool_;

    QString xdo(const QStringList& args) {
        QProcess p;
        p.start(xdotool_, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QStringList marcas(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList paginas;
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (!linha.isEmpty()) paginas << QString::fromUtf8(linha.split(' ').value(0));
        return paginas;
    }

private Q_SLOTS:
    void initTestCase() {
        if (!QFileInfo::exists(kBin + "/simulador")) QSKIP("the simulator is not built");
        if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("no X display (scripts/test runs this under Xvfb)");
        xdotool_ = QStandardPaths::findExecutable("xdotool");
        if (xdotool_.isEmpty()) QSKIP("xdotool is not installed (scripts/bootstrap installs it)");
        QVERIFY(perfil_.isValid());

        simulador_.setProgram(kBin + "/simulador");
        simulador_.setArguments({"--port", "0"});
        simulador_.start();
        QVERIFY(simulador_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(simulador_.canReadLine(), 15000);
        const QString linha = QString::fromUtf8(simulador_.readLine());
        endereco_ = QRegularExpression("http://\\S+").match(linha).captured(0);
        QVERIFY2(!endereco_.isEmpty(), qPrintable(linha));
    }

    void cleanupTestCase() {
        if (simulador_.state() != QProcess::NotRunning) {
            simulador_.terminate();
            if (!simulador_.waitForFinished(5000)) simulador_.kill();
        }
    }

    void entraPelaJanelaEFechaComZero() {
        const QString config = perfil_.filePath("config");
        QVERIFY(QDir().mkpath(config + "/Tarvo"));
        QFile conf(config + "/Tarvo/PORTIVA.conf");
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[General]\nbase_url=" + endereco_.toUtf8() + "\n");
        conf.close();
        const QString marcasArquivo = perfil_.filePath("automacao.txt");

        QProcess host;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("PORTIVA_AUTOMACAO", marcasArquivo);
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::ForwardedChannels);
        host.start(kBin + "/PORTIVA", {"--argumento-ignorado"});
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(marcas(marcasArquivo).contains("login"), 20000);

        const QString janela = xdo({"search", "--onlyvisible", "--name", "^PORTIVA$"}).split('\n').value(0);
        QVERIFY2(!janela.isEmpty(), "no visible PORTIVA window");
        // Without a window manager there is no frame: the window is exactly where it was put.
        const QString geometria = xdo({"getwindowgeometry", "--shell", janela});
        QVERIFY2(geometria.contains("X=10") && geometria.contains("Y=10"), qPrintable(geometria));
        QVERIFY2(geometria.contains("WIDTH=1280") && geometria.contains("HEIGHT=720"), qPrintable(geometria));

        xdo({"windowfocus", "--sync", janela});
        QTest::qWait(300);
        xdo({"type", "--delay", "15", "admin@serraverde.com.br"});
        xdo({"key", "Tab"});
        xdo({"type", "--delay", "15", "admin123"});
        xdo({"key", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(marcas(marcasArquivo).contains("shell"), 20000);

        // A synthetic close request sent right after the shell's first frame is
        // now and then not acted on by the X connection; a window manager
        // repeats nothing either, so ask again (as a user would) a few times.
        int pedidos = 0;
        while (host.state() != QProcess::NotRunning && pedidos < 10) {
            QVERIFY(pedirFechamento(janela.toUInt()));
            ++pedidos;
            host.waitForFinished(pedidos == 1 ? 5000 : 10000);
        }
        if (pedidos > 1) qInfo("close request sent %d times", pedidos);
        QCOMPARE(host.state(), QProcess::NotRunning);
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
    }

    void semBibliotecaSaiComUm() {
        // The host alone, without its data folder: no window, exit code 1.
        QTemporaryDir dir;
        QVERIFY(QFile::copy(kBin + "/PORTIVA", dir.filePath("PORTIVA")));
        QFile::setPermissions(dir.filePath("PORTIVA"), QFile::ExeOwner | QFile::ReadOwner);
        QProcess host;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        host.start(dir.filePath("PORTIVA"));
        QVERIFY(host.waitForFinished(60000));
        QCOMPARE(host.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(TstE2eLogin)
#include "tst_e2e_login.moc"
