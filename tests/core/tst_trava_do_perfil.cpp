#include "core/trava_do_perfil.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace portiva;

class TstTravaDoPerfil : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One holder at a time; the holder's pid is in the file; once it lets go
    // (or ends) the next start takes it.
    void umDonoPorVez() {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("instancia.lock"));
        auto primeira = std::make_unique<TravaDoPerfil>(caminho);
        QVERIFY(primeira->tentar());
        QVERIFY(primeira->tentar());  // asking again keeps it
        TravaDoPerfil segunda(caminho);
        QVERIFY(!segunda.tentar());
        QVERIFY(!segunda.minha());
        QCOMPARE(segunda.pidDoDono(), QCoreApplication::applicationPid());
        primeira.reset();
        QVERIFY(segunda.tentar());
    }

    // What a crash leaves behind (a file with another program's contents, or
    // a process killed while holding it) never keeps the next start out.
    // Windows keeps QLockFile's own rules for its file.
    void restosNaoTravam() {
#ifdef Q_OS_WIN
        QSKIP("the Windows lock is QLockFile's, with its own stale-file rules");
#else
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("instancia.lock"));
        {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("4242\nPORTIVA\nmaquina\n");
        }
        {
            TravaDoPerfil t(caminho);
            QVERIFY(t.tentar());
        }
        const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
        if (flock.isEmpty()) QSKIP("util-linux's flock is not installed");
        QProcess dono;
        dono.start(flock, {QStringLiteral("-n"), QStringLiteral("-o"), caminho, QStringLiteral("sleep"),
                           QStringLiteral("60")});
        QVERIFY(dono.waitForStarted());
        TravaDoPerfil t(caminho);
        QTRY_VERIFY_WITH_TIMEOUT(!TravaDoPerfil(caminho).tentar(), 5000);  // the other process holds it
        dono.kill();  // the holder dies (its sleeping child holds no copy: -o)
        QVERIFY(dono.waitForFinished());
        QVERIFY(t.tentar());
#endif
    }

    void pastaSemPermissao() {
        TravaDoPerfil t(QStringLiteral("/nao-existe/portiva/instancia.lock"));
        QVERIFY(!t.tentar());
        QCOMPARE(t.pidDoDono(), 0);
    }
};

QTEST_GUILESS_MAIN(TstTravaDoPerfil)
#include "tst_trava_do_perfil.moc"
