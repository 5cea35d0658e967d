/*
 * Checks ConfigService from end to end: its calls go through a real ApiClient to a local
 * FakeServer, and the tests compare the raw request sent, the value decoded or the exception
 * raised. A test first sets the server's reply, then starts a task, then waits for it with
 * aguardar (for a value) or falhaDe (for an error). A few tests skip the network and feed JSON
 * straight to fromJson. Many tests pin the decoding rules: in most places a missing or null part
 * takes a default, while a part of the wrong JSON type fails with a logged line naming the route
 * and the field.
 */
#include "core/config_service.h"
#include "fake_server.h"
#include "models/configuracoes.h"
#include "test_helpers.h"

#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {
// Malformed text makes Json::parse throw, so a typo in a literal fails the test rather than
// passing as an empty document.
Json js(const QByteArray& texto) {
    return Json::parse(texto.toStdString());
}
}  // namespace

// Qt Test runs the private slots in order, and a slot named with the suffix _data supplies the
// rows for the slot of the same name without it. The tests build their own FakeServer, so replies
// and recorded requests do not leak from one test or row to the next; only the connections in nam_
// are shared.
class TstConfigService : public QObject {
    Q_OBJECT

    std::shared_ptr<rede::Conexoes> nam_ = rede::novasConexoes();

    // Builds a new client on every call, aimed at the given server, so that server must outlive
    // the tasks started through it. Many tests pass the result as a temporary that is destroyed
    // while the request is still pending, so a running task must not depend on the ApiClient
    // object or on the ConfigService built from it.
    ApiClient cliente(FakeServer& s) { return ApiClient(s.baseUrl(), QStringLiteral("tok"), {}, nam_, 2s); }

    // A decoding failure of `rota` is logged naming `campo`, then reaches the caller.
    template <typename T>
    void falhaDeDecodificacao(QCoro::Task<T>&& tarefa, const char* rota, const QString& campo) {
        // The expectation has to be registered before the event loop runs, because the warning is
        // logged when the answer is decoded, and Qt Test fails a test whose expected message never
        // arrives. The pattern is anchored at the start, so `rota` must match the log exactly:
        // writes carry the method ("POST /perfil"), reads only the path ("/sessoes"), and neither
        // has the /api prefix. `campo` goes into the pattern unescaped, so it must be a plain
        // word.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^%1: answer not understood: .*\"%2\"").arg(QRegularExpression::escape(rota), campo)));
        // Waits for the task and yields the DecodingError it ended with, or an empty result, which
        // the next check reports. A failed check leaves only this helper, not the test that called
        // it, so callers should do nothing afterwards that relies on success.
        auto erro = falhaDe<DecodingError>(std::move(tarefa));
        QVERIFY(erro);
        // The user sees only the generic text; the field name stays in the log.
        QCOMPARE(mensagemDoErro(std::make_exception_ptr(*erro)), textos::kNaoFoiPossivelConcluir);
    }

private Q_SLOTS:
    // --- Requests -----------------------------------------------------------------

