// End to end: the simulated server and the real host program under the X
// display of the test run; keystrokes go through the X server (xdotool), so
// the window is driven exactly as a user would.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const QString kBin = QStringLiteral(PORTIVA_BIN_DIR);

// Close requests through libxcb loaded at run time, so the test links nothing
// more. The few protocol structures are fixed by the X11 protocol itself.
struct Cookie {
    unsigned int sequence;
};
struct RespostaAtomo {
    uint8_t tipo, pad;
    uint16_t sequencia;
    uint32_t tamanho, atomo;
};
struct ErroX {
    uint8_t tipo, codigo;
    uint16_t sequencia;
    uint32_t recurso;
};
struct IteradorDeTelas {
    const uint32_t* tela;  // xcb_screen_t, whose first field is the root window
    int resto, indice;
};
struct MensagemCliente {
    uint8_t tipo = 33;  // ClientMessage
    uint8_t formato = 32;
    uint16_t sequencia = 0;
    uint32_t janela = 0, mensagem = 0;
    uint32_t dados[5] = {};
};
static_assert(sizeof(MensagemCliente) == 32);

enum class Fechamento {
    Direto,          // WM_DELETE_WINDOW to the window itself, as a window manager sends it
    PeloGerenciador  // _NET_CLOSE_WINDOW to the root: the running window manager closes it
};

