/*
 * Runs salvarCsvNosDownloads against scratch folders and checks the name rules behind it,
 * nomeDeArquivoSeguro and nomeNumerado, through data tables. The saving tests steer the target by
 * changing HOME and USERPROFILE, which belong to the whole process, so cleanup() has to restore
 * them before the next test function runs. Returned paths use native separators and are converted
 * with fromNativeSeparators before they are compared.
 */
#include "core/salvar_arquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace portiva;

namespace {

// A failed open gives a marker text instead of an empty array, so a missing file can't pass for an
// empty one. semNomeLivre depends on that difference.
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<não abriu>");
}

// Runs with USERPROFILE unset and HOME pointing at a scratch folder.
class UsuarioTemporario {
public:
    // dir_ is already constructed when this body runs, so its path is valid here. Destroying the
    // object removes the folder but leaves both variables as they are; cleanup() resets them.
    UsuarioTemporario() {
        qunsetenv("USERPROFILE");
        qputenv("HOME", dir_.path().toLocal8Bit());
    }
    // Only builds the path. Tests that need files there beforehand call mkpath first;
    // salvaNumeraEMarca does not, so there the save has to create the folder.
    QString downloads() const { return dir_.filePath(QStringLiteral("Downloads")); }
    QString em(const QString& nome) const { return QDir(downloads()).filePath(nome); }

private:
    QTemporaryDir dir_;
};

}  // namespace

class TstSalvarArquivo : public QObject {
    Q_OBJECT

    QByteArray homeOriginal_;

private Q_SLOTS:
    void initTestCase() { homeOriginal_ = qgetenv("HOME"); }
    // Qt Test calls this after every test function, also when a failed check made it return early,
    // so a changed HOME does not leak into the next one.
    void cleanup() {
        qunsetenv("USERPROFILE");
        qputenv("HOME", homeOriginal_);
    }