    void corpoDasEscritas() {
        FakeServer s;
        // One reply has to satisfy every write below. `usuario` must be an object or the two
        // profile calls would fail to decode, while `sino` serves the notification call and the
        // others ignore both.
        s.manipulador = [](const RequisicaoCrua&) {
            return RespostaFalsa::json(200, R"({"sucesso":true,"usuario":{"id":1},"sino":2})");
        };
        const ApiClient api = cliente(s);
        // Method, path and raw body of the request a finished task sent.
        auto enviado = [&s](auto tarefa) {
            // Waiting comes first, since the request is recorded only while the event loop runs.
            // Tasks are created and finished one at a time; with two in flight, last() could
            // return the wrong request.
            aguardar(std::move(tarefa));
            const RequisicaoCrua& r = s.requisicoes().last();
            return r.metodo() + ' ' + r.caminho() + ' ' + r.corpo;
        };
        // Each facade is a temporary, gone before its request is answered.
        auto t1 = ConfigService(api).salvarNotificacao("acesso_negado", false);
        // The comparison is on raw bytes, so key order matters: `chave` comes before `ativo`,
        // which a JSON type that sorts its keys would reverse.
        QCOMPARE(enviado(std::move(t1)),
                 QByteArray(R"(POST /api/preferencias/notificacao {"chave":"acesso_negado","ativo":false})"));
        // The page size is the first argument and the period the second, the reverse of their
        // order in the body. The period is text even when it looks like a number, hence "7" in
        // quotes and 50 without.
        auto t2 = ConfigService(api).salvarSistema(50, "7");
        QCOMPARE(enviado(std::move(t2)),
                 QByteArray(R"(POST /api/preferencias/sistema {"periodo_padrao":"7","itens_pagina":50})"));
        // The arguments run cargo, email, nome, password. All four are text, so swapping two still
        // compiles and only the body shows it. An empty password leaves `senha_atual` out of the
        // body altogether.
        auto t3 = ConfigService(api).atualizarPerfil("Gerente", "carla@x.com", "Carla", "");
        QCOMPARE(enviado(std::move(t3)),
                 QByteArray(R"(POST /api/perfil {"nome":"Carla","email":"carla@x.com","cargo":"Gerente"})"));
        // An empty cargo is still sent, as "", unlike an empty password. The spaces around the
        // password must survive, because trimming would change the secret being checked.
        auto t4 = ConfigService(api).atualizarPerfil("", "nova@x.com", "Carla", " s3nha ");
        QCOMPARE(enviado(std::move(t4)), QByteArray(R"(POST /api/perfil {"nome":"Carla","email":"nova@x.com",)"
                                                    R"("cargo":"","senha_atual":" s3nha "})"));
        // 62 bytes: longer than a MIME line, ending in the two non-alphanumeric letters and padding.
        QByteArray foto;
        // The first byte is zero, so an encoder that treated the photo as a C string would send
        // nothing. The 62 bytes make 20 full groups of three plus two left over: 84 characters,
        // the last of them one "=", with no line break.
        for (char c = 0; c < 60; ++c) foto += c;
        // These bytes give the six-bit values 62, 63 and 60, written "+/8" in standard base64; the
        // URL-safe alphabet would give "-_8" and fail the comparison.
        foto += "\xfb\xff";
        auto t5 = ConfigService(api).enviarFoto(foto);
        QCOMPARE(enviado(std::move(t5)),
                 QByteArray(R"(POST /api/perfil/foto {"imagem":"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIj)"
                            R"(JCUmJygpKissLS4vMDEyMzQ1Njc4OTo7+/8="})"));
        // The second argument is the confirmation and the third the new password. They differ here
        // so that a swap is caught, which also shows that a mismatch is sent as it stands and left
        // for the server to judge.
        auto t6 = ConfigService(api).atualizarSenha(" velha", "nova123", "nova1234");
        QCOMPARE(enviado(std::move(t6)), QByteArray(R"(POST /api/perfil/senha {"senha_atual":" velha",)"
                                                    R"("senha_nova":"nova1234","senha_confirmar":"nova123"})"));
        auto t7 = ConfigService(api).encerrarSessao(12);
        QCOMPARE(enviado(std::move(t7)), QByteArray(R"(POST /api/sessoes/encerrar {"id":12})"));
        // Ending all the sessions uses the same route as ending one, told apart by the body:
        // `todas` with no `id`.
        auto t8 = ConfigService(api).encerrarTodasAsSessoes();
        QCOMPARE(enviado(std::move(t8)), QByteArray(R"(POST /api/sessoes/encerrar {"todas":true})"));
        // The arguments run location, name, type, again all text. An empty location is sent as ""
        // rather than left out.
        auto t9 = ConfigService(api).criarDispositivo("", "Catraca 3", "catraca");
        QCOMPARE(enviado(std::move(t9)),
                 QByteArray(R"(POST /api/dispositivos/criar {"nome":"Catraca 3","tipo":"catraca","localizacao":""})"));
        auto t10 = ConfigService(api).novoToken(4);
        QCOMPARE(enviado(std::move(t10)), QByteArray(R"(POST /api/dispositivos/token {"id":4})"));
        auto t11 = ConfigService(api).simularLeitura(2, "04A3B2");
        QCOMPARE(enviado(std::move(t11)), QByteArray(R"(POST /api/dispositivos/simular {"id":2,"uid":"04A3B2"})"));
        // The weight is always a number with a fraction, whole or not.
        auto t12 = ConfigService(api).registrarPesagem(6, "almoco", 3.0);
        QCOMPARE(enviado(std::move(t12)),
                 QByteArray(R"(POST /api/dispositivos/pesagem {"id":6,"tipo":"almoco","desperdicio_kg":3.0})"));
        auto t13 = ConfigService(api).registrarPesagem(6, "jantar", 2.5);
        QCOMPARE(enviado(std::move(t13)),
                 QByteArray(R"(POST /api/dispositivos/pesagem {"id":6,"tipo":"jantar","desperdicio_kg":2.5})"));
        auto t14 = ConfigService(api).registrarPesagem(6, "ceia", 0.0);
        QCOMPARE(enviado(std::move(t14)),
                 QByteArray(R"(POST /api/dispositivos/pesagem {"id":6,"tipo":"ceia","desperdicio_kg":0.0})"));

