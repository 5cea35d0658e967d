/*
 * Pins how the tolerant readers turn odd JSON into numbers, texts, truth values and lists, and
 * where they throw DecodingError instead. Scalar readers answer zero, false, none or a given
 * default when a value cannot be used. List readers throw on a value of another type, and so do
 * the direct field readers. lerJson stands before them all and refuses text nested deeper than 64
 * levels, so the readers normally work on a value of bounded depth.
 */
#include "models/json.h"

#include <QTest>
#include <nlohmann/json.hpp>

#include <utility>

using namespace portiva;
using namespace portiva::leitores;

class TstJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lerI_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("esperado");
        QTest::newRow("texto inteiro") << R"("12")" << qint64(12);
        // Halves go away from zero: 12.5 gives 13 and -2.5 gives -3, where rounding to even would
        // give 12 and -2.
        QTest::newRow("meio acima") << "12.5" << qint64(13);
        QTest::newRow("meio negativo") << "-2.5" << qint64(-3);
        QTest::newRow("texto decimal") << R"("7.6")" << qint64(8);
        QTest::newRow("texto lixo") << R"("abc")" << qint64(0);
        QTest::newRow("null") << "null" << qint64(0);
        // A truth value is not a number here, although lerB does take the number 1 as true.
        QTest::newRow("true") << "true" << qint64(0);
        QTest::newRow("brancos") << R"("  42 ")" << qint64(42);
        // The whole text must be a number; reading as far as the comma would give 2.
        QTest::newRow("virgula nao") << R"("2,5")" << qint64(0);
        QTest::newRow("expoente") << R"("1e2")" << qint64(100);
        // Common text-to-double conversions accept "NaN", and casting the result to an integer is
        // undefined in C++, so it has to be refused first.
        QTest::newRow("NaN") << R"("NaN")" << qint64(0);
        // This is 2^53 + 1, the first whole number a double cannot hold. Going through double
        // would give 9007199254740992, so integers must be read as integers.
        QTest::newRow("grande") << "9007199254740993" << qint64(9007199254740993LL);
    }
    void lerI() {
        QFETCH(QString, json);
        QFETCH(qint64, esperado);
        // The qualifier is needed: inside the class the plain name finds this slot and hides the
        // reader. The other slots named after a reader do the same.
        QCOMPARE(leitores::lerI(Json::parse(json.toStdString())), esperado);
    }

    void lerD() {
        QCOMPARE(leitores::lerD(Json::parse(R"(" -3.25e1 ")")), std::optional<double>(-32.5));
        QCOMPARE(leitores::lerD(Json::parse(R"("+4")")), std::optional<double>(4.0));
        // Hexadecimal is refused, though strtod would read it as 16. The answer is none and not 0,
        // so callers can tell an unreadable value from a real zero.
        QCOMPARE(leitores::lerD(Json::parse(R"("0x10")")), std::optional<double>());
        QCOMPARE(leitores::lerD(Json::parse(R"("1.000,5")")), std::optional<double>());
        QCOMPARE(leitores::lerD(Json()), std::optional<double>());
        QCOMPARE(leitores::lerD(Json::parse("{}")), std::optional<double>());
    }

    void lerS_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("texto") << R"("oi")"
                               << "oi";
        QTest::newRow("inteiro") << "3"
                                 << "3";
        QTest::newRow("double") << "2.5"
                                << "2.5";
        // The fraction survives: 3 and 3.0 are different JSON types and give different texts.
        QTest::newRow("double inteiro") << "3.0"
                                        << "3.0";
        QTest::newRow("bool") << "false"
                              << "false";
        QTest::newRow("null usa padrao") << "null"
                                         << "padrao";
    }
    void lerS() {
        QFETCH(QString, json);
        QFETCH(QString, esperado);
        QCOMPARE(leitores::lerS(Json::parse(json.toStdString()), QStringLiteral("padrao")), esperado);
    }

    void lerB_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("1.0") << "1.0" << true;
        QTest::newRow("texto 1") << R"("1")" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("texto true") << R"("true")" << false;
        QTest::newRow("0") << "0" << false;
        // The test is equality with one, not "other than zero", so 2 is false.
        QTest::newRow("2") << "2" << false;
        QTest::newRow("null") << "null" << false;
    }
    void lerB() {
        QFETCH(QString, json);
        QFETCH(bool, esperado);
        QCOMPARE(leitores::lerB(Json::parse(json.toStdString())), esperado);
    }

    void listas() {
        // The number, the text and the null are skipped without an error, which leaves one object.
        QCOMPARE(leitores::lerList(Json::parse(R"([{"a":1}, 3, "x", null])")).size(), size_t(1));
        QCOMPARE(leitores::lerList(Json()).size(), size_t(0));
        QVERIFY_THROWS_EXCEPTION(DecodingError, leitores::lerList(Json::parse(R"({"a":1})")));
        // An unreadable item becomes 0 in its own place instead of being dropped, so the items
        // after it keep their index.
        QCOMPARE(leitores::lerDoubles(Json::parse(R"([1, "2,5", null])")), (std::vector<double>{1.0, 0.0, 0.0}));
        QVERIFY_THROWS_EXCEPTION(DecodingError, leitores::lerDoubles(Json::parse("3")));
        QCOMPARE(leitores::lerStrings(Json::parse(R"(["a", null, 2])")), (std::vector<QString>{"a", "", "2"}));
        QVERIFY_THROWS_EXCEPTION(DecodingError, leitores::lerStrings(Json::parse(R"("a")")));
    }

    void lerJsonLimitaAProfundidade_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("aceito");
        const auto aninhado = [](int n) { return QByteArray(n, '[') + QByteArray(n, ']'); };
        QTest::newRow("64 listas") << aninhado(64) << true;
        QTest::newRow("65 listas") << aninhado(65) << false;
        // Objects and lists share one count: 33 + 32 = 65, one past the limit.
        QTest::newRow("objetos e listas 65")
            << QByteArray(R"({"a":)").repeated(33) + aninhado(32) + QByteArray(33, '}') << false;
        QTest::newRow("sem fim") << QByteArray(40000, '[') << false;
        QTest::newRow("colchetes em texto") << "[\"" + QByteArray(100, '[') + "\"]" << true;
        // The escaped quote does not end the text. Taking it as the end would count the 100 braces
        // as levels and refuse a valid document.
        QTest::newRow("aspas escapadas") << "[\"\\\"" + QByteArray(100, '{') + "\"]" << true;
        // Here the backslash is itself escaped, so the next quote does end the text. The outer
        // list plus 64 gives 65 levels; missing that end would hide the lists inside the text.
        QTest::newRow("barra no fim do texto") << "[\"\\\\\"," + aninhado(64) + "]" << false;
        QTest::newRow("nao json") << QByteArray("{a}") << false;
    }
    void lerJsonLimitaAProfundidade() {
        QFETCH(QByteArray, texto);
        QFETCH(bool, aceito);
        // Excess depth and bad syntax are reported alike, by a discarded value and not by an
        // exception, so callers must test for it.
        QCOMPARE(!lerJson(texto.toStdString()).is_discarded(), aceito);
    }

    // Readers neither copy nor print what they do not return: a value nested
    // far deeper than a parse allows (built by hand) is read without recursion.
    void leitoresSemCopia() {
        Json fundo = Json::array();
        // Built from the inside out. Each level is moved into the next, because copying would walk
        // all the levels beneath it again.
        for (int i = 0; i < 100000; ++i) {
            Json acima = Json::array();
            acima.push_back(std::move(fundo));
            fundo = std::move(acima);
        }
        // Members first: an ordered object copies its members when it grows.
        Json j = {{"lista", Json::array()}, {"o", Json::object()}};
        j["lista"].push_back(Json::object());
        j["lista"].push_back(std::move(fundo));  // a list is no object: skipped
        QCOMPARE(d(j, "lista"), std::optional<double>());
        QCOMPARE(i(j, "lista"), qint64(0));
        QCOMPARE(b(j, "lista"), false);
        const auto itens = list(j, "lista");
        QCOMPARE(itens.size(), size_t(1));
        // Equal addresses show that the list refers into the document and holds no copies, so its
        // items must not outlive the document.
        QVERIFY(&itens[0].get() == &std::as_const(j)["lista"][0]);
        QVERIFY(&objetoOpcional(j, "o") == &std::as_const(j)["o"]);
    }

    void camposDiretos() {
        const Json j = Json::parse(R"({"a":"x","b":null,"c":3,"o":[1]})");
        QCOMPARE(textoOpcional(j, "a"), std::optional<QString>("x"));
        QCOMPARE(textoOpcional(j, "b"), std::optional<QString>());
        QCOMPARE(textoOpcional(j, "falta"), std::optional<QString>());
        // This reader is strict: a number throws here, while lerS would turn it into "3".
        QVERIFY_THROWS_EXCEPTION(DecodingError, textoOpcional(j, "c"));
        // Null reads as an empty object, but a list in the same place throws.
        QVERIFY(objetoOpcional(j, "b").empty());
        QVERIFY_THROWS_EXCEPTION(DecodingError, objetoOpcional(j, "o"));
    }
};

QTEST_GUILESS_MAIN(TstJson)
#include "tst_json.moc"
