/*
 * Runs ApiClient against a FakeServer on the loopback interface and checks both ends: the bytes
 * the server recorded, and the value or ApiException the caller got. A test first registers an
 * answer for a method and path, then runs the returned coroutine with aguardar when it expects a
 * value, or falhaDe when it wants the exception as an optional. Qt Test calls each slot ending in
 * _data first and then runs the slot of the same name once per row. Most clients share the
 * connection pool nam_, so connections may carry over between tests. The proxy test also changes
 * process-wide network settings and has to put them back before it ends.
 */
#include "core/api_client.h"
#include "fake_server.h"
#include "test_helpers.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QTest>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

// Before the first data table names them.
Q_DECLARE_METATYPE(portiva::Query)
Q_DECLARE_METATYPE(portiva::testes::RespostaFalsa)

class TstApiClient : public QObject {
    Q_OBJECT

    std::shared_ptr<rede::Conexoes> nam_ = rede::novasConexoes();

    // Defaults to no token, no 401 callback and a limit of two seconds, short enough that a hung
    // request fails the test quickly. The server has to exist first, because its base URL is read
    // here.
    ApiClient cliente(FakeServer& s, std::optional<QString> token = std::nullopt, std::function<void()> cb = {},
                      std::chrono::milliseconds limite = 2s) {
        return ApiClient(s.baseUrl(), std::move(token), std::move(cb), nam_, limite);
    }

private Q_SLOTS:
    void normalizeBaseUrl_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("brancos") << "   \t "
                                 << "";
        QTest::newRow("sem esquema") << "servidor.local"
                                     << "https://servidor.local";
        QTest::newRow("brancos e barra") << "  servidor.local/  "
                                         << "https://servidor.local";
        QTest::newRow("http barras") << "http://servidor.local///"
                                     << "http://servidor.local";
        QTest::newRow("caixa mantida") << "Https://Servidor.local/"
                                       << "Https://Servidor.local";
        QTest::newRow("HTTP porta") << "HTTP://10.0.0.5:8080//"
                                    << "HTTP://10.0.0.5:8080";
        // A path belongs to the base address and survives; only the slash at its end is removed.
        QTest::newRow("caminho") << "https://servidor.local/app/"
                                 << "https://servidor.local/app";
    }
    void normalizeBaseUrl() {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(ApiClient::normalizeBaseUrl(entrada), esperado);
    }

    // The call passes "/relatorios" while the server sees "/api/relatorios": the client adds the
    // /api prefix itself, so callers must leave it out.
    void enderecoEConsulta_data() {
        QTest::addColumn<Query>("consulta");
        QTest::addColumn<QByteArray>("alvo");
        QTest::newRow("sem consulta") << Query{} << QByteArray("/api/relatorios");
        // A pair with an empty value is left out altogether, so "categoria=" never reaches the
        // server. When all pairs are empty, as in the next row, the "?" goes as well.
        QTest::newRow("vazio removido") << Query{{"mes", "2025-03"}, {"categoria", ""}}
                                        << QByteArray("/api/relatorios?mes=2025-03");
        QTest::newRow("todos vazios") << Query{{"a", ""}, {"b", ""}} << QByteArray("/api/relatorios");
        // Form encoding: the space becomes "+", while "&" and "=" inside a value become %26 and
        // %3D, otherwise "a&b=ç" would be read as a second parameter. The "ç" goes out as its two
        // UTF-8 bytes, %C3%A7.
        QTest::newRow("espaco vira mais") << Query{{"busca", "Ana Maria"}, {"x", "a&b=ç"}}
                                          << QByteArray("/api/relatorios?busca=Ana+Maria&x=a%26b%3D%C3%A7");
    }
    void enderecoEConsulta() {
        QFETCH(Query, consulta);
        QFETCH(QByteArray, alvo);
        FakeServer s;
        s.responderJson("GET", "/api/relatorios", 200, R"({"ok":1})");
        aguardar(cliente(s).get(QStringLiteral("/relatorios"), consulta));
        QCOMPARE(s.requisicoes().size(), 1);
        QCOMPARE(s.requisicoes()[0].alvo(), alvo);
    }

    void cabecalhosECorpo() {
        FakeServer s;
        s.responderJson("POST", "/api/pessoas/criar", 200, R"({"id":7})");
        // The keys are added out of alphabetical order on purpose for the body check below: a JSON
        // type that sorts its keys would send alfa, meio, zeta.
        Json corpo = Json::object();
        corpo["zeta"] = "ã";
        corpo["alfa"] = 5.0;
        corpo["meio"] = 5;
        const Json r = aguardar(cliente(s, QStringLiteral("tok-1")).post(QStringLiteral("/pessoas/criar"), corpo));
        QCOMPARE(r["id"].get<int>(), 7);
        const auto& req = s.requisicoes().at(0);
        QCOMPARE(req.metodo(), QByteArray("POST"));
        QCOMPARE(req.cabecalho("Accept"), QByteArray("application/json"));
        QCOMPARE(req.cabecalho("Content-Type"), QByteArray("application/json"));
        QCOMPARE(req.cabecalho("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(req.corpo, QByteArray("{\"zeta\":\"\xC3\xA3\",\"alfa\":5.0,\"meio\":5}"));
        // Our headers come in the documented order.
        QList<QByteArray> nomes;
        // Header names are case-insensitive in HTTP, so they are lowered before their positions
        // are compared. The value checks above already require all three headers to be there, so
        // no lookup should give -1.
        for (const auto& c : req.cabecalhos) nomes << c.left(c.indexOf(':')).toLower();
        QVERIFY(nomes.indexOf("accept") < nomes.indexOf("content-type"));
        QVERIFY(nomes.indexOf("content-type") < nomes.indexOf("authorization"));
    }

    void getSemTokenNaoEnviaAutorizacao() {
        FakeServer s;
        s.responderJson("GET", "/api/me", 200, "{}");
        aguardar(cliente(s).get(QStringLiteral("/me")));
        const auto& req = s.requisicoes().at(0);
        QVERIFY(req.cabecalho("Authorization").isEmpty());
        // Content-Type is sent on a GET too, although it has no body.
        QCOMPARE(req.cabecalho("Content-Type"), QByteArray("application/json"));
        QVERIFY(req.cabecalho("Upgrade").isEmpty());  // no h2c offer over plain http
    }

    // A call succeeds only if the status is good, the body is a JSON object within the nesting
    // limit, and "sucesso" is not the boolean false. The mensagem column matters just for the rows
    // that fail.
    void envelope_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("sucesso");
        QTest::addColumn<QString>("mensagem");
        const QString inesperada200 = "Resposta inesperada do servidor (HTTP 200).";
        QTest::newRow("objeto") << 200 << QByteArray(R"({"a":1})") << true << "";
        // Only the boolean false signals a failure. The text "false", a null and a missing key all
        // pass, and the object is returned.
        QTest::newRow("sucesso texto false") << 200 << QByteArray(R"({"sucesso":"false"})") << true << "";
        QTest::newRow("sucesso null") << 200 << QByteArray(R"({"sucesso":null})") << true << "";
        // Valid JSON is not enough: the top level has to be an object, so an empty array is
        // refused just like an empty body or HTML.
        QTest::newRow("array vazio") << 200 << QByteArray("[]") << false << inesperada200;
        QTest::newRow("corpo vazio") << 200 << QByteArray("") << false << inesperada200;
        QTest::newRow("nao json") << 200 << QByteArray("<html>oi</html>") << false << inesperada200;
        // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is "(" and no continuation byte, so the
        // text is malformed although its brackets and quotes balance.
        QTest::newRow("utf8 invalido") << 200 << QByteArray("{\"a\":\"\xC3\x28\"}") << false << inesperada200;
        QTest::newRow("sucesso false") << 200 << QByteArray(R"({"sucesso":false,"mensagem":"Nao pode."})") << false
                                       << "Nao pode.";
        // The generic text carries the real status, here 201, even though that status by itself
        // means success.
        QTest::newRow("sucesso false sem msg")
            << 201 << QByteArray(R"({"sucesso":false})") << false << "Resposta inesperada do servidor (HTTP 201).";
        QTest::newRow("500 com msg") << 500 << QByteArray(R"({"mensagem":"Falhou feio."})") << false << "Falhou feio.";
        QTest::newRow("500 html") << 500 << QByteArray("<html>erro</html>") << false
                                  << "Resposta inesperada do servidor (HTTP 500).";
        // The status outranks the body: "sucesso":true cannot turn a 404 into a success.
        QTest::newRow("404 sucesso true")
            << 404 << QByteArray(R"({"sucesso":true})") << false << "Resposta inesperada do servidor (HTTP 404).";
        // A "mensagem" that is null counts as absent, and the generic text with the status takes
        // its place.
        QTest::newRow("400 msg null") << 400 << QByteArray(R"({"mensagem":null})") << false
                                      << "Resposta inesperada do servidor (HTTP 400).";
        // Nesting is refused past 64 levels: copying or printing a deeper value
        // (the live poller's "assinatura", a "mensagem" that is no text) overflows the stack.
        const auto aninhado = [](int niveis) { return QByteArray(niveis, '[') + QByteArray(niveis, ']'); };
        // aninhado(40000) is 80000 bytes, far below the size limit, so it is the depth alone that
        // gets this body refused.
        QTest::newRow("assinatura aninhada 40000")
            << 200 << QByteArray(R"({"sucesso":true,"assinatura":)") + aninhado(40000) + "}" << false << inesperada200;
        QTest::newRow("mensagem aninhada 40000")
            << 400 << QByteArray(R"({"sucesso":false,"mensagem":)") + aninhado(40000) + "}" << false
            << "Resposta inesperada do servidor (HTTP 400).";
        // The enclosing object counts as a level: 1 + 64 arrays makes 65 and is refused, while 1 +
        // 63 in the next row makes 64 and passes.
        QTest::newRow("65 niveis") << 200 << "{\"a\":" + aninhado(64) + "}" << false << inesperada200;
        QTest::newRow("64 niveis") << 200 << "{\"a\":" + aninhado(63) + "}" << true << "";
        // Brackets inside a string are not nesting. The string starts with an escaped quote, so a
        // depth count that took it for the closing quote would see 100 open levels and refuse a
        // valid body.
        QTest::newRow("colchetes num texto") << 200 << "{\"a\":\"\\\"" + QByteArray(100, '[') + "\"}" << true << "";
    }
    void envelope() {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, sucesso);
        QFETCH(QString, mensagem);
        FakeServer s;
        s.responderJson("GET", "/api/x", status, corpo);
        // falhaDe gives an empty optional when the call succeeds, which is why the absence of erro
        // is compared with sucesso.
        auto erro = falhaDe<ApiException>(cliente(s).get(QStringLiteral("/x")));
        QCOMPARE(!erro.has_value(), sucesso);
        if (erro) {
            QCOMPARE(erro->mensagem, mensagem);
            // The status is set whenever the server answered, even for a 200 whose body was
            // refused. The detail stays empty here; it is filled for connection failures.
            QCOMPARE(erro->status, std::optional<int>(status));
            QVERIFY(!erro->detalhe);
        }
    }

    void naoAutorizadoChamaCallbackUmaVez_data() {
        QTest::addColumn<bool>("texto");
        QTest::newRow("get") << false;
        QTest::newRow("getText") << true;
    }
    void naoAutorizadoChamaCallbackUmaVez() {
        QFETCH(bool, texto);
        FakeServer s;
        s.responderJson("GET", "/api/x", 401, R"({"mensagem":"Sessão expirada."})");
        int chamadas = 0;
        std::optional<ApiException> erro;
        // erro is captured by reference and assigned only when falhaDe returns, so a callback put
        // off until after the exception would find it set and fail the check inside.
        auto c = cliente(s, QStringLiteral("t"), [&] {
            ++chamadas;
            QVERIFY(!erro);  // before the error is raised
        });
        if (texto)
            erro = falhaDe<ApiException>(c.getText(QStringLiteral("/x")));
        else
            erro = falhaDe<ApiException>(c.get(QStringLiteral("/x")));
        QVERIFY(erro);
        QCOMPARE(chamadas, 1);
        QCOMPARE(erro->status, std::optional<int>(401));
        // The same 401 body gives two messages: get takes the server's "mensagem", while getText
        // reports a download failure with the status. The callback runs once in both cases.
        QCOMPARE(erro->mensagem,
                 texto ? QStringLiteral("Falha ao baixar (HTTP 401).") : QStringLiteral("Sessão expirada."));
    }

    void getTextDevolveCorpoOuErroDeDownload() {
        FakeServer s;
        s.responder("GET", "/api/relatorios/exportar",
                    {RespostaFalsa::Modo::Normal, 200, "nome;hora\nAna;10:00\n", "text/csv"});
        // The body holds a usable message, yet the download error expected below ignores it and
        // names only the status.
        s.responderJson("GET", "/api/pessoas/modelo", 404, R"({"mensagem":"Não existe."})");
        QCOMPARE(aguardar(cliente(s).getText(QStringLiteral("/relatorios/exportar"))),
                 QStringLiteral("nome;hora\nAna;10:00\n"));
        auto erro = falhaDe<ApiException>(cliente(s).getText(QStringLiteral("/pessoas/modelo")));
        QVERIFY(erro);
        QCOMPARE(erro->mensagem, QStringLiteral("Falha ao baixar (HTTP 404)."));
        QCOMPARE(erro->status, std::optional<int>(404));
    }

    // A photo by absolute address: the token goes to the server's own origin
    // only (localhost is another origin than 127.0.0.1); a 401 signs nobody out.
    void getArquivoSoLevaOTokenAMesmaOrigem() {
        FakeServer s;
        s.responder("GET", "/media/a.png", {RespostaFalsa::Modo::Normal, 200, "PNG!", "image/png"});
        s.responderJson("GET", "/media/x.png", 401, "{}");
        int saidas = 0;
        const ApiClient api = cliente(s, QStringLiteral("tk"), [&saidas] { ++saidas; });
        // getArquivo takes a complete address, so no /api prefix is added to the path.
        QCOMPARE(aguardar(api.getArquivo(QUrl(s.baseUrl() + "/media/a.png"))), QByteArray("PNG!"));
        // Same port and same listening server, only the host name differs. Comparing ports or
        // paths alone would therefore send the token here as well.
        const QString outra = QStringLiteral("http://localhost:%1/media/a.png").arg(s.porta());
        QCOMPARE(aguardar(api.getArquivo(QUrl(outra))), QByteArray("PNG!"));
        const auto reqs = s.requisicoesPara("/media/a.png");
        QCOMPARE(reqs.size(), 2);
        QCOMPARE(reqs[0].cabecalho("Authorization"), QByteArray("Bearer tk"));
        QCOMPARE(reqs[1].cabecalho("Authorization"), QByteArray());
        auto erro = falhaDe<ApiException>(api.getArquivo(QUrl(s.baseUrl() + "/media/x.png")));
        QVERIFY(erro);
        QCOMPARE(erro->status, std::optional<int>(401));
        // The 401 above raised the exception without running the callback, unlike get and getText.
        QCOMPARE(saidas, 0);
    }

    void tempoEsgotadoIgnoraRespostaTardia() {
        FakeServer s;
        RespostaFalsa lenta = RespostaFalsa::json(200, R"({"a":1})");
        // The answer comes after 400 ms against a limit of 100 ms, so the call has long failed
        // when it arrives.
        lenta.atrasoMs = 400;
        s.responder("GET", "/api/lento", lenta);
        int chamadas = 0;
        auto erro = falhaDe<ApiException>(cliente(
                                              s, QStringLiteral("t"), [&] { ++chamadas; }, 100ms)
                                              .get(QStringLiteral("/lento")));
        QVERIFY(erro);
        QCOMPARE(erro->mensagem, textos::kTimeout);
        // No answer arrived in time, so there is no status to report.
        QVERIFY(!erro->status);
        QVERIFY(!erro->detalhe);
        // The wait outlasts the 400 ms delay while the server and the counter are still alive;
        // ending the test sooner would never exercise the late answer.
        QTest::qWait(500);  // the late answer arrives and is dropped without trouble
        QCOMPARE(chamadas, 0);
    }

    // A body over the limit is refused as it arrives (or from its declared
    // size) and its connection closed: no more bytes are read.
    void corpoAlemDoLimite_data() {
        QTest::addColumn<RespostaFalsa>("resposta");
        QTest::addColumn<bool>("texto");
        const QByteArray inicio = R"({"sucesso":true,"lista":)";
        // No size is declared, so the client can find the excess only by counting bytes as they
        // arrive.
        QTest::newRow("json sem fim") << RespostaFalsa::fluxo(inicio) << false;
        // The size is built as qint64 because 3 << 30 is 3221225472, more than a 32-bit int can
        // hold.
        QTest::newRow("json de 3 GiB") << RespostaFalsa::fluxo(inicio, qint64(3) << 30) << false;
        // One byte over is the smallest size that must be refused; corpoNoLimiteChegaInteiro
        // checks the exact limit from the other side.
        QTest::newRow("json de 32 MiB e 1 byte") << RespostaFalsa::fluxo(inicio, ApiClient::kLimiteJson + 1) << false;
        QTest::newRow("csv de 3 GiB") << RespostaFalsa::fluxo("Nome;Dia\r\n", qint64(3) << 30) << true;
    }
    void corpoAlemDoLimite() {
        QFETCH(RespostaFalsa, resposta);
        QFETCH(bool, texto);
        FakeServer s;
        s.responder("GET", "/api/x", resposta);
        // The limit of 20 s keeps the timeout out of the way: the failure has to come from the
        // size cap, as the message checked below shows.
        const ApiClient c = cliente(s, {}, {}, 20s);
        auto erro = texto ? falhaDe<ApiException>(c.getText(QStringLiteral("/x")))
                          : falhaDe<ApiException>(c.get(QStringLiteral("/x")));
        QVERIFY(erro);
        QCOMPARE(erro->mensagem, QStringLiteral("Resposta inesperada do servidor (HTTP 200)."));
        QCOMPARE(erro->status, std::optional<int>(200));
        // The closing is observed from the server's side, and only then is the total read, when no
        // open stream can add to it.
        QVERIFY(esperar([&] { return s.fluxosAbertos() == 0; }, 2000));
        const qint64 enviados = s.enviadosEmFluxo();
        // The cap, plus what was in flight when the client stopped: the loopback
        // socket buffers on both sides and the megabyte the server keeps queued
        // (42.7 MB was seen on a loaded machine). Reading on would be hundreds.
        QVERIFY2(enviados < ApiClient::kLimiteJson + (qint64(16) << 20), QByteArray::number(enviados));
    }

    // A body of exactly the limit arrives whole (a file: no parsing to wait for).
    void corpoNoLimiteChegaInteiro() {
        FakeServer s;
        s.responder("GET", "/media/a.png",
                    {RespostaFalsa::Modo::Normal, 200, QByteArray(ApiClient::kLimiteJson, 'x'), "image/png"});
        const QByteArray r = aguardar(cliente(s, {}, {}, 20s).getArquivo(QUrl(s.baseUrl() + "/media/a.png")));
        QCOMPARE(r.size(), ApiClient::kLimiteJson);
    }

    // The time limit also ends an answer that keeps trickling in, and its connection.
    void tempoEsgotadoFechaAConexao() {
        FakeServer s;
        s.responder("GET", "/api/x", RespostaFalsa::fluxo(R"({"a":)", -1, 20));
        QElapsedTimer relogio;
        relogio.start();
        auto erro = falhaDe<ApiException>(cliente(s, {}, {}, 500ms).get(QStringLiteral("/x")));
        const qint64 decorrido = relogio.elapsed();
        QVERIFY(erro);
        QCOMPARE(erro->mensagem, textos::kTimeout);
        // The lower bound shows that the limit was honoured, and the upper one that trickling data
        // did not extend it.
        QVERIFY2(decorrido >= 500 && decorrido < 800, QByteArray::number(decorrido));
        QVERIFY(esperar([&] { return s.fluxosAbertos() == 0; }, 1000));
        const qint64 enviados = s.enviadosEmFluxo();
        // Two equal totals 200 ms apart show that the server has stopped sending, not merely that
        // the caller stopped listening.
        QTest::qWait(200);
        QCOMPARE(s.enviadosEmFluxo(), enviados);
    }

    // Never early (a coarse timer fires up to 5 % early) and not much late;
    // several limits at once so that a rounding of the timer shows.
    void limiteDeTempoPreciso() {
        FakeServer s;
        s.responder("GET", "/api/x", RespostaFalsa::silencio());
        const std::vector<int> limites{2000, 2030, 2060, 2090};
        // -1 marks a request still running. The vector gets its full size here and must not grow
        // later, since each coroutine holds a reference to its own element.
        std::vector<qint64> decorridos(limites.size(), -1);
        QElapsedTimer relogio;
        relogio.start();
        std::vector<QCoro::Task<>> tarefas;
        for (size_t i = 0; i < limites.size(); ++i) {
            // Everything goes in as a parameter and nothing as a capture: parameters are kept in
            // the coroutine's frame, while captures would die with the temporary lambda at the end
            // of this statement. The clock and the results are references, so they are declared
            // before tarefas and outlive it.
            tarefas.push_back([](ApiClient c, QElapsedTimer& r, qint64& fim) -> QCoro::Task<> {
                try {
                    co_await c.get(QStringLiteral("/x"));
                } catch (const ApiException&) {
                }
                // Reached after an exception as well, so each request records its end however it
                // finishes.
                fim = r.elapsed();
            }(cliente(s, {}, {}, std::chrono::milliseconds(limites[i])), relogio, decorridos[i]));
        }
        // All four run concurrently, so 5000 ms is ample although the limits add up to more than 8
        // s.
        QVERIFY(esperar([&] { return std::count(decorridos.begin(), decorridos.end(), -1) == 0; }, 5000));
        for (size_t i = 0; i < limites.size(); ++i) {
            const QByteArray info = QByteArray::number(limites[i]) + " ms -> " + QByteArray::number(decorridos[i]);
            // For the limit of 2060 ms the accepted range is 2060 to 2209. A timer firing 5 %
            // early would end near 1957 and fail here.
            QVERIFY2(decorridos[i] >= limites[i], info);
            QVERIFY2(decorridos[i] < limites[i] + 150, info);
        }
    }

    void semRespostaQuandoFechaOuRecusa() {
        FakeServer s;
        s.responder("GET", "/api/fecha", RespostaFalsa::fechar());
        auto erro = falhaDe<ApiException>(cliente(s).get(QStringLiteral("/fecha")));
        QVERIFY(erro);
        QCOMPARE(erro->mensagem, textos::kSemConexao);
        QVERIFY(!erro->status);
        QVERIFY(erro->detalhe);
        // The detail gives the technical reason first and then the address that was tried, joined
        // by " · ".
        QVERIFY(erro->detalhe->endsWith(QStringLiteral(" · servidor: ") + s.baseUrl()));

        // A port where nobody listens.
        QTcpServer livre;
        // Port 0 lets the system pick a free port. Once the listener is closed, a connection there
        // is refused at once instead of running into the time limit.
        livre.listen(QHostAddress::LocalHost, 0);
        const quint16 porta = livre.serverPort();
        livre.close();
        ApiClient recusado(QStringLiteral("http://127.0.0.1:%1").arg(porta), {}, {}, nam_, 2s);
        erro = falhaDe<ApiException>(recusado.get(QStringLiteral("/x")));
        QVERIFY(erro);
        QCOMPARE(erro->mensagem, textos::kSemConexao);
        QVERIFY(!erro->status);
        QVERIFY(erro->detalhe->contains(QStringLiteral("refused"), Qt::CaseInsensitive));
    }

    // The second row first makes the connection a used one, the case in which a read is sent again
    // (see leituraSobreviveAConexaoFechada). A write must not be, because the server may already
    // have acted on it.
    void escritaChegaNoMaximoUmaVez_data() {
        QTest::addColumn<bool>("conexaoUsada");
        QTest::newRow("POST, conexão nova") << false;
        QTest::newRow("POST, depois de uma leitura") << true;
    }

    // A server that reads the write and closes without answering: it arrives
    // once and the user is told the connection failed.
    void escritaChegaNoMaximoUmaVez() {
        QFETCH(bool, conexaoUsada);
        FakeServer s;
        s.responderJson("GET", "/api/me", 200, R"({"ok":true})");
        s.responder("POST", "/api/pessoas/criar", RespostaFalsa::fechar());
        ApiClient c = cliente(s);
        if (conexaoUsada) aguardar(c.get(QStringLiteral("/me")));
        std::optional<ApiException> erro =
            falhaDe<ApiException>(c.post(QStringLiteral("/pessoas/criar"), Json{{"nome", "Ana"}}));
        QVERIFY(erro);
        QCOMPARE(erro->mensagem, textos::kSemConexao);
        // Counted at the server, since a silent second attempt would not show in the caller's
        // error.
        QCOMPARE(s.requisicoesPara("/api/pessoas/criar").size(), 1);
        QCOMPARE(s.requisicoesPara("/api/pessoas/criar").first().corpo, QByteArray(R"({"nome":"Ana"})"));

        // The next write goes out (and is answered) as usual.
        s.responderJson("POST", "/api/pessoas/criar", 200, R"({"ok":true})");
        QVERIFY(aguardar(c.post(QStringLiteral("/pessoas/criar"), Json{{"nome", "Bia"}}))["ok"] == true);
        // One write that failed plus one that was answered; a late repeat of the first would make
        // three.
        QCOMPARE(s.requisicoesPara("/api/pessoas/criar").size(), 2);
    }

    // A kept-alive connection the server closes on reading a GET: Qt sends the
    // read again on a new connection, and it is answered.
    void leituraSobreviveAConexaoFechada() {
        FakeServer s;
        int n = 0;
        // Request 1 is answered, request 2 is closed without an answer, and request 3 is its
        // repeat. Two calls to get therefore leave n at 3, with no error reaching the caller.
        s.manipulador = [&n](const RequisicaoCrua&) {
            return ++n == 2 ? RespostaFalsa::fechar() : RespostaFalsa::json(200, R"({"ok":true})");
        };
        ApiClient c = cliente(s);
        QVERIFY(aguardar(c.get(QStringLiteral("/x")))["ok"] == true);
        QVERIFY(aguardar(c.get(QStringLiteral("/x")))["ok"] == true);
        QCOMPARE(n, 3);
    }

    // A proxy that asks for credentials: the request fails saying so and the
    // app is told; with the credentials given (in memory) reads and writes go
    // through it, a write still once.
    void proxyQuePedeSenha() {
        FakeServer proxy;
        // Basic authentication is the base64 form of "user:password", so the fake proxy can simply
        // compare the whole header value.
        const QByteArray credencial = "Basic " + QByteArray("ana:segredo").toBase64();
        proxy.manipulador = [&](const RequisicaoCrua& r) {
            if (r.cabecalho("Proxy-Authorization") == credencial) return RespostaFalsa::json(200, R"({"ok":true})");
            RespostaFalsa f = RespostaFalsa::json(407, "{}");
            f.cabecalhos = "Proxy-Authenticate: Basic realm=\"rede\"\r\n";
            return f;
        };
        // The first pool turns the system's proxy settings on: made before the test's proxy is set.
        const std::shared_ptr<rede::Conexoes> pool = rede::novasConexoes();
        // This applies to the whole process, not just to this client, hence the reset at the end
        // of the test.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.porta()));
        QString pedido;
        rede::modulo()->aoPedirSenhaDoProxy([&pedido](const QString& p) { pedido = p; });
        // The host needs no real server behind it: the fake proxy answers in its place.
        ApiClient c(QStringLiteral("http://servidor.exemplo:8080"), {}, {}, pool, 3s);

        auto erro = falhaDe<ApiException>(c.get(QStringLiteral("/me")));
        QVERIFY(erro);
        QVERIFY2(erro->mensagem == textos::kProxyPedeSenha, qPrintable(erro->detalhe.value_or(QString())));
        // The callback receives the host of the proxy, not that of the server being called.
        QCOMPARE(pedido, QStringLiteral("127.0.0.1"));

        // The same client is used again: the credentials belong to the shared network module, so
        // nothing has to be rebuilt.
        rede::modulo()->definirSenhaDoProxy(QStringLiteral("ana"), QStringLiteral("segredo"));
        erro = falhaDe<ApiException>(c.get(QStringLiteral("/me")));
        QVERIFY2(!erro, erro ? qPrintable(erro->mensagem + erro->detalhe.value_or(QString())) : "");
        QVERIFY(aguardar(c.get(QStringLiteral("/me")))["ok"] == true);
        // Empties the record of requests, so that the count below covers the write alone and not
        // the reads before it.
        proxy.limpar();
        erro = falhaDe<ApiException>(c.post(QStringLiteral("/pessoas/criar"), Json{{"nome", "Ana"}}));
        QVERIFY2(!erro, erro ? qPrintable(erro->mensagem + erro->detalhe.value_or(QString())) : "");
        int autenticadas = 0;
        for (const RequisicaoCrua& r : proxy.requisicoes())
            if (r.cabecalho("Proxy-Authorization") == credencial) ++autenticadas;
        QCOMPARE(autenticadas, 1);

        rede::modulo()->definirSenhaDoProxy({}, {});
        // The callback holds a reference to the local pedido, so it has to be removed before this
        // function returns.
        rede::modulo()->aoPedirSenhaDoProxy({});
        // Going back to the system's settings also displaces the proxy set above, which would
        // otherwise catch the requests of later tests.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    }

    void enderecoInvalidoFalhaComoConexao() {
        // The blank in the host and a port above 65535 both make the URL invalid. This must
        // surface as the usual connection error, quoting the address as it was given, rather than
        // as a different kind of failure.
        ApiClient c(QStringLiteral("https://exa mple.com:99999"), {}, {}, nam_, 1s);
        auto erro = falhaDe<ApiException>(c.get(QStringLiteral("/x")));
        QVERIFY(erro);
        QCOMPARE(erro->mensagem, textos::kSemConexao);
        QVERIFY(erro->detalhe && erro->detalhe->endsWith(QStringLiteral("servidor: https://exa mple.com:99999")));
    }

    void resumoEDetalhe() {
        // Only the reason is kept: the class name in front and the ", uri=" part behind it are cut
        // away.
        QCOMPARE(ApiClient::resumo(QStringLiteral("QNetworkReply with: Connection refused, uri=http://x/api")),
                 std::optional<QString>(QStringLiteral("Connection refused")));
        // A blank reason gives no summary at all, so detalhe is not left with an empty part before
        // its separator.
        QCOMPARE(ApiClient::resumo(QStringLiteral("   ")), std::optional<QString>());
        const auto longo = ApiClient::resumo(QString(400, QLatin1Char('x')));
        // The dots count towards the limit of 160: 157 characters of text plus "...".
        QCOMPARE(longo->size(), 160);
        QVERIFY(longo->endsWith(QStringLiteral("xxx...")));
        ApiClient c(QStringLiteral("https://10.0.0.5"));
        QCOMPARE(c.detalhe(std::nullopt), QStringLiteral("servidor: https://10.0.0.5"));
        QCOMPARE(c.detalhe(QStringLiteral("recusada")), QStringLiteral("recusada · servidor: https://10.0.0.5"));
    }

    void clienteSubstituidoTerminaSuasRequisicoes() {
        FakeServer s;
        RespostaFalsa lenta = RespostaFalsa::json(200, R"({"v":42})");
        lenta.atrasoMs = 100;
        s.responder("GET", "/api/x", lenta);
        // The null pool matters: with nam_ the fixture would keep the connections alive and hide a
        // request that depends on its client. The 100 ms delay makes sure the answer is still
        // pending when temporario is destroyed.
        QCoro::Task<Json> tarefa = [&] {
            ApiClient temporario(s.baseUrl(), QStringLiteral("t"), {}, nullptr, 2s);
            return temporario.get(QStringLiteral("/x"));
        }();  // the client (and its own pool handle) is gone; the request keeps what it needs
        QCOMPARE(aguardar(std::move(tarefa))["v"].get<int>(), 42);
    }
};

QTEST_GUILESS_MAIN(TstApiClient)
#include "tst_api_client.moc"
