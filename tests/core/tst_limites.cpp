// What an answer can make the screens hold is bounded: texts are cut with an
// ellipsis, lists past what their page shows are an unexpected answer.
#include "core/assistente_service.h"
#include "fake_server.h"
#include "models/assistente.h"
#include "models/cadastro.h"
#include "models/estado_ao_vivo.h"
#include "models/relatorio.h"
#include "models/texto.h"
#include "models/usuario.h"
#include "test_helpers.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace portiva;
using namespace portiva::testes;

class TstLimites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cortado_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("cabe") << "Ana" << 3 << "Ana";
        QTest::newRow("corta") << "Ana Lima" << 4 << "Ana…";
        QTest::newRow("par substituto inteiro") << QStringLiteral("ab\U0001F600cd") << 4 << QStringLiteral("ab…");
        QTest::newRow("zero") << "Ana" << 0 << "…";
    }
    void cortado() {
        QFETCH(QString, texto);
        QFETCH(int, maximo);
        QFETCH(QString, esperado);
        QCOMPARE(portiva::cortado(texto, maximo), esperado);
    }

    // A 10 MB text: any text stops at the readers' limit, names at theirs.
    void textosLongos() {
        const std::string enorme(10'000'000, 'a');
        QCOMPARE(leitores::lerS(Json(enorme)).size(), kTextoMaximo);
        QVERIFY(leitores::lerS(Json(enorme)).endsWith(QChar(0x2026)));
        // Cut among multi-byte characters: no half character is left.
        std::string acentos;
        for (int k = 0; k < 30'000; ++k) acentos += "ç";
        const QString lido = leitores::lerS(Json(acentos));
        QCOMPARE(lido.size(), kTextoMaximo);
        QVERIFY(!lido.contains(QChar::ReplacementCharacter));

        const Usuario u = Usuario::fromJson(Json{{"nome", enorme}, {"email", enorme}});
        QCOMPARE(u.nome.size(), 200);
        QCOMPARE(u.email.size(), 320);
        const RegistroAcesso r =
            RegistroAcesso::fromJson(Json{{"nome", enorme}, {"cargo", enorme}, {"categoriaRotulo", enorme}});
        QCOMPARE(r.nome.size(), 200);
        QCOMPARE(r.categoriaRotulo.size(), 40);
        QCOMPARE(EventoAcesso::fromJson(Json{{"nome", enorme}}).nome->size(), 200);
    }

    // The assistant's page builds a widget per event and per quick question.
    void listasAlemDaPagina() {
        Json eventos = Json::array();
        for (int k = 0; k < 200; ++k) eventos.push_back(Json{{"titulo", "x"}});
        Json j{{"boasVindas", "Oi"}, {"eventos", eventos}, {"perguntasRapidas", Json::array()}};
        QCOMPARE(AssistenteInfo::fromJson(j).eventos.size(), size_t(200));
        j["eventos"].push_back(Json{{"titulo", "x"}});
        QVERIFY_THROWS_EXCEPTION(DecodingError, AssistenteInfo::fromJson(j));

        // 100,000 of them from the server: the load fails as an unexpected answer.
        FakeServer srv;
        Json muitos = Json::array();
        for (int k = 0; k < 100'000; ++k) muitos.push_back("Pergunta?");
        srv.responderJson("GET", "/api/assistente", 200,
                          QByteArray::fromStdString(Json{{"boasVindas", "Oi"}, {"perguntasRapidas", muitos}}.dump()));
        QVERIFY(falhaDe<DecodingError>(AssistenteService(ApiClient(srv.baseUrl())).carregar()));
    }

    // The registry holds a large company's people, not an endless list, and a
    // person's cards are a handful.
    void cadastroAlemDoRazoavel() {
        Json cartoes = Json::array();
        for (int k = 0; k < 1'000; ++k) cartoes.push_back(Json{{"id", k}, {"uid", "04A3B2C1"}, {"ativo", true}});
        Json pessoa{{"id", 1}, {"nome", "Ana"}, {"cartoes", cartoes}};
        QCOMPARE(CadastroData::fromJson(Json{{"pessoas", Json::array({pessoa})}}).pessoas[0].cartoes.size(),
                 size_t(1'000));
        pessoa["cartoes"].push_back(cartoes[0]);
        QVERIFY_THROWS_EXCEPTION(DecodingError, CadastroData::fromJson(Json{{"pessoas", Json::array({pessoa})}}));

        Json pessoas = Json::array();
        for (int k = 0; k < 200'001; ++k) pessoas.push_back(nullptr);  // counted before any is read
        QVERIFY_THROWS_EXCEPTION(DecodingError, CadastroData::fromJson(Json{{"pessoas", pessoas}}));
    }
};

QTEST_MAIN(TstLimites)
#include "tst_limites.moc"
