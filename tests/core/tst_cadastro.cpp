/*
 * Checks how the staff register and its companions decode JSON, what requests the services send,
 * how card identifiers and CSV bytes are normalised, and which text a failure shows to the user.
 * Many checks are tables, with an _data slot giving rows of input and expected result. The request
 * tests script a FakeServer, wrap a client from cliente() in a service, and pass the returned task
 * to aguardar() for its value or to falhaDe() for its exception. The running theme is the line
 * between input that is tolerated, such as null or missing members, and input that must raise
 * DecodingError.
 */
#include "core/cadastro_service.h"
#include "core/pessoas_service.h"
#include "core/config_service.h"
#include "core/planilha.h"
#include "core/uid.h"
#include "fake_server.h"
#include "models/cadastro.h"
#include "models/importacao.h"
#include "models/pessoas.h"
#include "test_helpers.h"

#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

// Lets std::exception_ptr be a column type for mensagemDoErro. The macro has to stand at global
// scope, outside any namespace.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {
Json js(const char* texto) {
    return Json::parse(texto);
}
}  // namespace

class TstCadastro : public QObject {
    Q_OBJECT

    std::shared_ptr<rede::Conexoes> nam_ = rede::novasConexoes();

    // The clients of all tests share the connections in nam_. The fixed token and the two-second
    // limit keep a missing reply from stalling the run.
    ApiClient cliente(FakeServer& s) { return ApiClient(s.baseUrl(), QStringLiteral("tok"), {}, nam_, 2s); }

private Q_SLOTS:
    // --- Records -------------------------------------------------------------

    void cadastroCompleto() {
        // The input mixes forms on purpose: "1" for true, "12" and 3.0 for whole numbers, and a 7,
        // an "x" and a null where objects belong. The stray entries are dropped, so four people
        // entries give three records.
        const auto d = CadastroData::fromJson(js(
            R"({"podeEditar":"1","resumo":{"ativas":"12","semCartaoAtivo":3.0},)"
            R"("categorias":[{"valor":"operador","rotulo":"Operador"},7,{"valor":"terceiro"}],)"
            R"("pessoas":[)"
            R"({"id":"9","nome":"Ana Souza","cargo":"Cozinha","categoria":"prestador","categoriaRotulo":"Prestador",)"
            R"("matricula":77,"ativo":true,"presente":1,)"
            R"("cartoes":[{"id":3,"uid":"04A3","ativo":"1"},"x",{"id":4,"uid":"FF01","ativo":false}]},)"
            R"({"id":2,"nome":"Bruno"}, null, {"id":3,"categoria":"prestador","cargo":"Prestador"}]})"));
        QVERIFY(d.podeEditar);
        QCOMPARE(d.ativas, 12);
        QCOMPARE(d.semCartaoAtivo, 3);
        // The server's categories replace the defaults; non-objects are dropped.
        QCOMPARE(d.categorias, (std::vector<CategoriaOpcao>{{"operador", "Operador"}, {"terceiro", ""}}));
        QCOMPARE(d.pessoas.size(), size_t(3));

        const PessoaCadastro& ana = d.pessoas[0];
        QCOMPARE(ana.id, 9);
        QCOMPARE(ana.categoria, QStringLiteral("prestador"));
        QCOMPARE(ana.categoriaRotulo, QStringLiteral("Prestador"));
        // The number 77 is kept as text, since a registration may also hold letters.
        QCOMPARE(ana.matricula, std::optional<QString>(QStringLiteral("77")));
        QVERIFY(ana.ativo && ana.presente);
        QCOMPARE(ana.cartoes, (std::vector<CartaoPessoa>{{3, "04A3", true}, {4, "FF01", false}}));
        // Inactive cards are still searchable; the category is not.
        QCOMPARE(ana.textoBusca, QStringLiteral("ana souza cozinha 77 04a3 ff01"));
        // Decoding fills textoBusca; computing it again from the finished record must give the
        // same text.
        QCOMPARE(PessoaCadastro::calcularTextoBusca(ana), ana.textoBusca);

        const PessoaCadastro& bruno = d.pessoas[1];
        QCOMPARE(bruno.id, 2);
        QVERIFY(!bruno.matricula && !bruno.ativo && !bruno.presente && bruno.cartoes.empty());
        QCOMPARE(bruno.textoBusca, QStringLiteral("bruno  "));  // empty fields keep their place
        QCOMPARE(bruno.categoria, QStringLiteral("operador"));
        QCOMPARE(bruno.categoriaRotulo, QString());

        // Texts met before in other fields do not leak into this one.
        const PessoaCadastro& terceiro = d.pessoas[2];
        QCOMPARE(terceiro.categoria, QStringLiteral("prestador"));
        // No label was sent, so the raw category stands in, in lower case. The capitalised
        // "Prestador" of this record's own "cargo", or of the first person's label, would be wrong
        // here.
        QCOMPARE(terceiro.categoriaRotulo, QStringLiteral("prestador"));
        QCOMPARE(terceiro.cargo, QStringLiteral("Prestador"));

        PessoaCadastro aMao;
        aMao.nome = QStringLiteral("ÉRICA");
        aMao.cargo = QStringLiteral("Portaria");
        aMao.cartoes = {{1, "AB12", true}};
        // The missing registration leaves its empty place, hence two spaces between "portaria" and
        // "ab12".
        QCOMPARE(PessoaCadastro::calcularTextoBusca(aMao), QStringLiteral("erica portaria  ab12"));
    }