// Sends one close request and waits for the X server's answer to it before
// hanging up: xcb_disconnect does not wait for a round trip, and a server that
// sees the hang-up before it has read the last request drops that request.
// Returns why it could not be sent, or an empty string.
QString pedirFechamento(quint32 janela, Fechamento como) {
    void* lib = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return QStringLiteral("libxcb.so.1 could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
    using Conectar = void* (*)(const char*, int*);
    using TemErro = int (*)(void*);
    using Atomo = Cookie (*)(void*, uint8_t, uint16_t, const char*);
    using Resposta = RespostaAtomo* (*)(void*, Cookie, void**);
    using Enviar = Cookie (*)(void*, uint8_t, uint32_t, uint32_t, const char*);
    using Conferir = ErroX* (*)(void*, Cookie);
    using Configuracao = const void* (*)(void*);
    using Telas = IteradorDeTelas (*)(const void*);
    using Proxima = void (*)(IteradorDeTelas*);
    using Fim = void (*)(void*);
    auto conectar = reinterpret_cast<Conectar>(dlsym(lib, "xcb_connect"));
    auto temErro = reinterpret_cast<TemErro>(dlsym(lib, "xcb_connection_has_error"));
    auto atomo = reinterpret_cast<Atomo>(dlsym(lib, "xcb_intern_atom"));
    auto resposta = reinterpret_cast<Resposta>(dlsym(lib, "xcb_intern_atom_reply"));
    auto enviar = reinterpret_cast<Enviar>(dlsym(lib, "xcb_send_event_checked"));
    auto conferir = reinterpret_cast<Conferir>(dlsym(lib, "xcb_request_check"));
    auto configuracao = reinterpret_cast<Configuracao>(dlsym(lib, "xcb_get_setup"));
    auto telas = reinterpret_cast<Telas>(dlsym(lib, "xcb_setup_roots_iterator"));
    auto proximaTela = reinterpret_cast<Proxima>(dlsym(lib, "xcb_screen_next"));
    auto desconectar = reinterpret_cast<Fim>(dlsym(lib, "xcb_disconnect"));
    if (!conectar || !temErro || !atomo || !resposta || !enviar || !conferir || !configuracao || !telas ||
        !proximaTela || !desconectar)
        return QStringLiteral("libxcb.so.1 lacks a function this test calls");
    int numeroDaTela = 0;
    void* c = conectar(nullptr, &numeroDaTela);
    if (const int e = temErro(c)) {
        desconectar(c);
        return QStringLiteral("no connection to the X display (error %1)").arg(e);
    }
    auto pegar = [&](const char* nome) -> uint32_t {
        RespostaAtomo* r = resposta(c, atomo(c, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
        const uint32_t a = r ? r->atomo : 0;
        std::free(r);
        return a;
    };
    MensagemCliente ev;
    ev.janela = janela;
    uint32_t destino = janela, mascara = 0;
    if (como == Fechamento::Direto) {
        ev.mensagem = pegar("WM_PROTOCOLS");
        ev.dados[0] = pegar("WM_DELETE_WINDOW");
    } else {
        IteradorDeTelas it = telas(configuracao(c));
        for (int i = 0; i < numeroDaTela && it.resto > 0; ++i) proximaTela(&it);
        if (it.resto <= 0 || !it.tela) {
            desconectar(c);
            return QStringLiteral("the X display has no screen %1").arg(numeroDaTela);
        }
        destino = it.tela[0];
        mascara = (1u << 19) | (1u << 20);  // SubstructureNotify | SubstructureRedirect
        ev.mensagem = pegar("_NET_CLOSE_WINDOW");
        ev.dados[0] = 0;  // CurrentTime
        ev.dados[1] = 2;  // from a pager or taskbar: a user's direct action
    }
    QString erro;
    if (!ev.mensagem) {
        erro = QStringLiteral("the X server gave no atom for the close message");
    } else if (ErroX* e = conferir(c, enviar(c, 0, destino, mascara, reinterpret_cast<const char*>(&ev)))) {
        erro = QStringLiteral("the X server refused the close message (error %1, resource 0x%2)")
                   .arg(e->codigo)
                   .arg(e->recurso, 0, 16);
        std::free(e);
    } else if (temErro(c)) {
        erro = QStringLiteral("the X connection failed while sending the close message");
    }
    desconectar(c);
    return erro;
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

    // The marks PORTIVA_AUTOMACAO writes, by name: the first time of each.
    static QHash<QString, qint64> marcas(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QHash<QString, qint64> vistas;
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QList<QByteArray> partes = linha.split(' ');
            const QString nome = QString::fromUtf8(partes.value(0));
            if (!nome.isEmpty() && !vistas.contains(nome)) vistas.insert(nome, partes.value(1).toLongLong());
        }
        return vistas;
    }

    // The host with a profile of its own pointed at the simulator, writing its
    // marks to `marcasArquivo`.
    void iniciarHost(QProcess& host, const QString& nome, QString& marcasArquivo) {
        const QString config = perfil_.filePath(nome + "/config");
        QVERIFY(QDir().mkpath(config + "/Tarvo"));
        QFile conf(config + "/Tarvo/PORTIVA.conf");
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[General]\nbase_url=" + endereco_.toUtf8() + "\n");
        conf.close();
        marcasArquivo = perfil_.filePath(nome + "/automacao.txt");
        // The pointer rests where no window is, so no hover state is part of what is typed into.
        xdo({"mousemove", "1919", "1079"});

        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("PORTIVA_AUTOMACAO", marcasArquivo);
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::ForwardedChannels);
        host.start(kBin + "/PORTIVA", {"--argumento-ignorado"});
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(marcas(marcasArquivo).contains("login") || host.state() == QProcess::NotRunning,
                                  "the login screen was never painted", 20000);
        QVERIFY2(host.state() == QProcess::Running, "PORTIVA exited before its login screen");
    }

    // The host's visible main window, found by its process id (_NET_WM_PID);
    // empty when it has none.
    QString janelaDe(const QProcess& host) {
        const QStringList args = {"search", "--onlyvisible", "--pid", QString::number(host.processId()),
                                  "--name", "^PORTIVA$"};
        QString janela;
        // The window is mapped with its first frame; the mark may come a moment before.
        (void)QTest::qWaitFor([&] { return !(janela = xdo(args).split('\n').value(0)).isEmpty(); }, 5000);
        return janela;
    }

    void entrar(const QString& janela, const QString& marcasArquivo) {
        xdo({"windowfocus", "--sync", janela});
        QTest::qWait(300);
        xdo({"type", "--delay", "15", "admin@serraverde.com.br"});
        xdo({"key", "Tab"});
        xdo({"type", "--delay", "15", "admin123"});
        xdo({"key", "Return"});
        QTRY_VERIFY2_WITH_TIMEOUT(marcas(marcasArquivo).contains("shell"), "the sign-in did not reach the shell",
                                  20000);
    }

    // One close request; the app must be gone soon after, or the failure says
    // whether the request never reached it or it did not quit on it.
    void fecharEEsperar(QProcess& host, const QString& janela, Fechamento como, const QString& marcasArquivo) {
        QElapsedTimer relogio;
        relogio.start();
        const QString erro = pedirFechamento(janela.toUInt(), como);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        if (!host.waitForFinished(10000)) {
            const bool recebido = marcas(marcasArquivo).contains("fechar");
            QFAIL(recebido ? "the window received the close request but the app is still running 10 s later"
                           : "the close request was accepted by the X server but never reached the window "
                             "(no \"fechar\" mark in 10 s)");
        }
        qInfo("closed %lld ms after the request", static_cast<long long>(relogio.elapsed()));
        QVERIFY2(marcas(marcasArquivo).contains("fechar"), "the app exited without receiving the close request");
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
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
        QProcess host;
        QString marcasArquivo;
        iniciarHost(host, "sem-gerenciador", marcasArquivo);
        if (QTest::currentTestFailed()) return;
        const QString janela = janelaDe(host);
        QVERIFY2(!janela.isEmpty(), "no visible PORTIVA window of the host's process");
        // Without a window manager there is no frame: the window is exactly where it was put.
        const QString geometria = xdo({"getwindowgeometry", "--shell", janela});
        QVERIFY2(geometria.contains("X=10") && geometria.contains("Y=10"), qPrintable(geometria));
        QVERIFY2(geometria.contains("WIDTH=1280") && geometria.contains("HEIGHT=720"), qPrintable(geometria));

        entrar(janela, marcasArquivo);
        if (QTest::currentTestFailed()) return;
        // Right after the shell's first frame, as a window manager would send it.
        fecharEEsperar(host, janela, Fechamento::Direto, marcasArquivo);
    }

    void fechaPeloGerenciadorLogoAposEntrar() {
        // A real window manager on the display for this case only (the other
        // cases and tests on this display expect none).
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (openbox.isEmpty()) QSKIP("openbox is not installed (scripts/bootstrap installs it)");
        QProcess gerenciador;
        const QString pronto = perfil_.filePath("openbox-pronto");
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", perfil_.filePath("openbox-config"));
        gerenciador.setProcessEnvironment(env);
        gerenciador.setProcessChannelMode(QProcess::ForwardedChannels);
        gerenciador.start(openbox, {"--sm-disable", "--startup", "touch " + pronto});
        QVERIFY(gerenciador.waitForStarted());
        auto parar = qScopeGuard([&] {
            gerenciador.terminate();
            if (!gerenciador.waitForFinished(5000)) gerenciador.kill();
        });
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(pronto) || gerenciador.state() == QProcess::NotRunning,
                                  "openbox did not start", 15000);
        QVERIFY2(gerenciador.state() == QProcess::Running, "openbox exited at start");

        QProcess host;
        QString marcasArquivo;
        iniciarHost(host, "openbox", marcasArquivo);
        if (QTest::currentTestFailed()) return;
        const QString janela = janelaDe(host);
        QVERIFY2(!janela.isEmpty(), "no visible PORTIVA window of the host's process");
        // Framed: the window manager has taken the window over.
        const auto moldura = [&] {
            QProcess xprop;
            xprop.start("xprop", {"-id", janela, "_NET_FRAME_EXTENTS"});
            xprop.waitForFinished(10000);
            return xprop.readAllStandardOutput().contains("CARDINAL");
        };
        QTRY_VERIFY2_WITH_TIMEOUT(moldura(), "openbox does not manage the PORTIVA window", 10000);
        entrar(janela, marcasArquivo);
        if (QTest::currentTestFailed()) return;
        // Asked of the window manager, as its close button or a taskbar does.
        fecharEEsperar(host, janela, Fechamento::PeloGerenciador, marcasArquivo);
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
