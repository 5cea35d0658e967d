#include "core/app_state.h"
#include "test_helpers.h"

#include <QCoreApplication>
#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#endif
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

#ifndef Q_OS_WIN
constexpr auto kLimiteTeste = 300ms;
constexpr int kAtrasoCofreMs = 800;  // well past the limit

// A secret service that answers every call, late, with an error: a keyring
// whose user takes a while with the unlock prompt.
class CofreLento : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& conexao) override {
        if (m.type() != QDBusMessage::MethodCallMessage) return false;
        const QDBusMessage resposta =
            m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                               m.interface() + QLatin1Char('.') + m.member() + QLatin1Char(' ') + m.path());
        QTimer::singleShot(kAtrasoCofreMs, [resposta, conexao]() mutable {
            conexao.send(resposta);
            std::printf("respondeu %s\n", qPrintable(resposta.errorMessage()));
            std::fflush(stdout);
        });
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

// --cofre-lento: the stand-in, on the session bus it was started on.
int servirCofreLento(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    CofreLento cofre;
    if (!bus.registerVirtualObject(QStringLiteral("/"), &cofre, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        std::fprintf(stderr, "cofre lento: %s\n", qPrintable(bus.lastError().message()));
        return 2;
    }
    std::printf("pronto\n");
    std::fflush(stdout);
    return app.exec();
}

// --ler-do-cofre-lento: inside a private session bus, starts the stand-in,
// reads through it with a short limit and keeps running until its late
// answers have come in. A job freed too early is written to after its end
// (the sanitizer build reports it and exits non-zero).
int lerDoCofreLento(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QProcess cofre;
    cofre.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cofre-lento")});
    if (!cofre.waitForReadyRead(10000) || !cofre.readLine().startsWith("pronto")) {
        std::fprintf(stderr, "o cofre lento não começou: %s\n", cofre.readAllStandardError().constData());
        return 2;
    }
    int falhas = 0;
    SecureTokenStore store(QStringLiteral("PORTIVA-testes"), kLimiteTeste);
    QElapsedTimer relogio;
    relogio.start();
    if (aguardar(store.read())) ++falhas;
    const qint64 leitura = relogio.elapsed();
    aguardar(store.save(QStringLiteral("tok")));
    aguardar(store.clear());
    // Every job's late answer: several calls each, one delay apart.
    QTest::qWait(6 * kAtrasoCofreMs);
    const QByteArray saidaCofre = cofre.readAllStandardOutput();
    std::printf("%s", saidaCofre.constData());
    const int respostas = int(saidaCofre.count("respondeu"));
    cofre.kill();
    cofre.waitForFinished();
    std::printf("leitura em %lld ms; %d respostas tardias\n", leitura, respostas);
    std::fflush(stdout);
    if (leitura > 2 * kLimiteTeste.count() || respostas == 0) ++falhas;
    return falhas;
}
#endif  // the secret service on D-Bus

}  // namespace

class TstSecureTokenStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Round-trips the token through the platform's real secret service. The
    // test command provides one (gnome-keyring in a private D-Bus session);
    // Windows always has its Credential Manager.
    void idaEVolta() {
#ifndef Q_OS_WIN
        if (qEnvironmentVariableIsEmpty("PORTIVA_SECRET_SERVICE"))
            QSKIP("no secret service here; run through scripts/test");
#endif
        SecureTokenStore cofre(QStringLiteral("PORTIVA-testes"));
        aguardar(cofre.clear());
        QCOMPARE(aguardar(cofre.read()), std::optional<QString>());
        aguardar(cofre.save(QStringLiteral("tok-ção-123")));
        QCOMPARE(aguardar(cofre.read()), std::optional<QString>("tok-ção-123"));
        SecureTokenStore outro(QStringLiteral("PORTIVA-testes"));
        QCOMPARE(aguardar(outro.read()), std::optional<QString>("tok-ção-123"));
        aguardar(cofre.clear());
        QCOMPARE(aguardar(outro.read()), std::optional<QString>());
    }

    // A secret service slower than the limit: the store gives up on time and
    // the late answers land in jobs still alive. Run in a child process on a
    // private session bus of its own.
    void cofreQueRespondeTarde() {
#ifdef Q_OS_WIN
        QSKIP("the slow stand-in is a D-Bus secret service; Windows keeps the token in its Credential Manager");
#else
        const QString sessao = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (sessao.isEmpty()) QSKIP("dbus-run-session is missing (package dbus)");
        QProcess filho;
        filho.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION"})
            ambiente.remove(QString::fromLatin1(v));  // the secret service, whatever the desktop
        // Jobs given up on may still be waiting for the backend when the child
        // ends: that is by design, not a leak to report. Memory errors still stop it.
        ambiente.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // The late answer is read by the backend's own code, which the
        // sanitizer does not watch: freed memory is overwritten, so a job freed
        // under the backend is followed into garbage and the child crashes.
        ambiente.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
        QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
        if (!asan.isEmpty()) asan += QLatin1Char(':');
        ambiente.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral("max_free_fill_size=65536:free_fill_byte=165"));
        filho.setProcessEnvironment(ambiente);
        filho.start(sessao, {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                             QStringLiteral("--ler-do-cofre-lento")});
        QVERIFY(filho.waitForFinished(60000));
        const QByteArray saida = filho.readAll();
        QVERIFY2(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0, saida.constData());
        QVERIFY2(saida.contains("respostas tardias"), saida.constData());
#endif
    }
};

int main(int argc, char** argv) {
#ifndef Q_OS_WIN
    if (argc > 1 && qstrcmp(argv[1], "--cofre-lento") == 0) return servirCofreLento(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--ler-do-cofre-lento") == 0) return lerDoCofreLento(argc, argv);
#endif
    QCoreApplication app(argc, argv);
    TstSecureTokenStore teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_secure_token_store.moc"
