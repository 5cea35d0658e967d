/*
 * Checks how numbers, percentages, dates and names become Brazilian-style text, with a dot between
 * thousands, a comma before decimals and the day first in dates. Most checks come in pairs: a slot
 * ending in _data fills a table, and Qt Test runs the slot of the same name once for each row. The
 * running slot fetches columns by name and type, so both halves of a pair must change together.
 * initTestCase runs before the other slots and sets the default locale they all share.
 */
#include "core/format.h"

#include <QLocale>
#include <QTest>

#include <cstdint>
#include <limits>

using namespace portiva;

class TstFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot by its name, once, before the first test. US English swaps the two
    // marks, writing 1,234.50 for 1.234,50, so any use of the default locale would show in the
    // expected texts.
    void initTestCase() {
        // Another locale as default must change nothing: the formats are fixed.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void fmtNumDouble_data() {
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("zero") << 0.0 << 0 << "0";
        QTest::newRow("mil") << 1000.0 << 0 << "1.000";
        QTest::newRow("1234.5 2 casas") << 1234.5 << 2 << "1.234,50";
        QTest::newRow("negativo 1 casa") << -9876.54 << 1 << "-9.876,5";
        // Rounding has to come before grouping: 999.96 becomes 1000.0 and only then needs a dot.
        // Grouping the three digits of 999 first would give 1000,0.
        QTest::newRow("agrupa depois de arredondar") << 999.96 << 1 << "1.000,0";
        QTest::newRow("milhoes") << 1234567.0 << 0 << "1.234.567";
        QTest::newRow("999 sem ponto") << 999.0 << 0 << "999";
        QTest::newRow("100000") << 100000.0 << 0 << "100.000";
        // Exact binary halves go up; the library's own rounding would give 0 and 2.
        QTest::newRow("meio sobe 0.5") << 0.5 << 0 << "1";
        QTest::newRow("meio sobe 2.5") << 2.5 << 0 << "3";
        QTest::newRow("meio sobe 1.5") << 1.5 << 0 << "2";
        // One eighth is exact in binary, so this is a true tie at two decimals. Rounding halves to
        // even would give 0,12.
        QTest::newRow("meio sobe 0.125") << 0.125 << 2 << "0,13";
        // Halves move away from zero, not towards positive infinity, which would give -2.
        QTest::newRow("meio negativo -2.5") << -2.5 << 0 << "-3";
        // 1.005 is stored a little below the half.
        QTest::newRow("1.005 abaixo do meio") << 1.005 << 2 << "1,00";
        // 0.05 is stored a little above the half.
        QTest::newRow("0.05 acima do meio") << 0.05 << 1 << "0,1";
        // This is the largest double below one half. Adding 0.5 and cutting the fraction would
        // give 1, because the sum itself rounds up to 1.0.
        QTest::newRow("0.49999999999999994") << 0.49999999999999994 << 0 << "0";
        // The carry runs through all five nines and adds a digit: 99999.5 becomes 100000, which is
        // then grouped.
        QTest::newRow("vai-um ate a frente") << 99999.5 << 0 << "100.000";
        // The sign follows the value before rounding, so a negative number keeps its minus even
        // when the digits left are all zero.
        QTest::newRow("-0.4 mantem o sinal") << -0.4 << 0 << "-0";
        QTest::newRow("-0.04 uma casa") << -0.04 << 1 << "-0,0";
        // Negative zero is not below zero, so it gets no minus, unlike -0.4 above. Testing the
        // sign bit instead of comparing with zero would break this row.
        QTest::newRow("menos zero sem sinal") << -0.0 << 0 << "0";
        QTest::newRow("minusculo") << 5e-324 << 3 << "0,000";
        // 1e21 is above the range of 64-bit integers, so the whole part can't pass through qint64
        // or quint64.
        QTest::newRow("enorme") << 1e21 << 0 << "1.000.000.000.000.000.000.000";
        // The largest finite double must come out with its exact whole digits, not with zeros
        // after the first 17 significant ones.
        QTest::newRow("max double inteiro")
            << std::numeric_limits<double>::max() << 0
            << QString::fromLatin1(
                   "179.769.313.486.231.570.814.527.423.731.704.356.798.070.567.525.844.996.598."
                   "917.476.803.157.260.780.028.538.760.589.558.632.766.878.171.540.458.953.514."
                   "382.464.234.321.326.889.464.182.768.467.546.703.537.516.986.049.910.576.551."
                   "282.076.245.490.090.389.328.944.075.868.508.455.133.942.304.583.236.903.222."
                   "948.165.808.559.332.123.348.274.797.826.204.144.723.168.738.177.180.919.299."
                   "881.250.404.026.184.124.858.368");
    }
    void fmtNumDouble() {
        QFETCH(double, v);
        QFETCH(int, decimals);
        QFETCH(QString, esperado);
        QCOMPARE(fmtNum(v, decimals), esperado);
    }

    void fmtNumInteiro() {
        QCOMPARE(fmtNum(0), QStringLiteral("0"));
        QCOMPARE(fmtNum(1000), QStringLiteral("1.000"));
        QCOMPARE(fmtNum(-1234567), QStringLiteral("-1.234.567"));
        // An integer has no fraction, so the requested decimals are filled with zeros.
        QCOMPARE(fmtNum(42, 2), QStringLiteral("42,00"));
        // Beyond 2^53 a trip through double would lose the last digits.
        QCOMPARE(fmtNum(qint64(9007199254740993)), QStringLiteral("9.007.199.254.740.993"));
        // The magnitude here is 2^63, one more than qint64 can hold, so negating the value in its
        // own type would overflow.
        QCOMPARE(fmtNum(std::numeric_limits<qint64>::min()), QStringLiteral("-9.223.372.036.854.775.808"));
        QCOMPARE(fmtNum(std::numeric_limits<quint64>::max()), QStringLiteral("18.446.744.073.709.551.615"));
    }

    void fmtValor_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("inteiro") << 42.0 << "42";
        // Whole values get no decimals and others get one. The choice looks at the value before
        // rounding: 41.96 is not whole, so the last row expects 42,0 and not 42.
        QTest::newRow("meio") << 42.5 << "42,5";
        QTest::newRow("arredonda 1 casa") << 1234.56 << "1.234,6";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negativo inteiro") << -3000.0 << "-3.000";
        QTest::newRow("quase inteiro") << 41.96 << "42,0";
    }
    void fmtValor() {
        QFETCH(double, x);
        QFETCH(QString, esperado);
        // The namespace is needed because the slot has the same name and hides the function inside
        // the class. The other slots named after a function do the same.
        QCOMPARE(portiva::fmtValor(x), esperado);
    }

    void fmtVariacao_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("12.34") << 12.34 << "+12,3%";
        QTest::newRow("-5") << -5.0 << "-5,0%";
        // Zero counts as a rise and takes a plus, as does negative zero. A small fall such as
        // -0.04 keeps its minus although it shows as 0,0.
        QTest::newRow("0") << 0.0 << "+0,0%";
        QTest::newRow("-0.0") << -0.0 << "+0,0%";
        QTest::newRow("-0.04") << -0.04 << "-0,0%";
        QTest::newRow("1520.5") << 1520.5 << "+1.520,5%";
    }
    void fmtVariacao() {
        QFETCH(double, x);
        QFETCH(QString, esperado);
        QCOMPARE(portiva::fmtVariacao(x), esperado);
    }

    void datas() {
        QCOMPARE(two(7), QStringLiteral("07"));
        QCOMPARE(two(0), QStringLiteral("00"));
        QCOMPARE(two(12), QStringLiteral("12"));
        // The padding sets a minimum width of two and never cuts longer numbers.
        QCOMPARE(two(123), QStringLiteral("123"));

        QCOMPARE(fmtData(QDate(2025, 3, 7)), QStringLiteral("07/03/2025"));
        QCOMPARE(isoData(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
        // The ISO form pads the year to four digits, while the Brazilian form in the next check
        // writes it unpadded.
        QCOMPARE(isoData(QDate(987, 12, 31)), QStringLiteral("0987-12-31"));
        QCOMPARE(fmtData(QDate(987, 12, 31)), QStringLiteral("31/12/987"));
    }

    void parseIso_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("esperado");  // invalid = absent
        QTest::newRow("data") << "2025-03-07" << QDate(2025, 3, 7);
        QTest::newRow("com hora") << "2025-03-07T14:05:00" << QDate(2025, 3, 7);
        // The zone is not applied. This moment is already 8 March in UTC, yet the date as written
        // is expected.
        QTest::newRow("com zona") << "2025-03-07T23:59:59-03:00" << QDate(2025, 3, 7);
        QTest::newRow("com espaco") << "2025-03-07 14:05" << QDate(2025, 3, 7);
        QTest::newRow("vazio") << "" << QDate();
        QTest::newRow("curto") << "2025-3-7" << QDate();
        // This text is also ten characters long, so length alone can't decide whether it is a
        // date.
        QTest::newRow("outro formato") << "07/03/2025" << QDate();
        QTest::newRow("palavra") << "ontem e hoje" << QDate();
        QTest::newRow("30 de fevereiro") << "2025-02-30" << QDate();
        QTest::newRow("mes 13") << "2025-13-01" << QDate();
        // The dashes stand in the right places, but an integer conversion would accept +025 as 25.
        // The year must be made of digits only.
        QTest::newRow("sinal no ano") << "+025-03-07" << QDate();
        QTest::newRow("29 fev bissexto") << "2024-02-29" << QDate(2024, 2, 29);
    }
    void parseIso() {
        QFETCH(QString, texto);
        QFETCH(QDate, esperado);
        const auto d = portiva::parseIso(texto);
        // Presence is compared first, so a missing result fails here and is not dereferenced
        // below.
        QCOMPARE(d.has_value(), esperado.isValid());
        if (d) QCOMPARE(*d, esperado);
    }

    void isoParaBr_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("data e hora") << "2025-03-07T14:05:00"
                                     << "07/03/2025";
        QTest::newRow("palavra") << "ontem"
                                 << "ontem";
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("ja brasileira") << "7/3/2025"
                                       << "7/3/2025";
        // Text that gives no valid date comes back unchanged, with its time part, rather than
        // empty or cut to the date.
        QTest::newRow("invalida") << "2025-02-30T10:00"
                                  << "2025-02-30T10:00";
    }
    void isoParaBr() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(portiva::isoParaBr(texto), esperado);
    }

    void iniciais_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        // Only the first and last words count, so the middle one is skipped. A single word gives
        // one letter, not the same letter twice.
        QTest::newRow("tres nomes") << "maria da silva"
                                    << "MS";
        QTest::newRow("um nome") << "Ana"
                                 << "A";
        QTest::newRow("so brancos") << " \t  "
                                    << "?";
        QTest::newRow("vazio") << ""
                               << "?";
        QTest::newRow("um nome com brancos") << "   joão  "
                                             << "J";
        QTest::newRow("brancos no meio") << "ana\t \n  paula"
                                         << "AP";
        QTest::newRow("acento") << "élio ávila"
                                << "ÉÁ";
    }
    void iniciais() {
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        QCOMPARE(portiva::iniciais(nome), esperado);
    }
};

// The macro supplies a main function without a GUI application. The moc include after it is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TstFormat)
#include "tst_format.moc"