        // A weight that JSON cannot carry is never sent (it would go out as null).
        const auto antes = s.requisicoes().size();
        // The exception has to travel inside the task: falhaDe receives the task as its argument,
        // so a throw from the call itself would escape it and abort the test.
        QVERIFY(falhaDe<std::invalid_argument>(
            ConfigService(api).registrarPesagem(6, "ceia", std::numeric_limits<double>::quiet_NaN())));
        // An unchanged count shows that the weight is rejected before anything reaches the
        // network.
        QCOMPARE(s.requisicoes().size(), antes);
    }

    void leiturasUsamGet() {
        FakeServer s;
        // An empty object is a valid answer to all three reads, since each part they look for has
        // a default.
        s.manipulador = [](const RequisicaoCrua&) { return RespostaFalsa::json(200, "{}"); };
        const ApiClient api = cliente(s);
        aguardar(ConfigService(api).preferencias());
        aguardar(ConfigService(api).sessoes());
        aguardar(ConfigService(api).dispositivos());
        QStringList linhas;
        // With an empty body, each line ends in the separator space, which the expected strings
        // keep. The calls were awaited one after another, so the order of the list is fixed.
        for (const auto& r : s.requisicoes()) linhas << QString::fromUtf8(r.metodo() + ' ' + r.alvo() + ' ' + r.corpo);
        QCOMPARE(linhas, (QStringList{"GET /api/preferencias ", "GET /api/sessoes ", "GET /api/dispositivos "}));
    }

    // --- Confirmations ------------------------------------------------------------

    void mensagemDaEscrita_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("mensagem");  // "erro": a decoding failure
        QTest::newRow("do servidor") << QByteArray(R"({"sucesso":true,"mensagem":"Senha alterada."})")
                                     << "Senha alterada.";
        QTest::newRow("ausente") << QByteArray(R"({"sucesso":true})") << "Pronto.";
        QTest::newRow("nula") << QByteArray(R"({"mensagem":null})") << "Pronto.";
        // Only a missing or null message is replaced by "Pronto."; an empty one from the server is
        // kept.
        QTest::newRow("vazia fica vazia") << QByteArray(R"({"mensagem":""})") << "";
        QTest::newRow("número") << QByteArray(R"({"mensagem":5})") << "erro";
        QTest::newRow("objeto") << QByteArray(R"({"mensagem":{"texto":"x"}})") << "erro";
    }
    void mensagemDaEscrita() {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, mensagem);
        FakeServer s;
        s.responderJson("POST", "/api/perfil/senha", 200, corpo);
        // Facade and client are both destroyed at the end of this statement, before the answer is
        // read.
        auto tarefa = ConfigService(cliente(s)).atualizarSenha("a", "b", "b");
        if (mensagem == "erro")
            falhaDeDecodificacao(std::move(tarefa), "POST /perfil/senha", "mensagem");
        else
            QCOMPARE(aguardar(std::move(tarefa)), mensagem);
    }

    void falhaDoServidorPassa() {
        FakeServer s;
        s.responderJson("POST", "/api/perfil/senha", 400,
                        R"({"sucesso":false,"mensagem":"Senha atual incorreta.","detalhe":"x"})");
        // The status and the server's own message must reach the caller unchanged, not replaced by
        // the generic text used for decoding failures.
        auto erro = falhaDe<ApiException>(ConfigService(cliente(s)).atualizarSenha("errada", "nova1234", "nova1234"));
        QVERIFY(erro);
        QCOMPARE(erro->status, std::optional<int>(400));
        QCOMPARE(erro->mensagem, QStringLiteral("Senha atual incorreta."));
        // An unknown route is left for comAvisoDeServidorAntigo to explain.
        auto semRota = falhaDe<ApiException>(ConfigService(cliente(s)).sessoes());
        QVERIFY(semRota);
        QVERIFY(servidorDesatualizado(std::make_exception_ptr(*semRota)));
    }

    void sino_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<qint64>("sino");  // -1: a decoding failure
        QTest::newRow("inteiro") << QByteArray(R"({"sino":7})") << qint64(7);
        // The count is cut towards zero, so 2.9 gives 2, and the next row's -0.9 gives 0 where
        // rounding down would give -1.
        QTest::newRow("fração cortada") << QByteArray(R"({"sino":2.9})") << qint64(2);
        QTest::newRow("negativa para zero") << QByteArray(R"({"sino":-0.9})") << qint64(0);
        QTest::newRow("nulo") << QByteArray(R"({"sino":null})") << qint64(0);
        QTest::newRow("ausente") << QByteArray(R"({"sucesso":true})") << qint64(0);
        // Numeric text is refused here, although ids and page sizes elsewhere accept it.
        QTest::newRow("texto") << QByteArray(R"({"sino":"3"})") << qint64(-1);
        QTest::newRow("booleano") << QByteArray(R"({"sino":true})") << qint64(-1);
    }
    void sino() {
        QFETCH(QByteArray, corpo);
        QFETCH(qint64, sino);
        FakeServer s;
        s.responderJson("POST", "/api/preferencias/notificacao", 200, corpo);
        auto tarefa = ConfigService(cliente(s)).salvarNotificacao("x", true);
        // The -1 marks a row that must fail; no row expects a negative count, so the marker cannot
        // clash with a real result.
        if (sino < 0)
            falhaDeDecodificacao(std::move(tarefa), "POST /preferencias/notificacao", "sino");
        else
            QCOMPARE(aguardar(std::move(tarefa)), sino);
    }

    // --- Profile ------------------------------------------------------------------

    void perfil() {
        FakeServer s;
        s.responderJson("POST", "/api/perfil", 200,
                        R"({"sucesso":true,"mensagem":"Perfil atualizado.","usuario":{"id":3,"nome":"Carla",)"
                        R"("email":"carla@x.com","perfil":"admin","cargo":"Gerente","foto":null,)"
                        R"("empresa":{"id":1,"nome":"Serra Verde"}}})");
        s.responderJson("POST", "/api/perfil/foto", 200,
                        R"({"usuario":{"id":3,"nome":"Carla","foto":"/media/fotos/1.png"}})");
        const ResultadoPerfil r =
            aguardar(ConfigService(cliente(s)).atualizarPerfil("Gerente", "carla@x.com", "Carla", ""));
        QCOMPARE(r.mensagem, QStringLiteral("Perfil atualizado."));
        QCOMPARE(r.usuario.id, 3);
        QCOMPARE(r.usuario.email, QStringLiteral("carla@x.com"));
        QCOMPARE(r.usuario.cargo, std::optional<QString>(QStringLiteral("Gerente")));
        QCOMPARE(r.usuario.empresa.nome, QStringLiteral("Serra Verde"));
        // The photo reply has no `mensagem`, so the default text is expected while the user is
        // still decoded from the same body.
        const ResultadoPerfil f = aguardar(ConfigService(cliente(s)).enviarFoto("png"));
        QCOMPARE(f.mensagem, QStringLiteral("Pronto."));
        QCOMPARE(f.usuario.foto, std::optional<QString>(QStringLiteral("/media/fotos/1.png")));
    }

    void perfilSemUsuario_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("ausente") << QByteArray(R"({"sucesso":true,"mensagem":"Perfil atualizado."})");
        QTest::newRow("nulo") << QByteArray(R"({"usuario":null})");
        QTest::newRow("texto") << QByteArray(R"({"usuario":"Carla"})");
        QTest::newRow("lista") << QByteArray(R"({"usuario":[{"id":3}]})");
        // Here `usuario` is an object but its `cargo` is a number. The log line must still name
        // `usuario`, the part that could not be read as a whole.
        QTest::newRow("campo direto errado") << QByteArray(R"({"usuario":{"id":3,"cargo":7}})");
    }
    void perfilSemUsuario() {
        QFETCH(QByteArray, corpo);
        FakeServer s;
        s.responderJson("POST", "/api/perfil", 200, corpo);
        s.responderJson("POST", "/api/perfil/foto", 200, corpo);
        // Unlike most parts, `usuario` has no default: both profile writes must return the updated
        // user, so a missing one is an error. The first call is finished before the second starts,
        // so each warning meets its own expectation.
        falhaDeDecodificacao(ConfigService(cliente(s)).atualizarPerfil("", "a@b.c", "A", ""), "POST /perfil",
                             "usuario");
        falhaDeDecodificacao(ConfigService(cliente(s)).enviarFoto("x"), "POST /perfil/foto", "usuario");
    }

    // --- Sessions -----------------------------------------------------------------

    void sessoes_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QList<qint64>>("ids");  // {-1}: none; {-2}: a decoding failure
        const QList<qint64> nenhuma{-1};
        // A literal false means session control is not available, and the result is an empty
        // optional rather than an empty list. The list is then not looked at, so even the invalid
        // one in the next row causes no error.
        QTest::newRow("sem controle") << QByteArray(R"({"disponivel":false,"sessoes":[{"id":1}]})") << nenhuma;
        QTest::newRow("sem controle, lista inválida") << QByteArray(R"({"disponivel":false,"sessoes":"x"})") << nenhuma;
        QTest::newRow("objeto vazio") << QByteArray("{}") << QList<qint64>{};
        QTest::newRow("sessoes nulo") << QByteArray(R"({"sessoes":null})") << QList<qint64>{};
        // Only the JSON value false switches the list off. The number 0 and the text "false" do
        // not, and the sessions are read as usual.
        QTest::newRow("disponivel 0") << QByteArray(R"({"disponivel":0,"sessoes":[{"id":4}]})") << QList<qint64>{4};
        QTest::newRow("disponivel texto")
            << QByteArray(R"({"disponivel":"false","sessoes":[{"id":5}]})") << QList<qint64>{5};
        // Elements that are not objects, here null and "x", are skipped, and the rest keep the
        // server's order: 9 before 2, not sorted.
        QTest::newRow("disponivel true, ordem")
            << QByteArray(R"({"disponivel":true,"sessoes":[{"id":9},null,"x",{"id":2}]})") << QList<qint64>{9, 2};
        QTest::newRow("sessoes objeto") << QByteArray(R"({"sessoes":{"id":1}})") << QList<qint64>{-2};
        QTest::newRow("sessoes texto") << QByteArray(R"({"disponivel":true,"sessoes":"[]"})") << QList<qint64>{-2};
    }
    void sessoes() {
        QFETCH(QByteArray, corpo);
        QFETCH(QList<qint64>, ids);
        FakeServer s;
        s.responderJson("GET", "/api/sessoes", 200, corpo);
        auto tarefa = ConfigService(cliente(s)).sessoes();
        // The failing case must leave here, because the helper consumes the task and there would
        // be no list to inspect.
        if (ids == QList<qint64>{-2}) return falhaDeDecodificacao(std::move(tarefa), "/sessoes", "sessoes");
        const auto lista = aguardar(std::move(tarefa));
        // Compares having no list with the {-1} marker in both directions, so an empty list where
        // none was expected fails too, and so does the reverse.
        QCOMPARE(!lista, ids == QList<qint64>{-1});
        if (!lista) return;
        QList<qint64> lidos;
        for (const auto& w : *lista) lidos << w.id;
        QCOMPARE(lidos, ids);
    }

    void sessaoWeb() {
        FakeServer s;
        // The number 7 is skipped, the id "8" is read as 8, and a missing or null address becomes
        // a dash. The text "true" in `celular` does not count as true, so session 9 is not a
        // mobile one.
        s.responderJson("GET", "/api/sessoes", 200,
                        R"({"sessoes":[{"id":3},7,{"id":"8","dispositivo":"Chrome no Windows","celular":true,)"
                        R"("ip":"10.0.0.2","ultimo_acesso":"Hoje, 09:12"},{"id":9,"ip":null,"celular":"true"}]})");
        const auto lista = aguardar(ConfigService(cliente(s)).sessoes());
        QVERIFY(lista);
        QCOMPARE(*lista, (std::vector<SessaoWeb>{{3, "", false, "—", ""},
                                                 {8, "Chrome no Windows", true, "10.0.0.2", "Hoje, 09:12"},
                                                 {9, "", false, "—", ""}}));
    }

    // --- Preferences --------------------------------------------------------------

    void preferenciasPadrao() {
        // Decodes directly, without a server, to fix what an empty answer means. Every value below
        // is a client-side default, so changing one in the code must be matched here.
        const auto p = PreferenciasData::fromJson(Json::object());
        QVERIFY(p.notificacoes.empty());
        QCOMPARE(p.periodoPadrao, QStringLiteral("mes"));
        QCOMPARE(p.itensPorPagina, 20);
        QCOMPARE(
            p.periodos,
            (std::vector<OpcaoValor>{
                {"mes", "Este mês"}, {"7", "Últimos 7 dias"}, {"30", "Últimos 30 dias"}, {"90", "Últimos 90 dias"}}));
        QCOMPARE(p.opcoesItensPagina, (std::vector<qint64>{10, 20, 50}));
        QCOMPARE(p.fuso, QStringLiteral("Horário de Brasília (GMT-3)"));
        // Null parts and empty lists count as absent.
        QCOMPARE(PreferenciasData::fromJson(
                     js(R"({"sistema":{"itens_pagina":null},"opcoes":{"periodos":[],"itensPagina":[]}})")),
                 p);
    }

    void opcoesItensPagina_data() {
        QTest::addColumn<QByteArray>("lista");
        QTest::addColumn<QList<qint64>>("opcoes");
        const QList<qint64> padrao{10, 20, 50};
        // Zero, negatives and unreadable text are dropped; when nothing is left, the default list
        // is used instead of an empty one.
        QTest::newRow("nenhum positivo") << QByteArray(R"([0,-5,"x"])") << padrao;
        QTest::newRow("texto numérico") << QByteArray(R"([25,"100"])") << QList<qint64>{25, 100};
        // "50" and 50.4 both become 50 and both stay, since duplicates are not merged. 0.4 becomes
        // 0 and drops out like any other value that is not positive, and null is skipped.
        QTest::newRow("arredonda, ordem do servidor")
            << QByteArray(R"(["50",50.4,5,0.4,null])") << QList<qint64>{50, 50, 5};
        QTest::newRow("nula") << QByteArray("null") << padrao;
    }
    void opcoesItensPagina() {
        QFETCH(QByteArray, lista);
        QFETCH(QList<qint64>, opcoes);
        // The row is pasted in as raw JSON, so it can be a list or a bare null.
        const auto p = PreferenciasData::fromJson(js(R"({"opcoes":{"itensPagina":)" + lista + "}}"));
        QCOMPARE(QList<qint64>(p.opcoesItensPagina.begin(), p.opcoesItensPagina.end()), opcoes);
    }

    void preferenciasDoServidor() {
        FakeServer s;
        // The last literal uses the delimiter j because its text contains a closing parenthesis
        // followed by a quote, which would end a plain raw string early.
        s.responderJson("GET", "/api/preferencias", 200,
                        R"({"notificacoes":[{"chave":"acesso_negado","label":"Acesso negado","descricao":"d",)"
                        R"("disponivel":true,"ativo":"1"},"x",{"chave":"relatorio_semanal","disponivel":0}],)"
                        R"("sistema":{"periodo_padrao":"30","itens_pagina":"100"},)"
                        R"("opcoes":{"periodos":[{"valor":"30","rotulo":"30 dias"}],"itensPagina":[100],)"
                        R"j("fuso":"Horário de Manaus (GMT-4)"}})j");
        const auto p = aguardar(ConfigService(cliente(s)).preferencias());
        // The flags accept more than booleans: "1" reads as true and 0 as false. The text element
        // between the two entries is skipped, and missing texts and flags become empty and false.
        QCOMPARE(p.notificacoes,
                 (std::vector<PreferenciaNotificacao>{{"acesso_negado", "Acesso negado", "d", true, true},
                                                      {"relatorio_semanal", "", "", false, false}}));
        QCOMPARE(p.periodoPadrao, QStringLiteral("30"));
        QCOMPARE(p.itensPorPagina, 100);  // not checked against the options here
        // Options sent by the server replace the default list; they are not added to it.
        QCOMPARE(p.periodos, (std::vector<OpcaoValor>{{"30", "30 dias"}}));
        QCOMPARE(p.opcoesItensPagina, (std::vector<qint64>{100}));
        QCOMPARE(p.fuso, QStringLiteral("Horário de Manaus (GMT-4)"));
    }

    void preferenciasInvalidas_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("campo");
        QTest::newRow("itensPagina objeto") << QByteArray(R"({"opcoes":{"itensPagina":{"a":10}}})") << "itensPagina";
        QTest::newRow("itensPagina texto") << QByteArray(R"({"opcoes":{"itensPagina":"10,20"}})") << "itensPagina";
        // An empty list still fails here: `opcoes` has to be an object, and only absence or null
        // counts as nothing sent.
        QTest::newRow("opcoes lista") << QByteArray(R"({"opcoes":[]})") << "opcoes";
        QTest::newRow("sistema texto") << QByteArray(R"({"sistema":"mes"})") << "sistema";
        QTest::newRow("notificacoes objeto") << QByteArray(R"({"notificacoes":{}})") << "notificacoes";
    }
    void preferenciasInvalidas() {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, campo);
        FakeServer s;
        s.responderJson("GET", "/api/preferencias", 200, corpo);
        falhaDeDecodificacao(ConfigService(cliente(s)).preferencias(), "/preferencias", campo);
    }

    // --- Devices ------------------------------------------------------------------

    void dispositivos() {
        FakeServer s;
        s.responderJson(
            "GET", "/api/dispositivos", 200,
            R"({"podeEditar":true,"data":"2025-05-30","dispositivos":[)"
            R"({"id":1,"nome":"Catraca Portaria","tipo":"catraca","tipo_rotulo":"Catraca","localizacao":" Portaria ",)"
            R"("token":"ab12••••","status":"online","ultimo_sinal":"há 1 min"},)"
            R"({"id":"2","nome":"Balança Cozinha","tipo":"balanca","status":"ONLINE","localizacao":"   "},)"
            R"({"id":3,"status":null},)"
            R"({"id":4,"tipo":"balanca","tipo_rotulo":null,"status":"offline"}],)"
            R"("tipos":[{"valor":"catraca","rotulo":"Catraca"}],"refeicoes":[{"valor":"almoco","rotulo":"Almoço"}],)"
            R"("desperdicioHoje":[{"tipo":"almoco","rotulo":"Almoço","kg":"2.5"},{"tipo":"jantar","kg":"2,5"},)"
            R"({"tipo":"cafe","kg":0},{"tipo":"ceia"},{"kg":null},{"kg":1}]})");
        const DispositivosData d = aguardar(ConfigService(cliente(s)).dispositivos());
        QVERIFY(d.podeEditar);
        QCOMPARE(d.data, QStringLiteral("2025-05-30"));
        QCOMPARE(d.dispositivos.size(), size_t(4));

        const DispositivoIot& catraca = d.dispositivos[0];
        // The location " Portaria " arrives trimmed, and the token is kept exactly as received,
        // dots included.
        QCOMPARE(catraca, (DispositivoIot{1, "Catraca Portaria", "catraca", "Catraca", QString("Portaria"), "ab12••••",
                                          true, "há 1 min"}));
        // Status is case-sensitive; a blank location is none; the label falls back to the type.
        const DispositivoIot& balanca = d.dispositivos[1];
        QCOMPARE(balanca.id, 2);
        QVERIFY(!balanca.online);
        QVERIFY(!balanca.localizacao);
        QCOMPARE(balanca.tipoRotulo, QStringLiteral("balanca"));
        QVERIFY(balanca.ehBalanca());
        // Without a type: "rfid", but the label stays empty.
        QCOMPARE(d.dispositivos[2], (DispositivoIot{3, "", "rfid", "", std::nullopt, "", false, ""}));
        // A null label falls back to the type just as a missing one does.
        QCOMPARE(d.dispositivos[3].tipoRotulo, QStringLiteral("balanca"));

        auto ids = [](const std::vector<DispositivoIot>& v) {
            QList<qint64> out;
            for (const auto& x : v) out << x.id;
            return out;
        };
        // Each filter keeps the server's order. Together they cover all four devices without
        // overlap: the device with no type, read as "rfid", is listed with the turnstiles.
        QCOMPARE(ids(d.balancas()), (QList<qint64>{2, 4}));
        QCOMPARE(ids(d.catracas()), (QList<qint64>{1, 3}));
        QCOMPARE(d.tipos, (std::vector<OpcaoValor>{{"catraca", "Catraca"}}));
        QCOMPARE(d.refeicoes, (std::vector<OpcaoValor>{{"almoco", "Almoço"}}));

        // "2,5" is unreadable (nothing registered); 0 is a registered zero.
        QCOMPARE(d.desperdicioHoje, (std::vector<DesperdicioRefeicao>{{"almoco", "Almoço", 2.5},
                                                                      {"jantar", "", std::nullopt},
                                                                      {"cafe", "", 0.0},
                                                                      {"ceia", "", std::nullopt},
                                                                      {"", "", std::nullopt},
                                                                      {"", "", 1.0}}));
    }

    void dispositivosVazio() {
        // Ties the decoder's defaults to the struct's own initial values, so a field added to one
        // needs the same default in the other.
        QCOMPARE(DispositivosData::fromJson(Json::object()), DispositivosData{});
        QVERIFY(DispositivosData{}.balancas().empty() && DispositivosData{}.catracas().empty());
        FakeServer s;
        s.responderJson("GET", "/api/dispositivos", 200, R"({"dispositivos":{"id":1}})");
        falhaDeDecodificacao(ConfigService(cliente(s)).dispositivos(), "/dispositivos", "dispositivos");
    }

    void tokens_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("mensagem");  // "erro <campo>": a decoding failure
        QTest::addColumn<QString>("token");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("completo") << QByteArray(R"({"mensagem":"Dispositivo criado.","token":"tk_9f2a",)"
                                                R"("dispositivo":{"id":7,"nome":"Leitor","tipo":"biometria"}})")
                                  << "Dispositivo criado."
                                  << "tk_9f2a" << qint64(7) << "biometria";
        // With no device in the answer, the result holds a default one, with id 0 and type "rfid",
        // so callers can tell by the id that none came.
        QTest::newRow("sem token nem dispositivo") << QByteArray(R"({"sucesso":true})") << "Pronto."
                                                   << "" << qint64(0) << "rfid";
        QTest::newRow("nulos") << QByteArray(R"({"token":null,"dispositivo":null})") << "Pronto."
                               << "" << qint64(0) << "rfid";
        // A numeric token is refused rather than turned into the text "123".
        QTest::newRow("token número") << QByteArray(R"({"token":123})") << "erro token"
                                      << "" << qint64(0) << "";
        QTest::newRow("dispositivo lista") << QByteArray(R"({"token":"t","dispositivo":[]})") << "erro dispositivo"
                                           << "" << qint64(0) << "";
        QTest::newRow("mensagem número") << QByteArray(R"({"token":"t","mensagem":false})") << "erro mensagem"
                                         << "" << qint64(0) << "";
    }
    void tokens() {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, mensagem);
        QFETCH(QString, token);
        QFETCH(qint64, id);
        QFETCH(QString, tipo);
        FakeServer s;
        s.responderJson("POST", "/api/dispositivos/criar", 200, corpo);
        s.responderJson("POST", "/api/dispositivos/token", 200, corpo);
        // Each failing task starts only once its log line is expected.
        if (mensagem.startsWith("erro ")) {
            // mid(5) drops the five characters of "erro " and leaves the field name, so "erro
            // token" expects "token" in the log.
            falhaDeDecodificacao(ConfigService(cliente(s)).criarDispositivo("", "Leitor", "biometria"),
                                 "POST /dispositivos/criar", mensagem.mid(5));
            falhaDeDecodificacao(ConfigService(cliente(s)).novoToken(7), "POST /dispositivos/token", mensagem.mid(5));
            return;
        }
        // No warning is expected in these rows, so both requests can be in flight together.
        auto criar = ConfigService(cliente(s)).criarDispositivo("", "Leitor", "biometria");
        auto novo = ConfigService(cliente(s)).novoToken(7);
        // The braces hold finished results, evaluated left to right, and the list lives as long as
        // the loop, so the reference stays valid.
        for (const ResultadoToken& r : {aguardar(std::move(criar)), aguardar(std::move(novo))}) {
            QCOMPARE(r.mensagem, mensagem);
            QCOMPARE(r.token, token);
            QCOMPARE(r.dispositivo.id, id);
            QCOMPARE(r.dispositivo.tipo, tipo);
            if (id == 0) QCOMPARE(r.dispositivo, DispositivoIot{});
        }
    }

    void leituraSimulada() {
        FakeServer s;
        // `resultado` has no message of its own, so the outer one is used; `uid` is read from the
        // outer level as well.
        s.responderJson("POST", "/api/dispositivos/simular", 200,
                        R"({"mensagem":"Leitura registrada.","uid":"04A3B2",)"
                        R"("resultado":{"autorizado":true,"direcao":"entrada","nome":"Ana Souza"}})");
        QCOMPARE(aguardar(ConfigService(cliente(s)).simularLeitura(1, "04:a3:b2")),
                 (ResultadoLeitura{true, QString("entrada"), QString("Ana Souza"), "Leitura registrada.", "04A3B2"}));

        // The message inside `resultado` wins over the outer "Geral.", and the text "0" reads as
        // not authorised. The earlier call has already been awaited, so this reply can only reach
        // the next one.
        s.responderJson("POST", "/api/dispositivos/simular", 200,
                        R"({"mensagem":"Geral.","resultado":{"autorizado":"0","mensagem":"Cartão desconhecido.",)"
                        R"("direcao":null}})");
        QCOMPARE(aguardar(ConfigService(cliente(s)).simularLeitura(1, "FF")),
                 (ResultadoLeitura{false, std::nullopt, std::nullopt, "Cartão desconhecido.", ""}));

        // A null `resultado` counts as absent and gives the default result, which the struct's
        // initial values must match.
        s.responderJson("POST", "/api/dispositivos/simular", 200, R"({"resultado":null})");
        QCOMPARE(aguardar(ConfigService(cliente(s)).simularLeitura(1, "FF")), ResultadoLeitura{});
    }

    void leituraSimuladaInvalida_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("campo");
        // Direction and name may be missing or null, but any value present must be text; the log
        // names the inner field, not `resultado`.
        QTest::newRow("direcao número") << QByteArray(R"({"resultado":{"autorizado":true,"direcao":1}})") << "direcao";
        QTest::newRow("nome booleano") << QByteArray(R"({"resultado":{"nome":false}})") << "nome";
        QTest::newRow("resultado texto") << QByteArray(R"({"resultado":"ok"})") << "resultado";
    }
    void leituraSimuladaInvalida() {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, campo);
        FakeServer s;
        s.responderJson("POST", "/api/dispositivos/simular", 200, corpo);
        falhaDeDecodificacao(ConfigService(cliente(s)).simularLeitura(1, "FF"), "POST /dispositivos/simular", campo);
    }
};

// Supplies a main with a QCoreApplication, whose event loop the network code needs, and no
// graphical session. The moc include must follow the class, because it defines the meta-object for
// a Q_OBJECT class declared in a source file.
QTEST_GUILESS_MAIN(TstConfigService)
#include "tst_config_service.moc"