    void textoBuscaDobrado_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ascii") << "ANA Souza"
                               << "ana souza";
        QTest::newRow("acentos") << QStringLiteral("JOSÉ DA CONCEIÇÃO") << "jose da conceicao";
        // Folding goes letter by letter: the last sigma also becomes σ and not the word-final form
        // ς.
        QTest::newRow("grego") << QStringLiteral("ΣΑΣ") << QStringLiteral("σασ");
        QTest::newRow("I com ponto perde o ponto") << QStringLiteral("İLKER") << "ilker";
        // The letter takes two UTF-16 units, so folding one QChar at a time would leave it
        // unchanged.
        QTest::newRow("fora do BMP") << QStringLiteral("\U00010400 Deseret") << QStringLiteral("\U00010428 deseret");
    }
    void textoBuscaDobrado() {
        // Without accents and case folded, the other fields after the name.
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        PessoaCadastro p;
        p.nome = nome;
        p.cargo = QStringLiteral("COZINHA");
        p.matricula = QStringLiteral("A-7");
        p.cartoes = {{1, "04A3", true}};
        // Only the name varies between rows; the other fields show that folding also applies to
        // "COZINHA", "A-7" and "04A3".
        QCOMPARE(PessoaCadastro::calcularTextoBusca(p), esperado + " cozinha a-7 04a3");
    }

    // Absent, null and empty members all count as nothing. In the last row the list holds no
    // object, so it ends up empty and the default categories apply.
    void cadastroVazio_data() {
        QTest::addColumn<QString>("corpo");
        QTest::newRow("vazio") << "{}";
        QTest::newRow("nulos") << R"({"resumo":null,"categorias":null,"pessoas":null,"podeEditar":null})";
        QTest::newRow("listas vazias") << R"({"resumo":{},"categorias":[],"pessoas":[]})";
        QTest::newRow("categorias sem objeto") << R"({"categorias":["operador",1,null]})";
    }
    void cadastroVazio() {
        QFETCH(QString, corpo);
        const auto d = CadastroData::fromJson(Json::parse(corpo.toStdString()));
        QVERIFY(!d.podeEditar);
        QCOMPARE(d.ativas, 0);
        QCOMPARE(d.semCartaoAtivo, 0);
        QVERIFY(d.pessoas.empty());
        // Written out in full so that the decoder and categoriasPadrao() are each held against
        // fixed values and not only against each other.
        const std::vector<CategoriaOpcao> padrao{
            {"operador", "Operador"}, {"supervisor", "Supervisor"}, {"prestador", "Prestador de Serviço"}};
        QCOMPARE(d.categorias, padrao);
        QCOMPARE(CadastroData::categoriasPadrao(), padrao);
    }

    // The label falls back to the raw category, but only if one was sent: "{}" gives "operador"
    // with an empty label. Null counts as missing, whereas an empty category is a value and stays
    // empty.
    void categoria_data() {
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("rótulo dado") << R"({"categoria":"prestador","categoriaRotulo":"Prestador de Serviço"})"
                                     << "prestador"
                                     << "Prestador de Serviço";
        QTest::newRow("sem rótulo: a categoria crua") << R"({"categoria":"supervisor"})"
                                                      << "supervisor"
                                                      << "supervisor";
        QTest::newRow("rótulo nulo") << R"({"categoria":"supervisor","categoriaRotulo":null})"
                                     << "supervisor"
                                     << "supervisor";
        QTest::newRow("nada: padrão sem rótulo") << "{}"
                                                 << "operador"
                                                 << "";
        QTest::newRow("categoria nula") << R"({"categoria":null})"
                                        << "operador"
                                        << "";
        QTest::newRow("só o rótulo") << R"({"categoriaRotulo":"Visitante"})"
                                     << "operador"
                                     << "Visitante";
        QTest::newRow("categoria vazia fica vazia") << R"({"categoria":""})"
                                                    << ""
                                                    << "";
        // A number is taken as its text and then serves as the label too.
        QTest::newRow("categoria número") << R"({"categoria":5})"
                                          << "5"
                                          << "5";
    }
    void categoria() {
        QFETCH(QString, corpo);
        QFETCH(QString, categoria);
        QFETCH(QString, rotulo);
        const auto p = PessoaCadastro::fromJson(Json::parse(corpo.toStdString()));
        QCOMPARE(p.categoria, categoria);
        QCOMPARE(p.categoriaRotulo, rotulo);
    }

    void matricula_data() {
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("matricula");  // "-" for none
        QTest::newRow("espaços") << R"({"matricula":"   "})"
                                 << "-";
        // In a raw string the backslashes reach the JSON parser, which turns them into a real tab
        // and line feed.
        QTest::newRow("brancos variados") << R"({"matricula":"\t\n "})"
                                          << "-";
        QTest::newRow("vazia") << R"({"matricula":""})"
                               << "-";
        QTest::newRow("nula") << R"({"matricula":null})"
                              << "-";
        QTest::newRow("ausente") << "{}"
                                 << "-";
        QTest::newRow("aparada") << R"({"matricula":"  A-77 "})"
                                 << "A-77";
        QTest::newRow("número") << R"({"matricula":77})"
                                << "77";
    }
    void matricula() {
        QFETCH(QString, corpo);
        QFETCH(QString, matricula);
        const auto p = PessoaCadastro::fromJson(Json::parse(corpo.toStdString()));
        // Turns the "-" of the table into an empty optional, so a registration that is really "-"
        // could not be tested here.
        QCOMPARE(p.matricula, matricula == "-" ? std::nullopt : std::optional<QString>(matricula));
        // A missing number leaves no text of its own in the search.
        QCOMPARE(p.textoBusca, matricula == "-" ? QStringLiteral("  ") : "  " + matricula.toLower());
    }

    // The column holds raw JSON text. Only true, a numeric 1 and the exact text "1" mean active;
    // the text "true", the number 2 and " 1" with a space do not.
    void ativo_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("ativo");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("1.0") << "1.0" << true;
        QTest::newRow("texto 1") << R"("1")" << true;
        QTest::newRow("texto true") << R"("true")" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("texto sim") << R"("sim")" << false;
        QTest::newRow("texto 1 com espaço") << R"(" 1")" << false;
        QTest::newRow("nulo") << "null" << false;
        QTest::newRow("ausente") << "" << false;
    }
    void ativo() {
        QFETCH(QString, valor);
        QFETCH(bool, ativo);
        // An empty value leaves the member out altogether, so the "ausente" row decodes "{}".
        const std::string campo = valor.isEmpty() ? "" : R"("ativo":)" + valor.toStdString();
        const Json j = Json::parse("{" + campo + "}");
        // People and cards follow the same rule, so one object is decoded as both.
        QCOMPARE(PessoaCadastro::fromJson(j).ativo, ativo);
        QCOMPARE(CartaoPessoa::fromJson(j).ativo, ativo);
    }

    // A container of the wrong kind is an error, unlike null or a missing member, which
    // cadastroVazio accepts. The last two rows put the fault one level down, inside a person.
    void tipoErrado_data() {
        QTest::addColumn<QString>("corpo");
        QTest::newRow("resumo lista") << R"({"resumo":[]})";
        QTest::newRow("resumo texto") << R"({"resumo":"12"})";
        QTest::newRow("resumo número") << R"({"resumo":3})";
        QTest::newRow("pessoas objeto") << R"({"pessoas":{"id":1}})";
        QTest::newRow("pessoas texto") << R"({"pessoas":"Ana"})";
        QTest::newRow("categorias objeto") << R"({"categorias":{"valor":"operador"}})";
        QTest::newRow("categorias texto") << R"({"categorias":"operador"})";
        QTest::newRow("cartoes objeto") << R"({"pessoas":[{"nome":"Ana","cartoes":{"uid":"04A3"}}]})";
        QTest::newRow("cartoes booleano") << R"({"pessoas":[{"cartoes":false}]})";
    }
    void tipoErrado() {
        QFETCH(QString, corpo);
        QVERIFY_THROWS_EXCEPTION(DecodingError, CadastroData::fromJson(Json::parse(corpo.toStdString())));
    }

    void erroNomeiaOCampo() {
        try {
            CadastroData::fromJson(js(R"({"pessoas":[{},{"cartoes":"04A3"}]})"));
            // Reached only if decoding did not throw, so a silent success fails the test.
            QFAIL("decodificou");
        } catch (const DecodingError& e) {
            // The names run from the outer member to the inner one. The position in the list is
            // not given, although it is the second person who fails.
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral(R"(campo "pessoas": campo "cartoes": esperava uma lista, veio string)"));
        }
    }

    void leituraCartao() {
        // Numbers and text convert both ways, "3" to 3 and 7 to "7", and a null text becomes
        // empty.
        const auto l = LeituraCartao::fromJson(js(R"({"uid":"04A3","leituras":"3","dispositivo":7,"quando":null})"));
        QCOMPARE(l, (LeituraCartao{"04A3", 3, "7", ""}));
    }

    void pessoasPresentes() {
        const auto p =
            PessoasData::fromJson(js(R"({"cardsResumo":[{"chave":"presentes","label":"No local","valor":4},1],)"
                                     R"("grupos":[{"chave":"operador","titulo":"Operadores","presentes":"4",)"
                                     R"("pessoas":[{"nome":"Ana","funcao":"Cozinha","entrada":"07:58"},{"nome":5}]},)"
                                     R"({"chave":"prestador","titulo":"Prestadores","pessoas":null}]})"));
        QCOMPARE(p.cardsResumo.size(), size_t(1));
        QCOMPARE(p.cardsResumo[0].valor, std::optional<double>(4));
        QCOMPARE(p.grupos.size(), size_t(2));
        QCOMPARE(p.grupos[0].presentes, 4);  // the server's count, not the list's
        // The name 5 is read as "5", and the missing fields stay empty.
        QCOMPARE(p.grupos[0].pessoas,
                 (std::vector<PessoaPresente>{{"Ana", "Cozinha", "07:58", {}}, {"5", "", "", {}}}));
        // A null list gives a group without people; the text in its place further down is an
        // error.
        QVERIFY(p.grupos[1].pessoas.empty());
        QCOMPARE(p.dataExtenso, QString());

        QVERIFY_THROWS_EXCEPTION(DecodingError, PessoasData::fromJson(js(R"({"grupos":{}})")));
        QVERIFY_THROWS_EXCEPTION(DecodingError, PessoasData::fromJson(js(R"({"grupos":[{"pessoas":"Ana"}]})")));
        // Not every member converts: a number is accepted for "nome" but refused for "periodo".
        QVERIFY_THROWS_EXCEPTION(DecodingError, PessoasData::fromJson(js(R"({"cardsResumo":[{"periodo":3}]})")));
    }

    void resultadoImportacao() {
        const auto r = ResultadoImportacao::fromJson(
            js(R"({"total":99,"pessoas":"2","cartoes":1,"ignoradas":1.0,)"
               R"("erros":[{"linha":"4","motivo":"UID inválido"},"x",{"motivo":null}]})"));
        QCOMPARE(r, (ResultadoImportacao{2, 1, 1, {{4, "UID inválido"}, {0, ""}}}));
        // With nothing but "total" present, the result equals a default one.
        QCOMPARE(ResultadoImportacao::fromJson(js(R"({"total":3})")), ResultadoImportacao{});
        QVERIFY_THROWS_EXCEPTION(DecodingError, ResultadoImportacao::fromJson(js(R"({"erros":"linha 4"})")));
    }

    // --- Requests --------------------------------------------------------------

    void carregarCadastro() {
        FakeServer s;
        s.responderJson("GET", "/api/pessoas/cadastro", 200,
                        R"({"podeEditar":true,"pessoas":[{"id":1,"nome":"Ana"},{"id":2,"nome":"Bia"}]})");
        // The facade is a temporary: the task keeps its own client.
        auto tarefa = CadastroService(cliente(s)).carregar();
        // The task is moved in because a QCoro task cannot be copied; aguardar() runs the event
        // loop until it finishes.
        const CadastroData d = aguardar(std::move(tarefa));
        QVERIFY(d.podeEditar);
        QCOMPARE(d.pessoas.size(), size_t(2));
        QCOMPARE(d.pessoas[1].nome, QStringLiteral("Bia"));
        QCOMPARE(s.requisicoes().at(0).metodo(), QByteArray("GET"));

        // Registering the same route again replaces its reply for the next request.
        s.responderJson("GET", "/api/pessoas/cadastro", 200, R"({"resumo":"x"})");
        // The decoding failure is also logged, with the path and the field. The expectation has to
        // be set before the request runs.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("/pessoas/cadastro: .*campo \"resumo\""));
        QVERIFY(falhaDe<DecodingError>(CadastroService(cliente(s)).carregar()));
    }

    void leituras_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QStringList>("uids");  // empty and "erro" for a DecodingError
        // The order of the server is kept, the 7 is skipped, and a reading without a count is
        // still listed.
        QTest::newRow("em ordem") << QByteArray(R"({"leituras":[{"uid":"FF01","leituras":2},7,{"uid":"04A3"}]})")
                                  << QStringList{"FF01", "04A3"};
        QTest::newRow("ausente") << QByteArray("{}") << QStringList{};
        QTest::newRow("nula") << QByteArray(R"({"leituras":null})") << QStringList{};
        QTest::newRow("objeto") << QByteArray(R"({"leituras":{"uid":"FF01"}})") << QStringList{"erro"};
        QTest::newRow("texto") << QByteArray(R"({"leituras":"FF01"})") << QStringList{"erro"};
    }
    void leituras() {
        QFETCH(QByteArray, corpo);
        QFETCH(QStringList, uids);
        FakeServer s;
        s.responderJson("GET", "/api/pessoas/leituras", 200, corpo);
        // The one-element list "erro" marks the rows that must fail; an empty list is a valid
        // result and could not serve for that.
        const bool falha = uids == QStringList{"erro"};
        if (falha) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("/pessoas/leituras: .*campo \"leituras\""));
        // Created once for both outcomes; exactly one of the two branches below consumes it.
        auto tarefa = CadastroService(cliente(s)).leituras();
        if (falha) {
            QVERIFY(falhaDe<DecodingError>(std::move(tarefa)));
            return;
        }
        QStringList lidos;
        for (const auto& l : aguardar(std::move(tarefa))) lidos << l.uid;
        QCOMPARE(lidos, uids);
    }

    void corpoDasEscritas() {
        FakeServer s;
        // Answers every route with success, so the test needs no reply for each path and looks
        // only at what was sent.
        s.manipulador = [](const RequisicaoCrua&) { return RespostaFalsa::json(200, R"({"sucesso":true})"); };
        const ApiClient api = cliente(s);
        // Method, path and raw body of the request a finished task sent.
        auto enviado = [&s](auto tarefa) {
            aguardar(std::move(tarefa));
            const RequisicaoCrua& r = s.requisicoes().last();
            return r.metodo() + ' ' + r.caminho() + ' ' + r.corpo;
        };
        // Each facade is a temporary, gone before its request is answered.
        auto t1 = CadastroService(api).criarPessoa("José", "Cozinha", "operador", "", "04A3");
        // Whole requests are compared as bytes, which fixes the order of the members too. The
        // accented name travels as UTF-8 and not as an escape.
        QCOMPARE(enviado(std::move(t1)), QByteArray(R"(POST /api/pessoas/criar {"nome":"José","cargo":"Cozinha",)"
                                                    R"("categoria":"operador","matricula":"","uid":"04A3"})"));
        auto t2 = CadastroService(api).criarPessoa("Ana", "", "supervisor", "77", "");
        // An empty uid is left out of the body, while an empty "cargo" is sent as "". The call
        // before shows the same for an empty registration.
        QCOMPARE(enviado(std::move(t2)), QByteArray(R"(POST /api/pessoas/criar {"nome":"Ana","cargo":"",)"
                                                    R"("categoria":"supervisor","matricula":"77"})"));
        auto t3 = CadastroService(api).editarPessoa(5, "Ana", "Portaria", "prestador", "");
        // Editing sends the empty registration as well, so the request itself says that the person
        // has none.
        QCOMPARE(enviado(std::move(t3)), QByteArray(R"(POST /api/pessoas/editar {"id":5,"nome":"Ana",)"
                                                    R"("cargo":"Portaria","categoria":"prestador","matricula":""})"));
        auto t4 = CadastroService(api).definirPessoaAtiva(5, false);
        QCOMPARE(enviado(std::move(t4)), QByteArray(R"(POST /api/pessoas/ativo {"id":5,"ativo":false})"));
        auto t5 = CadastroService(api).vincularCartao(5, "04A3");
        // The person's id goes out as "funcionario_id" here, where the other routes use "id".
        QCOMPARE(enviado(std::move(t5)), QByteArray(R"(POST /api/pessoas/cartao {"funcionario_id":5,"uid":"04A3"})"));
        auto t6 = CadastroService(api).definirCartaoAtivo(9, true);
        QCOMPARE(enviado(std::move(t6)), QByteArray(R"(POST /api/pessoas/cartao/ativo {"id":9,"ativo":true})"));
        auto t7 = CadastroService(api).removerCartao(9);
        QCOMPARE(enviado(std::move(t7)), QByteArray(R"(POST /api/pessoas/cartao/remover {"id":9})"));
        auto t8 = ConfigService(api).importarPlanilha("nome;cargo\r\n\"Ana\";Cozinha");
        // The CSV travels as one JSON string, so its line ends and quotes appear escaped in the
        // body.
        QCOMPARE(enviado(std::move(t8)),
                 QByteArray("POST /api/pessoas/importar {\"csv\":\"nome;cargo\\r\\n\\\"Ana\\\";Cozinha\"}"));
    }

    // "Pronto." stands in for a message that is missing or null. An empty message is the server's
    // own choice and is passed on as it is.
    void mensagemDaEscrita_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("do servidor") << QByteArray(R"({"sucesso":true,"mensagem":"Cartão vinculado."})")
                                     << "Cartão vinculado.";
        QTest::newRow("ausente") << QByteArray(R"({"sucesso":true})") << "Pronto.";
        QTest::newRow("nula") << QByteArray(R"({"mensagem":null})") << "Pronto.";
        QTest::newRow("vazia fica vazia") << QByteArray(R"({"mensagem":""})") << "";
    }
    void mensagemDaEscrita() {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, mensagem);
        FakeServer s;
        s.responderJson("POST", "/api/pessoas/cartao", 200, corpo);
        // The text a write returns is the message from the reply, not a fixed confirmation.
        QCOMPARE(aguardar(CadastroService(cliente(s)).vincularCartao(1, "04A3")), mensagem);
    }

    void falhaDoServidorPassa() {
        FakeServer s;
        s.responderJson("POST", "/api/pessoas/cartao", 409, R"({"sucesso":false,"mensagem":"UID já vinculado."})");
        const CadastroService servico(cliente(s));
        // The 409 reaches the caller with both its status and the server's wording.
        auto conflito = falhaDe<ApiException>(servico.vincularCartao(1, "04A3"));
        QVERIFY(conflito);
        QCOMPARE(conflito->status, std::optional<int>(409));
        QCOMPARE(conflito->mensagem, QStringLiteral("UID já vinculado."));
        // An unknown route is not rewritten here: only comAvisoDeServidorAntigo does that.
        auto semRota = falhaDe<ApiException>(servico.removerCartao(3));
        QVERIFY(semRota);
        QCOMPARE(semRota->status, std::optional<int>(404));
        QCOMPARE(semRota->mensagem, QStringLiteral("Rota não encontrada."));
    }

    void pessoasEConfig() {
        FakeServer s;
        s.responderJson("GET", "/api/pessoas", 200, R"({"dataExtenso":"Sexta, 30 de maio","grupos":[{"chave":"x"}]})");
        // Built as a JSON reply for the status and body, then given the CSV type. The body is not
        // JSON, and modeloPlanilha() has to return it as plain text, accents and line ends
        // included.
        RespostaFalsa modelo = RespostaFalsa::json(200, "nome;matrícula;uid\r\n\"Ana\";77;04A3\r\n");
        modelo.tipo = "text/csv; charset=utf-8";
        s.responder("GET", "/api/pessoas/modelo", modelo);
        s.responderJson("POST", "/api/pessoas/importar", 200,
                        R"({"pessoas":3,"cartoes":2,"ignoradas":0,"total":3,"erros":[]})");

        const PessoasData p = aguardar(PessoasService(cliente(s)).carregar());
        QCOMPARE(p.dataExtenso, QStringLiteral("Sexta, 30 de maio"));
        QCOMPARE(p.grupos.size(), size_t(1));
        QCOMPARE(aguardar(ConfigService(cliente(s)).modeloPlanilha()),
                 QStringLiteral("nome;matrícula;uid\r\n\"Ana\";77;04A3\r\n"));
        // Three people, two cards, none ignored; the "total" in the reply is not carried over.
        QCOMPARE(aguardar(ConfigService(cliente(s)).importarPlanilha("x")), (ResultadoImportacao{3, 2, 0, {}}));
    }

    // --- Card identifiers ------------------------------------------------------

    void normalizarUid_data() {
        // Colons and white space are removed wherever they stand and the rest is put in upper
        // case. Other characters stay, valid or not: judging them is left to uidValido().
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("uid");
        QTest::newRow("dois-pontos, espaço, tab") << "a1:b2 c3\td4"
                                                  << "A1B2C3D4";
        QTest::newRow("exemplo") << "04:a3 1b:22"
                                 << "04A31B22";
        QTest::newRow("fins de linha") << "\r\n04\v\fA3\n"
                                       << "04A3";
        QTest::newRow("espaço rígido") << QStringLiteral("04\u00A0a3") << "04A3";
        // The byte order mark is removed although QChar::isSpace() does not count it as a space.
        QTest::newRow("BOM") << QStringLiteral("\uFEFF04a3") << "04A3";
        QTest::newRow("separadores de linha") << QStringLiteral("04\u2028a3\u2029") << "04A3";
        QTest::newRow("espaços tipográficos") << QStringLiteral("04\u2009a3\u3000ff\u202F01") << "04A3FF01";
        // The opposite case: U+0085 stays although QChar::isSpace() accepts it, so a filter
        // resting on that function alone would fail this row.
        QTest::newRow("NEL não é espaço") << QStringLiteral("a\u0085b") << QStringLiteral("A\u0085B");
        QTest::newRow("só separadores") << " :\t: "
                                        << "";
        QTest::newRow("hífen e sublinhado ficam") << "ab-c_d"
                                                  << "AB-C_D";
    }
    void normalizarUid() {
        QFETCH(QString, entrada);
        QFETCH(QString, uid);
        // The namespace is spelled out because the test slot has the same name and would hide the
        // free function. The same holds for the other qualified calls below.
        QCOMPARE(portiva::normalizarUid(entrada), uid);
    }

    // A valid identifier has 4 to 100 characters out of capital letters A to Z, digits, hyphen and
    // underscore. Lower case fails, so input has to go through normalizarUid() first.
    void uidValido_data() {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("valido");
        QTest::newRow("3 caracteres") << "ABC" << false;
        QTest::newRow("4 caracteres") << "04A3" << true;
        QTest::newRow("hífen e sublinhado") << "A-B_1" << true;
        QTest::newRow("100") << QString(100, 'F') << true;
        QTest::newRow("101") << QString(101, 'F') << false;
        QTest::newRow("acento") << QStringLiteral("ÁBCD") << false;
        QTest::newRow("minúsculas") << "abcd" << false;
        QTest::newRow("espaço") << "AB CD" << false;
        QTest::newRow("dois-pontos") << "AB:CD" << false;
        // Guards against a pattern ending in "$", which also matches just before a final line
        // feed; the whole text has to match.
        QTest::newRow("quebra no fim") << "ABCD\n" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void uidValido() {
        QFETCH(QString, uid);
        QFETCH(bool, valido);
        QCOMPARE(portiva::uidValido(uid), valido);
    }

    // The new cursor is the length of the normalised text before the old one. In "AB:CD" with the
    // cursor at 3, "AB:" shrinks to "AB", so the cursor lands on 2.
    void edicaoUid_data() {
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cursor");
        QTest::newRow("dois-pontos entre B e C") << "AB:CD" << 3 << 3 << "ABCD" << 2;
        QTest::newRow("colado no fim") << "AB 12: 34 " << 10 << 10 << "AB1234" << 6;
        QTest::newRow("minúscula no meio") << "ABxCD" << 3 << 3 << "ABXCD" << 3;
        QTest::newRow("no início") << " AB" << 0 << 0 << "AB" << 0;
        QTest::newRow("entre separadores") << "AB : CD" << 4 << 4 << "ABCD" << 2;
        // With a selection the end counts: three characters precede position 3, so the cursor is 3
        // and not 1.
        QTest::newRow("seleção: conta o fim") << "ABCD" << 1 << 3 << "ABCD" << 3;
        QTest::newRow("seleção negativa: fim") << "ab:cd" << -1 << -1 << "ABCD" << 4;
        // One negative limit is enough to send the cursor to the end, here 4, even though the
        // other limit is usable.
        QTest::newRow("um limite negativo") << "ab:cd" << 1 << -1 << "ABCD" << 4;
        // A position past the text is cut to its length: all of "AB:" counts, which leaves 2.
        QTest::newRow("além do texto") << "AB:" << 0 << 99 << "AB" << 2;
    }
    void edicaoUid() {
        QFETCH(QString, bruto);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(QString, texto);
        QFETCH(int, cursor);
        QCOMPARE(normalizarEdicaoUid(bruto, inicio, fim), (EdicaoUid{texto, cursor}));
    }

    // --- Spreadsheet files -----------------------------------------------------

    void extensaoDePlanilha_data() {
        // Only the end of the name matters, in either case of letters: "dados.csv.bak" fails, and
        // "csv" fails for want of the dot.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("CSV") << "DADOS.CSV" << true;
        QTest::newRow("TXT misto") << "lista.TXT" << true;
        QTest::newRow("só a extensão") << ".csv" << true;  // 4 characters ending in .csv
        QTest::newRow("xlsx") << "planilha.xlsx" << false;
        QTest::newRow("sem extensão") << "planilha" << false;
        QTest::newRow("curto") << "ab" << false;
        QTest::newRow("csv sem ponto") << "csv" << false;
        QTest::newRow("extensão no meio") << "dados.csv.bak" << false;
        QTest::newRow("tsv") << "dados.tsv" << false;
    }
    void extensaoDePlanilha() {
        QFETCH(QString, nome);
        QFETCH(bool, aceita);
        QCOMPARE(portiva::extensaoDePlanilha(nome), aceita);
    }

    // Bytes that are valid UTF-8 throughout are read as such, minus one leading mark. A single
    // invalid sequence makes the whole text windows-1252, never a mixture of the two.
    void textoDoCsv_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("texto");
        // A hex escape swallows every hex digit that follows it, so in these literals the text
        // after an escape must not begin with 0-9 or a-f.
        QTest::newRow("utf-8 com BOM") << QByteArray("\xEF\xBB\xBFnome;cargo\r\n\"Jos\xC3\xA9\";Cozinha\n")
                                       << QStringLiteral("nome;cargo\r\n\"José\";Cozinha\n");
        QTest::newRow("utf-8 sem BOM") << QByteArray("Concei\xC3\xA7\xC3\xA3o;\xE2\x82\xAC")
                                       << QStringLiteral("Conceição;€");
        QTest::newRow("utf-8 de 4 bytes") << QByteArray("\xF0\x9F\x98\x80") << QStringLiteral("\U0001F600");
        // U+FFFE is not a character for interchange, but its three bytes are well-formed UTF-8, so
        // the fallback must not apply.
        QTest::newRow("não-caractere é utf-8") << QByteArray("a\xEF\xBF\xBE") << QStringLiteral("a\uFFFE");
        // Only the first mark is a signature; the second belongs to the text and is kept.
        QTest::newRow("só um BOM sai") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx");
        QTest::newRow("windows-1252") << QByteArray("Jos\xE9;Concei\xE7\xE3o\r\n")
                                      << QStringLiteral("José;Conceição\r\n");
        QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral("€");
        // C0 AF is an overlong form of "/", which strict UTF-8 forbids, so the bytes become À and
        // ¯.
        QTest::newRow("sobrelonga C0 AF") << QByteArray("a\xC0\xAF") << QStringLiteral("aÀ¯");
        QTest::newRow("continuação solta") << QByteArray("ab\xBF") << QStringLiteral("ab¿");
        // The lead byte C3 wants one more byte and the text ends there, so it is read alone as Ã.
        QTest::newRow("sequência cortada") << QByteArray("Jos\xC3") << QStringLiteral("JosÃ");
        // These three bytes would encode U+D800, a surrogate, which UTF-8 does not allow. Read
        // singly they are í, a no-break space and €.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0€");
        // Would be U+110000, just past the last code point. Byte 90 has no character in
        // windows-1252 and comes through as U+0090.
        QTest::newRow("além de U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("ô\u0090€€");
        // The mark alone does not decide: the lone E9 makes the text windows-1252, and then the
        // three mark bytes are ordinary characters and stay.
        QTest::newRow("BOM fica fora do utf-8") << QByteArray("\xEF\xBB\xBFJos\xE9") << QStringLiteral("ï»¿José");
        QTest::newRow("vazio") << QByteArray() << QString();
    }
    void textoDoCsv() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texto);
        QCOMPARE(portiva::textoDoCsv(bytes), texto);
    }

    void windows1252Inteiro() {
        // Every byte value once: not UTF-8, so each byte is one character.
        const char16_t alto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        QByteArray bytes;
        QString esperado;
        // Starts at byte 0, so a decoder that stopped at a null byte would fail. An int counter
        // can reach 256 and end the loop.
        for (int b = 0; b < 256; ++b) {
            bytes += char(b);
            // The table covers only 0x80 to 0x9F, at index b - 0x80: byte 0x80 takes entry 0, the
            // euro sign. Outside that range a byte equals its code point, so 0xE9 is U+00E9.
            esperado += QChar(b >= 0x80 && b <= 0x9F ? alto[b - 0x80] : char16_t(b));
        }
        QCOMPARE(portiva::textoDoCsv(bytes), esperado);
    }

    // --- Failures ----------------------------------------------------------------

    void mensagemDoErro_data() {
        QTest::addColumn<std::exception_ptr>("erro");
        QTest::addColumn<bool>("desatualizado");
        QTest::addColumn<QString>("mensagem");
        const QString rota = QStringLiteral("Rota não encontrada.");
        // The outdated-server notice needs both the status 404 and this exact sentence. The rows
        // below change one of them at a time, down to the final full stop, and then the message
        // passes unchanged.
        QTest::newRow("404 rota") << std::make_exception_ptr(ApiException(rota, 404)) << true
                                  << textos::kServidorDesatualizado;
        QTest::newRow("404 outra") << std::make_exception_ptr(ApiException("Pessoa não encontrada.", 404)) << false
                                   << "Pessoa não encontrada.";
        QTest::newRow("404 sem ponto") << std::make_exception_ptr(ApiException("Rota não encontrada", 404)) << false
                                       << "Rota não encontrada";
        QTest::newRow("500 rota") << std::make_exception_ptr(ApiException(rota, 500)) << false << rota;
        QTest::newRow("rota sem status") << std::make_exception_ptr(ApiException(rota)) << false << rota;
        QTest::newRow("tempo esgotado") << std::make_exception_ptr(ApiException(textos::kTimeout)) << false
                                        << textos::kTimeout;
        // The technical text of a decoding error is not shown; the general sentence takes its
        // place.
        QTest::newRow("decodificação") << std::make_exception_ptr(DecodingError("campo \"pessoas\"")) << false
                                       << textos::kNaoFoiPossivelConcluir;
        // The sentence is written out here, which pins its wording; the rows around it compare
        // with the constant.
        QTest::newRow("std::exception") << std::make_exception_ptr(std::runtime_error("x")) << false
                                        << "Não foi possível concluir. Tente novamente.";
        // An int is no std::exception, so this row reaches whatever handling is left for unknown
        // types.
        QTest::newRow("desconhecida") << std::make_exception_ptr(42) << false << textos::kNaoFoiPossivelConcluir;
    }
    void mensagemDoErro() {
        QFETCH(std::exception_ptr, erro);
        QFETCH(bool, desatualizado);
        QFETCH(QString, mensagem);
        QCOMPARE(servidorDesatualizado(erro), desatualizado);
        QCOMPARE(portiva::mensagemDoErro(erro), mensagem);
    }

    void avisoDeServidorAntigo() {
        FakeServer s;  // unknown routes answer 404 "Rota não encontrada."
        s.responderJson("GET", "/api/pessoas/leituras", 401, R"({"mensagem":"Sessão expirada."})");
        s.responderJson("GET", "/api/pessoas/cadastro", 200, R"({"podeEditar":true})");
        const ApiClient api = cliente(s);

        // What is passed is a function that makes the task, not a running task. The lambda copies
        // the client, so it depends on no local variable once stored.
        const std::function<QCoro::Task<ResultadoImportacao>()> importar = [api] {
            return ConfigService(api).importarPlanilha("x");
        };
        auto antigo = falhaDe<ApiException>(comAvisoDeServidorAntigo(importar));
        QVERIFY(antigo);
        // Only the message is replaced; the status stays 404, so callers can still tell the case
        // apart.
        QCOMPARE(antigo->status, std::optional<int>(404));
        QCOMPARE(antigo->mensagem, textos::kServidorDesatualizado);

        const std::function<QCoro::Task<std::vector<LeituraCartao>>()> leituras = [api] {
            return CadastroService(api).leituras();
        };
        // A failure other than the unknown route comes out as it went in, with its own status and
        // text.
        auto expirada = falhaDe<ApiException>(comAvisoDeServidorAntigo(leituras));
        QVERIFY(expirada);
        QCOMPARE(expirada->status, std::optional<int>(401));
        QCOMPARE(expirada->mensagem, QStringLiteral("Sessão expirada."));

        const std::function<QCoro::Task<CadastroData>()> carregar = [api] { return CadastroService(api).carregar(); };
        // On success the wrapper hands back the value of the inner task.
        QVERIFY(aguardar(comAvisoDeServidorAntigo(carregar)).podeEditar);
    }
};

QTEST_GUILESS_MAIN(TstCadastro)
#include "tst_cadastro.moc"