    // The platform is a column, not an #ifdef, so the Windows rules are exercised on every system.
    void nomeSeguro_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << "relatorio.csv" << false << "relatorio.csv";
        // Each separator or colon becomes one underscore. The leading dots stay, because only a
        // name that is exactly "." or ".." is replaced as a whole.
        QTest::newRow("separadores e dois-pontos") << "../a\\b/c:d.csv" << false << ".._a_b_c_d.csv";
        QTest::newRow("curingas e aspas") << "a*b?c\"d<e>f|g" << false << "a_b_c_d_e_f_g";
        QTest::newRow("controle") << QStringLiteral("a\tb\nc\u007F") << false << "a_b_c_";
        QTest::newRow("vazio") << "" << false << "_";
        QTest::newRow("ponto") << "." << false << "_";
        QTest::newRow("dois pontos") << ".." << false << "_";
        QTest::newRow("CON no Linux") << "CON.csv" << false << "CON.csv";
        QTest::newRow("CON no Windows") << "CON.csv" << true << "_CON.csv";
        QTest::newRow("nul minúsculo") << "nul" << true << "_nul";
        // The device name is matched without regard to case or extension. COM10 in the next row
        // has two digits and is an ordinary name.
        QTest::newRow("COM1") << "com1.txt" << true << "_com1.txt";
        QTest::newRow("COM10 é livre") << "COM10.txt" << true << "COM10.txt";
        QTest::newRow("ponto final") << "a." << true << "a_";
        QTest::newRow("espaço final") << "a " << true << "a_";
    }
    void nomeSeguro() {
        QFETCH(QString, nome);
        QFETCH(bool, windows);
        QFETCH(QString, esperado);
        QCOMPARE(nomeDeArquivoSeguro(nome, windows), esperado);
    }

    void numeracao_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("extensão") << "relatorio.csv"
                                  << "relatorio (2).csv";
        QTest::newRow("sem ponto") << "relatorio"
                                   << "relatorio (2)";
        QTest::newRow("ponto primeiro") << ".csv"
                                        << ".csv (2)";
        QTest::newRow("último ponto") << "a.b.csv"
                                      << "a.b (2).csv";
        // A name may contain what QString::arg takes for a place marker. Filling in name, number
        // and extension by chained arg calls would substitute into the name itself; these three
        // rows catch that.
        QTest::newRow("%1 no nome") << "taxa%1.csv"
                                    << "taxa%1 (2).csv";
        QTest::newRow("%2 no nome") << "50%2.csv"
                                    << "50%2 (2).csv";
        QTest::newRow("%3 na extensão") << "a.%3"
                                        << "a (2).%3";
    }
    void numeracao() {
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        QCOMPARE(nomeNumerado(nome, 2), esperado);
    }

    // Same name twice, then a third time: never an overwrite, one mark each.
    void salvaNumeraEMarca() {
        UsuarioTemporario u;
        const QString a = salvarCsvNosDownloads(QStringLiteral("rel.csv"), QStringLiteral("nome;hora\nAna;10:00\n"));
        QCOMPARE(QDir::fromNativeSeparators(a), u.em(QStringLiteral("rel.csv")));
        QCOMPARE(ler(a), QByteArray("\xEF\xBB\xBFnome;hora\nAna;10:00\n"));
        // This text already starts with the byte order mark, so the file must hold EF BB BF once,
        // not twice. The ç checks the UTF-8 encoding.
        const QString b = salvarCsvNosDownloads(QStringLiteral("rel.csv"), QStringLiteral("\uFEFFx;ç"));
        QCOMPARE(QDir::fromNativeSeparators(b), u.em(QStringLiteral("rel (1).csv")));
        QCOMPARE(ler(b), QByteArray("\xEF\xBB\xBFx;\xC3\xA7"));
        // A null text still creates a file, holding just the three bytes of the mark.
        const QString c = salvarCsvNosDownloads(QStringLiteral("rel.csv"), QString());
        QCOMPARE(ler(c), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(ler(a), QByteArray("\xEF\xBB\xBFnome;hora\nAna;10:00\n"));  // untouched
    }

    // A file that is already there (or appears before the write) keeps its
    // bytes: the next free number is taken; a taken name that is a folder too.
    void nomeOcupadoNaoESubstituido() {
        UsuarioTemporario u;
        QDir().mkpath(u.downloads());
        QFile existente(u.em(QStringLiteral("r.csv")));
        QVERIFY(existente.open(QIODevice::WriteOnly));
        existente.write("antigo");
        existente.close();
        // A folder takes the first numbered name, so r.csv and r (1).csv are both unusable and the
        // save has to reach r (2).csv.
        QDir().mkpath(u.em(QStringLiteral("r (1).csv")));
        const QString c = salvarCsvNosDownloads(QStringLiteral("r.csv"), QStringLiteral("novo"));
        QCOMPARE(QDir::fromNativeSeparators(c), u.em(QStringLiteral("r (2).csv")));
        QCOMPARE(ler(u.em(QStringLiteral("r.csv"))), QByteArray("antigo"));
    }

    // All 1000 names taken: an error, nothing replaced.
    void semNomeLivre() {
        UsuarioTemporario u;
        QDir().mkpath(u.downloads());
        // Fills x, then x (1) to x (999). Each file is closed, empty, when f goes out of scope.
        for (int n = 0; n <= 999; ++n) {
            QFile f(u.em(n == 0 ? QStringLiteral("x") : nomeNumerado(QStringLiteral("x"), n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, salvarCsvNosDownloads(QStringLiteral("x"), QStringLiteral("y")));
        QCOMPARE(ler(u.em(QStringLiteral("x (999)"))), QByteArray());
    }

    // A hostile name from the server stays inside Downloads.
    void nomeHostilFicaEmDownloads() {
        UsuarioTemporario u;
        // Cleaning turns these into five different names, for example ".." into "_" and
        // "/tmp/x.csv" into "_tmp_x.csv", so no numbering is involved.
        for (const char* nome : {"../../etc/passwd", "..", "C:\\Windows\\x.csv", "/tmp/x.csv", "a/../../b"}) {
            const QString c =
                QDir::fromNativeSeparators(salvarCsvNosDownloads(QString::fromUtf8(nome), QStringLiteral("z")));
            QCOMPARE(QFileInfo(c).absolutePath(), QFileInfo(u.downloads()).absoluteFilePath());
        }
        // "../../etc/passwd" is saved as ".._.._etc_passwd", which Unix treats as hidden; without
        // QDir::Hidden the count would be 4.
        QCOMPARE(QDir(u.downloads()).entryList(QDir::Files | QDir::Hidden).size(), 5);
    }

    // USERPROFILE wins when set, even empty; HOME otherwise; neither: the error.
    void pastaDoUsuario() {
        // Two separate folders, so the prefix of the returned path tells which variable was used.
        QTemporaryDir perfil, casa;
        qputenv("HOME", casa.path().toLocal8Bit());
        qputenv("USERPROFILE", perfil.path().toLocal8Bit());
        QVERIFY(QDir::fromNativeSeparators(salvarCsvNosDownloads(QStringLiteral("a.csv"), {}))
                    .startsWith(perfil.path() + QStringLiteral("/Downloads/")));
#ifndef Q_OS_WIN
        // Windows has no empty variable: setting one empty removes it.
        qputenv("USERPROFILE", "");
        // HOME still points at casa here, so a fallback would succeed and reach QFAIL. The
        // exception is caught by hand because its message and its empty path are checked too.
        try {
            salvarCsvNosDownloads(QStringLiteral("a.csv"), {});
            QFAIL("an empty USERPROFILE must not fall back to HOME");
        } catch (const ErroArquivo& e) {
            QCOMPARE(QString::fromStdString(e.what()), kSemPastaDoUsuario);
            QVERIFY(e.caminho.isEmpty());
        }
#endif
        qunsetenv("USERPROFILE");
        QVERIFY(QDir::fromNativeSeparators(salvarCsvNosDownloads(QStringLiteral("a.csv"), {}))
                    .startsWith(casa.path() + QStringLiteral("/Downloads/")));
        qunsetenv("HOME");
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, salvarCsvNosDownloads(QStringLiteral("a.csv"), {}));
    }
};

QTEST_GUILESS_MAIN(TstSalvarArquivo)
#include "tst_salvar_arquivo.moc"
