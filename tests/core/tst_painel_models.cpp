/*
 * Decodes literal JSON into the assistant, report, panel and analysis models and checks how
 * missing, odd and wrong values come out. The slots draw one line throughout: a null or absent
 * part reads as empty, unset or a default, an item that is no object is dropped from a list of
 * objects, and a part of the wrong type fails the whole decoding with DecodingError. The failure
 * tables spoil one field per row, so a row that does not throw names the field at fault. Colours
 * stay text in the decoded slices and become numbers only in resolverCor, which has its own table.
 */
#include "models/analise.h"
#include "models/assistente.h"
#include "models/painel.h"
#include "models/relatorio.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace portiva;

namespace {
// Malformed text throws at this point, so a decoder is never handed a discarded value.
Json js(const char* texto) {
    return Json::parse(texto);
}
}  // namespace

class TstPainelModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void assistente() {
        const auto a = AssistenteInfo::fromJson(
            js(R"({"precisao":null,"eventos":[{"tipo":"aviso"}],"perguntasRapidas":["a",1]})"));
        // Null leaves precisao unset. The event below has only a tipo and still counts, so its
        // missing fields are no error.
        QVERIFY(!a.precisao);
        QCOMPARE(a.eventos.size(), size_t(1));
        QCOMPARE(a.perguntasRapidas, (std::vector<QString>{"a", "1"}));  // _strings reads each with _s
        // Digits inside a text are not converted for this field, unlike the report's total, where
        // "27" reads as 27.
        QVERIFY_THROWS_EXCEPTION(DecodingError, AssistenteInfo::fromJson(js(R"({"precisao":"87"})")));
        QVERIFY_THROWS_EXCEPTION(DecodingError, RespostaAssistente::fromJson(js(R"({"resposta":5})")));
        QVERIFY_THROWS_EXCEPTION(DecodingError, RespostaAssistente::fromJson(js(R"({"hora":[]})")));
        const auto r = RespostaAssistente::fromJson(js(R"({"resposta":"ok"})"));
        // An absent hora is unset, while the list in its place above throws.
        QVERIFY(!r.hora);
    }

    void relatorio() {
        const auto r = RelatorioData::fromJson(js(
            R"({"filtros":{"de":"2025-05-01","ate":"2025-05-31"},"total":"27","pagina":2,"paginas":2,"porPagina":20,)"
            R"("cards":{"hoje":3},"registros":[{"id":9,"nome":"Ana","cargo":"Cozinha","categoria":"prestador",)"
            R"("categoriaRotulo":"Prestador","dia":"2025-05-30","entrada":"08:00","saida":null}, 5]})"));
        QCOMPARE(r.de, QStringLiteral("2025-05-01"));
        QCOMPARE(r.total, 27);
        QCOMPARE(r.hoje, 3);
        QCOMPARE(r.duracao, QStringLiteral("—"));  // absent cards fields
        QCOMPARE(r.pico, QStringLiteral("—"));
        // The stray 5 after the record is dropped, leaving one.
        QCOMPARE(r.registros.size(), size_t(1));
        QCOMPARE(r.registros[0].entrada, std::optional<QString>(QStringLiteral("08:00")));
        // Null stays unset and does not become an empty text, so a record without a saida can be
        // told from one with a blank saida.
        QVERIFY(!r.registros[0].saida);
        const auto vazio = RelatorioData::fromJson(js(R"({"filtros":null})"));
        QCOMPARE(vazio.de, QString());
        // An absent pagina reads as 0 and not as 1, so code that uses it must be ready for 0.
        QCOMPARE(vazio.pagina, 0);
    }
    void relatorioTipoErrado_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("filtros lista") << R"({"filtros":[]})";
        QTest::newRow("cards texto") << R"({"cards":"x"})";
        QTest::newRow("registros objeto") << R"({"registros":{}})";
        // The wrong type sits inside a record, yet the whole report fails; only an item that is no
        // object at all is dropped.
        QTest::newRow("saida número") << R"({"registros":[{"saida":5}]})";
        QTest::newRow("duracao objeto") << R"({"registros":[{"duracao":{}}]})";
    }
    void relatorioTipoErrado() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(DecodingError, RelatorioData::fromJson(Json::parse(json.toStdString())));
    }

    void painelCompleto() {
        const auto p = PainelData::fromJson(js(
            R"({)"
            R"("mesReferencia": "Março de 2025",)"
            R"("cardsResumo": [{"chave":"usuarios","label":"Pessoas","valor":12,"positiva":null}, 7, "x"],)"
            R"("graficoDemanda": {"labels":["01/03","02/03",3], "previsto":[10,"12.5",null,"abc"], "realizado":[9]},)"
            R"("graficoDistribuicao": {"labels":["Café","Almoço","Jantar"], "valores":[20,"80"], "cores":["#FFC107"]},)"
            R"("previsaoProximasHoras": [{"hora":"14:00","status":"alto","pessoas":"1500"}, {"hora":15}, {"status":null,"pessoas":2.5}],)"
            R"("alertas": [{"tipo":"aviso","titulo":"Estoque","descricao":"Baixo"}, {"titulo":"Sem tipo"}])"
            R"(})"));
        QCOMPARE(p.mesReferencia, QStringLiteral("Março de 2025"));
        QCOMPARE(p.cardsResumo.size(), size_t(1));  // non-objects are dropped
        // The card's null positiva is accepted as well; a text in that field throws, as
        // painelFalhas shows.
        QCOMPARE(p.cardsResumo[0].valor, std::optional<double>(12));
        QCOMPARE(p.graficoDemanda.labels, (std::vector<QString>{"01/03", "02/03", "3"}));
        // Null and "abc" become 0 where they stand, so later values do not shift. The four values
        // also outnumber the three labels, and neither list is trimmed to the other.
        QCOMPARE(p.graficoDemanda.previsto, (std::vector<double>{10, 12.5, 0, 0}));
        QCOMPARE(p.graficoDemanda.realizado, (std::vector<double>{9}));  // lengths may differ

        // 3 labels, 2 values, 1 colour: two slices, the second in the fallback grey.
        QCOMPARE(p.fatias.size(), size_t(2));
        QCOMPARE(p.fatias[0].label, QStringLiteral("Café"));
        // The value was sent as the text "80" and is read as a number.
        QCOMPARE(p.fatias[1].valor, 80.0);
        QCOMPARE(p.fatias[1].cor, QStringLiteral("#6B7280"));
        // The default passed is 0, so this result proves that the grey itself was parsed. Six
        // digits get a full alpha: 6B7280 becomes FF6B7280.
        QCOMPARE(FatiaRefeicao::resolverCor(p.fatias[1].cor, 0), 0xFF6B7280u);

        QCOMPARE(p.previsaoProximasHoras.size(), size_t(3));
        QCOMPARE(p.previsaoProximasHoras[0].pessoas, qint64(1500));
        QCOMPARE(p.previsaoProximasHoras[1].hora, QStringLiteral("15"));
        // The two status checks cover separate cases, a key that is missing and a key holding
        // null; both must end at "normal".
        QCOMPARE(p.previsaoProximasHoras[1].status, QStringLiteral("normal"));  // absent
        QCOMPARE(p.previsaoProximasHoras[2].status, QStringLiteral("normal"));  // null
        QCOMPARE(p.previsaoProximasHoras[2].hora, QString());
        // The field is a whole number, so 2.5 is rounded to 3 and not cut to 2.
        QCOMPARE(p.previsaoProximasHoras[2].pessoas, qint64(3));  // halves away from zero

        QCOMPARE(p.alertas.size(), size_t(2));
        // A missing tipo gets a default, so the alert is kept and not dropped.
        QCOMPARE(p.alertas[1].tipo, QStringLiteral("info"));
    }

    void painelVazio() {
        // Absent and null objects read as empty; an empty status stays empty.
        for (const char* texto : {"{}", R"({"graficoDemanda":null,"graficoDistribuicao":null,"mesReferencia":null})"}) {
            const auto p = PainelData::fromJson(js(texto));
            // The first text lacks every key and the second holds nulls for some; both must give
            // the same empty panel without throwing.
            QVERIFY(p.cardsResumo.empty() && p.fatias.empty() && p.previsaoProximasHoras.empty() && p.alertas.empty());
            QVERIFY(p.graficoDemanda.labels.empty() && p.graficoDemanda.previsto.empty());
            QCOMPARE(p.mesReferencia, QString());
        }
        // The default "normal" replaces only a missing or null status. A text that was sent is
        // kept, even when it is empty.
        QCOMPARE(HoraPrevista::fromJson(js(R"({"status":""})")).status, QString());
    }

    void painelFalhas_data() {
        QTest::addColumn<QString>("corpo");
        QTest::newRow("demanda lista") << R"({"graficoDemanda":[]})";
        QTest::newRow("demanda texto") << R"({"graficoDemanda":"x"})";
        QTest::newRow("distribuicao numero") << R"({"graficoDistribuicao":3})";
        QTest::newRow("cards objeto") << R"({"cardsResumo":{}})";
        QTest::newRow("horas texto") << R"({"previsaoProximasHoras":"14:00"})";
        QTest::newRow("alertas objeto") << R"({"alertas":{"titulo":"x"}})";
        // Optional fields inside a card are checked too, and one bad field costs the whole panel,
        // not just its card.
        QTest::newRow("positiva texto") << R"({"cardsResumo":[{"positiva":"sim"}]})";
        QTest::newRow("periodo numero") << R"({"cardsResumo":[{"periodo":7}]})";
        QTest::newRow("alerta link numero") << R"({"alertas":[{"link":5}]})";
        QTest::newRow("labels texto") << R"({"graficoDemanda":{"labels":"01/03"}})";
        // A valid label is given so that the failure can only come from valores.
        QTest::newRow("valores objeto") << R"({"graficoDistribuicao":{"labels":["a"],"valores":{}}})";
    }
    void painelFalhas() {
        QFETCH(QString, corpo);
        QVERIFY_THROWS_EXCEPTION(DecodingError, PainelData::fromJson(Json::parse(corpo.toStdString())));
    }

    void corDaFatia_data() {
        QTest::addColumn<QString>("cor");
        QTest::addColumn<uint>("argb");
        QTest::newRow("#FFC107") << "#FFC107" << 0xFFFFC107u;
        QTest::newRow("sem #") << "FFC107" << 0xFFFFC107u;
        QTest::newRow("minúsculas") << "ffc107" << 0xFFFFC107u;
        // Eight digits carry their own alpha, here 80, so none is added.
        QTest::newRow("com alfa") << "#80FFC107" << 0x80FFC107u;
        QTest::newRow("ilegível") << "#zzz" << 0xFFFFC107u;
        QTest::newRow("vazio") << "" << 0xFFFFC107u;
        QTest::newRow("só #") << "#" << 0xFFFFC107u;
        // Three digits are not doubled as in CSS, and full alpha is added only to six. The text is
        // read as the plain number ABC, which leaves alpha at 00.
        QTest::newRow("três dígitos") << "abc" << 0x00000ABCu;
        // The digits parse to zero, so success has to be judged by the parse and not by the
        // number: black must not fall back to the default.
        QTest::newRow("preto") << "#000000" << 0xFF000000u;
        QTest::newRow("só o primeiro #") << "#FF#C107" << 0xFFFFC107u;  // "FF#C107" does not parse
        // Twelve digits still fit in 64 bits. The upper part, 1234, is cut off and the last eight
        // digits, FFC10700, remain.
        QTest::newRow("longo: 32 bits baixos") << "#1234FFC10700" << 0xFFC10700u;
        // A 1 and sixteen F digits need 65 bits, so the parse fails and the default is used;
        // nothing is cut here.
        QTest::newRow("mais de 64 bits") << "#1FFFFFFFFFFFFFFFF" << 0xFFFFC107u;
        QTest::newRow("espaço") << "#FFC1 7" << 0xFFFFC107u;
    }
    void corDaFatia() {
        QFETCH(QString, cor);
        QFETCH(uint, argb);
        // The default is opaque and not zero, so the unreadable rows cannot pass by returning an
        // empty number.
        QCOMPARE(FatiaRefeicao::resolverCor(cor, 0xFFFFC107u), argb);
    }

    void analiseCompleta() {
        const auto a = AnaliseData::fromJson(
            js(R"({)"
               R"("mes": "2025-03", "mesRotulo": "Março de 2025",)"
               R"("meses": [{"valor":"2025-03","rotulo":"Março de 2025"}, {"valor":202502}, null],)"
               R"("cardsResumo": [{"chave":"pessoas","label":"Média","valor":"41.5","variacao":-3}],)"
               R"("graficoPessoasDia": {"labels":["01","02"], "valores":[40, "x"]},)"
               R"("graficoProducao": null,)"
               R"("insights": [{"label":"Pico","valor":"Dia 12","icone":"pulse"}, {"label":"Sobra","icone":"Pulse"}])"
               R"(})"));
        QCOMPARE(a.mes, QStringLiteral("2025-03"));
        QCOMPARE(a.mesRotulo, QStringLiteral("Março de 2025"));
        // The null month is dropped. The one without a rotulo stays, with its number read as the
        // text "202502" and an empty rotulo.
        QCOMPARE(a.meses.size(), size_t(2));
        QCOMPARE(a.meses[1].valor, QStringLiteral("202502"));
        QCOMPARE(a.meses[1].rotulo, QString());
        QCOMPARE(a.cardsResumo[0].valor, std::optional<double>(41.5));
        // The unreadable "x" becomes 0 in its place, so each value keeps the index of its label.
        QCOMPARE(a.graficoPessoasDia.valores, (std::vector<double>{40, 0}));
        QVERIFY(a.graficoProducao.labels.empty() && a.graficoProducao.valores.empty());
        // This chart is absent while the one above is null; both come out as empty charts, so the
        // page needs no separate check for a missing one.
        QVERIFY(a.graficoDesperdicio.labels.empty());
        QCOMPARE(a.insights.size(), size_t(2));
        QCOMPARE(a.insights[0].icone, QStringLiteral("pulse"));
        // A missing valor becomes an empty text and the insight is kept.
        QCOMPARE(a.insights[1].valor, QString());
    }

    void analiseFalhas_data() {
        QTest::addColumn<QString>("corpo");
        QTest::newRow("pessoas lista") << R"({"graficoPessoasDia":[1,2]})";
        QTest::newRow("producao texto") << R"({"graficoProducao":"x"})";
        // A truth value is neither null nor an object, so false or true cannot stand for "no
        // chart".
        QTest::newRow("desperdicio booleano") << R"({"graficoDesperdicio":true})";
        QTest::newRow("meses objeto") << R"({"meses":{}})";
        QTest::newRow("insights texto") << R"({"insights":"nada"})";
        // A lone value is not wrapped into a list of one.
        QTest::newRow("cards numero") << R"({"cardsResumo":1})";
        // A number is refused in this field, while valor in meses accepts one and reads it as
        // text.
        QTest::newRow("extra numero") << R"({"cardsResumo":[{"extra":1}]})";
        // The text is not split at the comma; valores must be a list even though its items may be
        // texts.
        QTest::newRow("valores texto") << R"({"graficoProducao":{"valores":"1,2"}})";
    }
    void analiseFalhas() {
        QFETCH(QString, corpo);
        QVERIFY_THROWS_EXCEPTION(DecodingError, AnaliseData::fromJson(Json::parse(corpo.toStdString())));
    }
};

QTEST_GUILESS_MAIN(TstPainelModels)
#include "tst_painel_models.moc"
