// Starts the real simulator on a free port and drives it through the app's own API client.
#include "core/api_client.h"
#include "core/config_service.h"
#include "core/relatorios_service.h"
#include "core/salvar_arquivo.h"
#include "test_helpers.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>

using namespace portiva;
using portiva::testes::aguardar;
using portiva::testes::falhaDe;
using portiva::testes::iniciarSimulador;

namespace {

// Talks to the simulator as a separate process, mostly through ApiClient and the app's services.
// initTestCase starts one with a fixed seed, signs in as administrator and as manager, and notes
// one turnstile and one scale; most slots then share that process. What a slot creates stays there
// for the later ones, so each uses names and card UIDs of its own. Slots that need another company
// size, running activity or a changed password start a second process and stop it themselves.
// Requests meant to succeed go through get and post, and those meant to be refused through
// falhaGet, falhaPost or falhaDe, which hand back the error with its status.
const QString kAdmin = QStringLiteral("admin@serraverde.com.br");
const QString kGestor = QStringLiteral("gestor@serraverde.com.br");

// For members that must be text: at throws when the key is absent, and get throws when the value
// is null or of another type. Members that may be null, such as "saida" or "direcao", are tested
// with is_null instead.
QString s(const Json& j, const char* k) {
    return QString::fromStdString(j.at(k).get<std::string>());
}

// Starts the simulator and returns the address of its first output line ("" when none came).
QString iniciar(QProcess& processo, const QStringList& argumentos, QByteArray* saida = nullptr) {
    // The macro has to be a string literal, because it is joined with "/simulador" at compile
    // time.
    return iniciarSimulador(processo, QStringLiteral(PORTIVA_BIN_DIR "/simulador"), argumentos, saida);
}

// Asks the process to end and gives it 5 s before killing it, so a simulator that ignores the
// request cannot hold up the run.
void parar(QProcess& processo) {
    processo.terminate();
    if (!processo.waitForFinished(5000)) processo.kill();
}

}  // namespace

class TstSimulador : public QObject {
    Q_OBJECT

private:
    QProcess processo_;
    QString base_;
    // Used by slots down to the last one, so nothing may end these two sessions. A password change
    // ends other sessions, which is why that test runs on a simulator of its own.
    QString tokenAdmin_, tokenGestor_;
    // Zero means not found yet; initTestCase fills both and fails if either is still zero.
    int catraca_ = 0, balanca_ = 0;

    // An empty token gives a client without one, as needed for signing in and for the 401 checks.
    ApiClient cliente(const QString& token = {}) const {
        return token.isEmpty() ? ApiClient(base_) : ApiClient(base_, token);
    }
    Json get(const QString& token, const QString& caminho, const Query& query = {}) const {
        return aguardar(cliente(token).get(caminho, query));
    }
    // A member of an answer, by value, so that a loop over it owns what it walks.
    Json lista(const QString& token, const QString& caminho, const char* membro) const {
        return get(token, caminho).at(membro);
    }
    Json post(const QString& token, const QString& caminho, const Json& corpo) const {
        return aguardar(cliente(token).post(caminho, corpo));
    }
    // Members of extra are merged over the body, so they can add to it or replace a value:
    // {"origem": "web"} turns the sign-in into a web session, which then shows in the list of
    // sessions. An answer without a token makes s throw.
    QString entrar(const QString& email, const QString& senha, const Json& extra = Json::object()) const {
        Json corpo = {{"email", email.toStdString()}, {"senha", senha.toStdString()}};
        corpo.update(extra);
        return s(post({}, QStringLiteral("/login"), corpo), "token");
    }
    // Hands back the refusal so that the status and the message can be checked; it is empty when
    // the request did not fail that way.
    std::optional<ApiException> falhaGet(const QString& token, const QString& caminho) const {
        return falhaDe<ApiException>(cliente(token).get(caminho));
    }
    std::optional<ApiException> falhaPost(const QString& token, const QString& caminho, const Json& corpo) const {
        return falhaDe<ApiException>(cliente(token).post(caminho, corpo));
    }
    // The registry entry of the person with this name, or null.
    Json pessoaCadastrada(const QString& nome) const {
        // The registry is fetched on each call, so the answer reflects the changes made just
        // before. The first person with exactly this name is returned; the JSON null for "not
        // found" is why callers test is_object before going into the members.
        for (const auto& p : lista(tokenAdmin_, QStringLiteral("/pessoas/cadastro"), "pessoas"))
            if (s(p, "nome") == nome) return p;
        return nullptr;
    }
    // The read always comes from the turnstile chosen in initTestCase, and the UID goes out as
    // given, so that the server's own normalising is what gets tested.
    Json simular(const QString& uid) const {
        return post(tokenAdmin_, QStringLiteral("/dispositivos/simular"),
                    {{"id", catraca_}, {"uid", uid.toStdString()}});
    }
    // The administrator signed in on another simulator.
    static ApiClient adminEm(const QString& endereco, const QString& senha = QStringLiteral("admin123")) {
        const Json r = aguardar(ApiClient(endereco).post(
            QStringLiteral("/login"), {{"email", kAdmin.toStdString()}, {"senha", senha.toStdString()}}));
        return ApiClient(endereco, s(r, "token"));
    }
    // A POST with a body the API client would never send.
    std::pair<int, Json> postCru(const QByteArray& corpo) const {
        QNetworkAccessManager rede;
        // base_ is only the address of the server, so the /api prefix is written out here.
        QNetworkRequest req(QUrl(base_ + QStringLiteral("/api/login")));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // The reply is owned here although the manager is its parent. It is declared later, so it
        // is destroyed first and detaches itself, and the manager does not delete it a second
        // time.
        std::unique_ptr<QNetworkReply> r(rede.post(req, corpo));
        QSignalSpy fim(r.get(), &QNetworkReply::finished);
        // Status 0 with a null body means that no answer came within 10 s; a test expecting 400
        // then fails on the status.
        if (!fim.wait(10000)) return {0, nullptr};
        const QByteArray dados = r->readAll();
        // The last argument turns parse exceptions off: an answer that is not JSON becomes a
        // discarded value instead of throwing here.
        return {r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                Json::parse(dados.begin(), dados.end(), nullptr, false)};
    }

private Q_SLOTS:
    void initTestCase() {
        QByteArray saida;
        // The seed fixes the generated company. tamanhoDaEmpresa starts its own simulators with
        // the same seed and compares their first people with the ones made here, so the two values
        // must stay equal.
        base_ = iniciar(processo_, {QStringLiteral("--seed"), QStringLiteral("7")}, &saida);
        QVERIFY2(!base_.isEmpty(), saida.constData());

        tokenAdmin_ = entrar(kAdmin, QStringLiteral("admin123"));
        tokenGestor_ = entrar(kGestor, QStringLiteral("gestor123"));
        // Keeps the first scale and the first turnstile that is online; once an id is set, later
        // matches are passed over. Some devices are offline, hence the check of the status before
        // one is used for simulated reads.
        for (const auto& d : lista(tokenAdmin_, QStringLiteral("/dispositivos"), "dispositivos")) {
            const bool balanca = s(d, "tipo") == QLatin1String("balanca");
            if (balanca && !balanca_) balanca_ = d.at("id").get<int>();
            if (!balanca && !catraca_ && s(d, "status") == QLatin1String("online")) catraca_ = d.at("id").get<int>();
        }
        QVERIFY(catraca_ && balanca_);
    }

    void cleanupTestCase() { parar(processo_); }

    void entradaEMe() {
        const Json resposta =
            post({}, QStringLiteral("/login"), {{"email", "  ADMIN@serraverde.com.br "}, {"senha", "admin123"}});
        QVERIFY(!s(resposta, "token").isEmpty());
        QCOMPARE(s(resposta.at("usuario"), "email"), kAdmin);

        const Json me = get(tokenGestor_, QStringLiteral("/me")).at("usuario");
        QCOMPARE(s(me, "email"), kGestor);
        QVERIFY(me.at("empresa").at("nome").is_string());
        // The same registry answers both accounts; only the flag that allows editing differs
        // between manager and administrator.
        QCOMPARE(get(tokenGestor_, QStringLiteral("/pessoas/cadastro")).at("podeEditar").get<bool>(), false);
        QCOMPARE(get(tokenAdmin_, QStringLiteral("/pessoas/cadastro")).at("podeEditar").get<bool>(), true);

        const auto errada = falhaPost({}, QStringLiteral("/login"), {{"email", kAdmin.toStdString()}, {"senha", "x"}});
        QVERIFY(errada);
        QCOMPARE(errada->status, 401);
        QVERIFY(!errada->mensagem.isEmpty());
    }

    void cadastroApareceNasListas() {
        // The card is sent as "aa:bb:cc:01" and expected back as "AABBCC01", without separators
        // and in capitals. The duplicate check further down depends on this form.
        const Json criada = post(tokenAdmin_, QStringLiteral("/pessoas/criar"),
                                 {{"nome", "Joana Teste Cadastro"},
                                  {"cargo", "Cozinheira"},
                                  {"categoria", "supervisor"},
                                  {"matricula", "T-01"},
                                  {"uid", "aa:bb:cc:01"}});
        QVERIFY(!s(criada, "mensagem").isEmpty());
        Json p = pessoaCadastrada(QStringLiteral("Joana Teste Cadastro"));
        QVERIFY(p.is_object());
        QCOMPARE(s(p, "categoriaRotulo"), QStringLiteral("Supervisor"));
        QCOMPARE(s(p.at("cartoes").at(0), "uid"), QStringLiteral("AABBCC01"));

        post(tokenAdmin_, QStringLiteral("/pessoas/editar"),
             {{"id", p.at("id")},
              {"nome", "Joana Editada"},
              {"cargo", "Chef"},
              {"categoria", "operador"},
              {"matricula", ""}});
        // Takes the id of the card, not of the person: a person can have several cards, and each
        // is switched on its own.
        post(tokenAdmin_, QStringLiteral("/pessoas/cartao/ativo"),
             {{"id", p.at("cartoes").at(0).at("id")}, {"ativo", false}});
        // Looked up under the new name, which also proves that the edit changed the existing
        // entry's name.
        p = pessoaCadastrada(QStringLiteral("Joana Editada"));
        QCOMPARE(s(p, "cargo"), QStringLiteral("Chef"));
        QCOMPARE(p.at("cartoes").at(0).at("ativo").get<bool>(), false);

        // The same card cannot go to somebody else; the manager cannot change anything.
        const auto duplicado = falhaPost(
            tokenAdmin_, QStringLiteral("/pessoas/criar"),
            {{"nome", "Outra"}, {"cargo", "X"}, {"categoria", "operador"}, {"matricula", ""}, {"uid", "AABBCC01"}});
        QVERIFY(duplicado && duplicado->status == 409);
        const auto gestor =
            falhaPost(tokenGestor_, QStringLiteral("/pessoas/ativo"), {{"id", p.at("id")}, {"ativo", false}});
        QVERIFY(gestor && gestor->status == 403);
    }

    void passagemSimuladaNoAoVivo() {
        post(tokenAdmin_, QStringLiteral("/pessoas/criar"),
             {{"nome", "Pedro Passagem"},
              {"cargo", "Estoquista"},
              {"categoria", "prestador"},
              {"matricula", ""},
              {"uid", "PASS0001"}});
        const Json antes = get(tokenAdmin_, QStringLiteral("/aovivo"));
        // The mark for "since then". Both later queries pass this same value, so their counts add
        // up from here and not from one query to the next.
        const qint64 ultimo = antes.at("ultimoLog").get<qint64>();

        // Registered in capitals and read in lower case, the card must still be recognised.
        const Json r = simular(QStringLiteral("pass0001"));
        QCOMPARE(r.at("resultado").at("autorizado").get<bool>(), true);
        QCOMPARE(s(r.at("resultado"), "direcao"), QStringLiteral("entrada"));
        QCOMPARE(s(r, "uid"), QStringLiteral("PASS0001"));

        const Json depois =
            get(tokenAdmin_, QStringLiteral("/aovivo"), {{QStringLiteral("ultimo"), QString::number(ultimo)}});
        QVERIFY(depois.at("ultimoLog").get<qint64>() > ultimo);
        QCOMPARE(depois.at("novosAcessos").get<int>(), 1);
        QVERIFY(s(depois, "assinatura") != s(antes, "assinatura"));
        // Events come oldest first, so back() is the pass just simulated.
        QCOMPARE(s(depois.at("eventos").back(), "nome"), QStringLiteral("Pedro Passagem"));
        QCOMPARE(s(depois.at("eventos").back(), "resultado"), QStringLiteral("autorizado"));

        // On site now, and an open record in the reports.
        bool presente = false;
        // The people on site are grouped by category, so every group is walked and a hit in any of
        // them is kept by the |=.
        for (const auto& g : lista(tokenAdmin_, QStringLiteral("/pessoas"), "grupos"))
            for (const auto& p : g.at("pessoas")) presente |= s(p, "nome") == QLatin1String("Pedro Passagem");
        QVERIFY(presente);
        // The search text is in lower case while the name is not, so this covers matching without
        // regard to case too. A null exit is what marks the record as open.
        const Json rel = get(tokenAdmin_, QStringLiteral("/relatorios"),
                             {{QStringLiteral("busca"), QStringLiteral("pedro passagem")}});
        QCOMPARE(rel.at("total").get<int>(), 1);
        QVERIFY(rel.at("registros").at(0).at("saida").is_null());

        // The same card again leaves; an unknown card is refused and listed among the reads.
        QCOMPARE(s(simular(QStringLiteral("PASS0001")).at("resultado"), "direcao"), QStringLiteral("saida"));
        QVERIFY(!pessoaCadastrada(QStringLiteral("Pedro Passagem")).at("presente").get<bool>());
        // Two refused reads of one card must give a single entry with a count of 2, not two
        // entries.
        for (int vez = 1; vez <= 2; ++vez) {
            const Json negado = simular(QStringLiteral("DEAD-0042"));
            QCOMPARE(negado.at("resultado").at("autorizado").get<bool>(), false);
            QVERIFY(negado.at("resultado").at("direcao").is_null());
        }
        const Json leituras = get(tokenAdmin_, QStringLiteral("/pessoas/leituras")).at("leituras");
        QCOMPARE(s(leituras.at(0), "uid"), QStringLiteral("DEAD-0042"));
        QCOMPARE(leituras.at(0).at("leituras").get<int>(), 2);
        const Json negados =
            get(tokenAdmin_, QStringLiteral("/aovivo"), {{QStringLiteral("ultimo"), QString::number(ultimo)}});
        // Four since the mark: the entry, the exit and the two refusals. Refused reads count as
        // accesses too.
        QCOMPARE(negados.at("novosAcessos").get<int>(), 4);
        QCOMPARE(s(negados.at("eventos").back(), "resultado"), QStringLiteral("negado"));
    }

    void importacaoComLinhaRuim() {
        // Each line tests one rule. The leading byte order mark must not become part of the first
        // column name, the quoted name holds the separator, doubled quotes stand for one quote,
        // and the category is given by its label instead of its key. The fourth line lacks the
        // position, and the last one is blank.
        const QString csv =
            QChar(0xFEFF) + QStringLiteral(
                                "Nome;Cargo;Categoria;Matrícula;Cartão\r\n"
                                "Lia Importada;Copeira;operador;I-1;0A0B0C0D\r\n"
                                "\"Souza; Rui Importado\";\"Técnico \"\"Sênior\"\"\";Prestador de Serviço;;\r\n"
                                "Sem Cargo Importado;;operador;;\r\n"
                                "\r\n");
        const Json r = post(tokenAdmin_, QStringLiteral("/pessoas/importar"), {{"csv", csv.toStdString()}});
        QCOMPARE(r.at("pessoas").get<int>(), 2);
        QCOMPARE(r.at("cartoes").get<int>(), 1);
        QCOMPARE(r.at("ignoradas").get<int>(), 1);
        QCOMPARE(r.at("erros").at(0).at("linha").get<int>(), 4);
        QVERIFY(!s(r.at("erros").at(0), "motivo").isEmpty());
        const Json rui = pessoaCadastrada(QStringLiteral("Souza; Rui Importado"));
        QVERIFY(rui.is_object());
        QCOMPARE(s(rui, "cargo"), QStringLiteral("Técnico \"Sênior\""));
        QCOMPARE(s(rui, "categoria"), QStringLiteral("prestador"));
        QCOMPARE(s(pessoaCadastrada(QStringLiteral("Lia Importada")).at("cartoes").at(0), "uid"),
                 QStringLiteral("0A0B0C0D"));

        // This sheet uses commas where the one above uses semicolons. With 1001 people it is
        // refused as a whole: "Pessoa 0", the very first row, must not have been registered.
        QString grande = QStringLiteral("nome,cargo\n");
        for (int i = 0; i < 1001; ++i) grande += QStringLiteral("Pessoa %1,Cargo\n").arg(i);
        const auto demais =
            falhaPost(tokenAdmin_, QStringLiteral("/pessoas/importar"), {{"csv", grande.toStdString()}});
        QVERIFY(demais && demais->status == 400);
        QVERIFY(!pessoaCadastrada(QStringLiteral("Pessoa 0")).is_object());
    }

    // The app decodes the file (UTF-8 or windows-1252) and sends text: accents, the euro sign and
    // the dash arrive as Unicode and stay so; a control character that a wrong decoding leaves
    // behind costs only its own line.
    void importacaoGuardaAcentos() {
        const QString csv = QChar(0xFEFF) +
                            QStringLiteral(
                                "nome;cargo;categoria;matrícula;cartão\r\n"
                                "José Conceição;Açougueiro;operador;Ç-1;\r\n"
                                "Conceição Müller;Compradora – importados €;prestador;;\r\n") +
                            QStringLiteral("Ru") + QChar(0x81) + QStringLiteral("i Controle;Copeira;operador;;\r\n") +
                            QStringLiteral("Último da Planilha;Copeira;operador;;\r\n") +
                            // A bidi override would show the registration after it backwards.
                            QStringLiteral("Bia Invertida;Gerente") + QChar(0x202E) +
                            QStringLiteral(";operador;1234;\r\n");
        const Json r = post(tokenAdmin_, QStringLiteral("/pessoas/importar"), {{"csv", csv.toStdString()}});
        QCOMPARE(r.at("pessoas").get<int>(), 3);
        QCOMPARE(r.at("ignoradas").get<int>(), 2);
        QCOMPARE(r.at("erros").at(0).at("linha").get<int>(), 4);
        QCOMPARE(r.at("erros").at(1).at("linha").get<int>(), 6);
        QVERIFY(s(r.at("erros").at(1), "motivo").contains(QStringLiteral("direção do texto")));
        // Creating a single person with the same bidi override in the position must be refused
        // too, not just the import.
        const auto criada = falhaPost(tokenAdmin_, QStringLiteral("/pessoas/criar"),
                                      {{"nome", "Bia"}, {"cargo", "Gerente\u202E"}, {"matricula", "1234"}});
        QVERIFY(criada && criada->status == 400);

        const Json jose = pessoaCadastrada(QStringLiteral("José Conceição"));
        QVERIFY(jose.is_object());
        QCOMPARE(s(jose, "cargo"), QStringLiteral("Açougueiro"));
        QCOMPARE(s(jose, "matricula"), QStringLiteral("Ç-1"));
        QCOMPARE(s(pessoaCadastrada(QStringLiteral("Conceição Müller")), "cargo"),
                 QStringLiteral("Compradora – importados €"));
        QVERIFY(pessoaCadastrada(QStringLiteral("Último da Planilha")).is_object());
        // Goes over the whole registry, so a stray control character or byte order mark in any
        // name is caught, whichever slot brought it in.
        for (const auto& p : lista(tokenAdmin_, QStringLiteral("/pessoas/cadastro"), "pessoas"))
            QVERIFY(!s(p, "nome").contains(QChar(0x81)) && !s(p, "nome").contains(QChar(0xFEFF)));
    }

    void relatoriosFiltramPaginamEExportam() {
        // The range ends yesterday, so passes simulated today cannot change the total between the
        // page requested here and the export compared with it below.
        const QString de = QDate::currentDate().addDays(-20).toString(Qt::ISODate);
        const QString ate = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        const Query filtro = {{QStringLiteral("de"), de},
                              {QStringLiteral("ate"), ate},
                              {QStringLiteral("categoria"), QStringLiteral("operador")}};
        // A copy with the page number added; filtro itself stays without one, as the manager's
        // request and the export use it again.
        Query pagina2 = filtro;
        pagina2.emplace_back(QStringLiteral("pagina"), QStringLiteral("2"));
        const Json r = get(tokenAdmin_, QStringLiteral("/relatorios"), pagina2);
        QCOMPARE(s(r.at("filtros"), "de"), de);
        QCOMPARE(s(r.at("filtros"), "ate"), ate);
        QCOMPARE(r.at("pagina").get<int>(), 2);
        QCOMPARE(r.at("porPagina").get<int>(), 20);
        const int total = r.at("total").get<int>();
        // More than 40 records at 20 to a page means that page 2 is full and not the last, so the
        // loop below has rows to check.
        QVERIFY(total > 40);
        for (const auto& reg : r.at("registros")) {
            QCOMPARE(s(reg, "categoria"), QStringLiteral("operador"));
            // ISO dates sort as text in calendar order, so plain string comparison is enough.
            QVERIFY(s(reg, "dia") >= de && s(reg, "dia") <= ate);
        }
        // The manager's own page size.
        QCOMPARE(get(tokenGestor_, QStringLiteral("/relatorios"), filtro).at("porPagina").get<int>(), 10);

        const QString csv = aguardar(RelatoriosService(cliente(tokenAdmin_)).exportar(filtro));
        // The export ignores paging: one line for each record of the filter plus the header. With
        // 45 records that is 46 lines, although a page shows 20.
        QCOMPARE(csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), total + 1);

        // Saved into Downloads under a scratch HOME, twice: the second gets " (1)".
        QTemporaryDir casa;
        const QByteArray homeAntes = qgetenv("HOME");
        // The home folder is looked up through the environment, so both variables are changed to
        // lead the Downloads path into the temporary folder.
        qunsetenv("USERPROFILE");
        qputenv("HOME", casa.path().toLocal8Bit());
        const QString nome = QStringLiteral("relatorio-acessos_%1_a_%2.csv").arg(de, ate);
        const QString primeiro = salvarCsvNosDownloads(nome, csv);
        const QString segundo = salvarCsvNosDownloads(nome, csv);
        // Put back before the first comparison: a failing QCOMPARE returns from the slot at once
        // and would leave HOME pointing at a folder that is about to be deleted.
        qputenv("HOME", homeAntes);
        QCOMPARE(QFileInfo(primeiro).fileName(), nome);
        QCOMPARE(QFileInfo(segundo).fileName(), QStringLiteral("relatorio-acessos_%1_a_%2 (1).csv").arg(de, ate));
        QFile arquivo(primeiro);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // The byte order mark is added on saving; the text that came from the export does not
        // carry it.
        QCOMPARE(arquivo.readAll(), QByteArray("\xEF\xBB\xBF") + csv.toUtf8());

        // Start and end are swapped here. The server answers 400 with a message instead of an
        // empty report.
        const auto invertido = falhaDe<ApiException>(
            cliente(tokenAdmin_)
                .get(QStringLiteral("/relatorios"), {{QStringLiteral("de"), ate}, {QStringLiteral("ate"), de}}));
        QVERIFY(invertido && invertido->status == 400 && !invertido->mensagem.isEmpty());
    }

    void pesagemSubstituiOTotal() {
        // Two weighings of the same meal: the day must show 1.25, the last value, and not the sum
        // of 3.75.
        for (double kg : {2.5, 1.25})
            post(tokenAdmin_, QStringLiteral("/dispositivos/pesagem"),
                 {{"id", balanca_}, {"tipo", "jantar"}, {"desperdicio_kg", kg}});
        for (const auto& d : lista(tokenAdmin_, QStringLiteral("/dispositivos"), "desperdicioHoje"))
            if (s(d, "tipo") == QLatin1String("jantar")) QCOMPARE(d.at("kg").get<double>(), 1.25);
        const auto naoBalanca = falhaPost(tokenAdmin_, QStringLiteral("/dispositivos/pesagem"),
                                          {{"id", catraca_}, {"tipo", "jantar"}, {"desperdicio_kg", 1.0}});
        QVERIFY(naoBalanca && naoBalanca->status == 400);
    }

    void tokenDeDispositivoSoUmaVez() {
        const Json r = post(tokenAdmin_, QStringLiteral("/dispositivos/criar"),
                            {{"nome", "Catraca · Teste"}, {"tipo", "rfid"}, {"localizacao", ""}});
        // The whole token is given only in the answer that creates it. The list must show
        // something else in its place, and asking for a token again must give a different one.
        const QString token = s(r, "token");
        QVERIFY(token.size() > 12);
        const int id = r.at("dispositivo").at("id").get<int>();
        for (const auto& d : lista(tokenAdmin_, QStringLiteral("/dispositivos"), "dispositivos"))
            if (d.at("id").get<int>() == id) QVERIFY(s(d, "token") != token);
        QVERIFY(s(post(tokenAdmin_, QStringLiteral("/dispositivos/token"), {{"id", id}}), "token") != token);
    }

    void fotoDoPerfil() {
        // Just the eight signature bytes of a PNG and 64 bytes of filler, not a picture that could
        // be drawn. The upload must accept it and serve back exactly these bytes.
        const QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n") + QByteArray(64, 'x');
        const Json r = post(tokenGestor_, QStringLiteral("/perfil/foto"), {{"imagem", png.toBase64().toStdString()}});
        const QString url = s(r.at("usuario"), "foto");
        QVERIFY(url.startsWith(base_ + QStringLiteral("/media/fotos/")));
        QNetworkAccessManager rede;
        // Fetched with a plain request that carries no token, straight from the address in the
        // answer, which therefore has to be absolute.
        std::unique_ptr<QNetworkReply> resposta(rede.get(QNetworkRequest(QUrl(url))));
        QSignalSpy fim(resposta.get(), &QNetworkReply::finished);
        QVERIFY(fim.wait(10000));
        QCOMPARE(resposta->readAll(), png);
        const auto naoPng = falhaPost(tokenGestor_, QStringLiteral("/perfil/foto"), {{"imagem", "bm90IGEgcG5n"}});
        QVERIFY(naoPng && naoPng->status == 400);
    }

    void sessaoEncerradaDa401() {
        // The device name is a label to find this session by in the list; the list gives the id
        // needed to end it.
        const QString web =
            entrar(kAdmin, QStringLiteral("admin123"), {{"origem", "web"}, {"dispositivo", "Firefox de teste"}});
        QCOMPARE(s(get(web, QStringLiteral("/me")).at("usuario"), "email"), kAdmin);
        int id = 0;
        for (const auto& sessao : lista(tokenAdmin_, QStringLiteral("/sessoes"), "sessoes"))
            if (s(sessao, "dispositivo") == QLatin1String("Firefox de teste")) id = sessao.at("id").get<int>();
        QVERIFY(id);
        post(tokenAdmin_, QStringLiteral("/sessoes/encerrar"), {{"id", id}});

        int chamadas = 0;
        // The callback is the client's notice that its session is no longer accepted. One refused
        // request must call it once.
        ApiClient encerrado(base_, web, [&] { ++chamadas; });
        const auto e = falhaDe<ApiException>(encerrado.get(QStringLiteral("/me")));
        QVERIFY(e && e->status == 401 && !e->mensagem.isEmpty());
        QCOMPARE(chamadas, 1);
        // No token and an unknown token are refused like an ended session.
        QCOMPARE(falhaGet({}, QStringLiteral("/painel"))->status, 401);
        QCOMPARE(falhaGet(QStringLiteral("inventado"), QStringLiteral("/painel"))->status, 401);
        // The app's own session goes on.
        QVERIFY(get(tokenAdmin_, QStringLiteral("/me")).at("usuario").is_object());
    }

    void rotaDesconhecida() {
        const auto e = falhaGet(tokenAdmin_, QStringLiteral("/nao-existe"));
        QVERIFY(e);
        QCOMPARE(e->status, 404);
        QCOMPARE(e->mensagem, QStringLiteral("Rota não encontrada."));
    }

    // Four ways to be wrong: text that breaks off, valid JSON that is not an object, a number
    // where text is expected, and bytes that are not UTF-8. Each must give a proper 400 answer
    // with a message.
    void corpoMalformado_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("json quebrado") << QByteArray("{\"email\": ");
        QTest::newRow("array") << QByteArray("[1, 2]");
        QTest::newRow("tipo errado") << QByteArray("{\"email\": 5, \"senha\": \"x\"}");
        QTest::newRow("utf-8 invalido") << QByteArray("{\"email\": \"\xff\xfe\", \"senha\": \"x\"}");
    }
    void corpoMalformado() {
        QFETCH(QByteArray, corpo);
        const auto [status, resposta] = postCru(corpo);
        QCOMPARE(status, 400);
        QCOMPARE(resposta.at("sucesso").get<bool>(), false);
        QVERIFY(resposta.at("mensagem").is_string());
        // And the server is still there.
        QVERIFY(get(tokenAdmin_, QStringLiteral("/me")).is_object());
    }

    // Each row pairs a path with a member that its screen needs. The member must be an array with
    // something in it, so an answer that is well formed but empty fails as well.
    void telasPrincipaisRespondem_data() {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("membro");
        QTest::newRow("painel") << "/painel"
                                << "cardsResumo";
        QTest::newRow("analise") << "/analise-mensal"
                                 << "meses";
        QTest::newRow("assistente") << "/assistente"
                                    << "perguntasRapidas";
        QTest::newRow("notificacoes") << "/notificacoes"
                                      << "alertas";
        QTest::newRow("preferencias") << "/preferencias"
                                      << "notificacoes";
        QTest::newRow("sessoes") << "/sessoes"
                                 << "sessoes";
    }
    void telasPrincipaisRespondem() {
        QFETCH(QString, caminho);
        QFETCH(QString, membro);
        const Json r = get(tokenAdmin_, caminho);
        QVERIFY(r.at(membro.toStdString()).is_array());
        QVERIFY(!r.at(membro.toStdString()).empty());
    }

    void atividadeGeraPassagens() {
        QProcess outro;
        QByteArray saida;
        const QString endereco =
            iniciar(outro,
                    {QStringLiteral("--atividade"), QStringLiteral("--intervalo-atividade"), QStringLiteral("100"),
                     QStringLiteral("--senha-admin"), QStringLiteral("outra-senha")},
                    &saida);
        QVERIFY(!endereco.isEmpty());
        // The simulator prints the password it was started with, so the output collected while it
        // starts must contain it.
        QVERIFY(saida.contains("outra-senha"));
        const QString token =
            s(aguardar(ApiClient(endereco).post(QStringLiteral("/login"),
                                                {{"email", kAdmin.toStdString()}, {"senha", "outra-senha"}})),
              "token");
        const ApiClient api(endereco, token);
        const qint64 antes = aguardar(api.get(QStringLiteral("/aovivo"))).at("ultimoLog").get<qint64>();
        QTRY_VERIFY_WITH_TIMEOUT(aguardar(api.get(QStringLiteral("/aovivo"))).at("ultimoLog").get<qint64>() > antes,
                                 5000);

        // Some passes are cards nobody owns: new ones show among the recent reads, and those that
        // come back count up there.
        auto leituras = [&] { return aguardar(api.get(QStringLiteral("/pessoas/leituras"))).at("leituras"); };
        std::map<QString, int> vistas;
        for (const auto& l : leituras()) vistas[s(l, "uid")] = l.at("leituras").get<int>();
        // A snapshot that stays as it is, while vistas moves on with each poll. A card is new when
        // the snapshot lacks it.
        const std::map<QString, int> iniciais = vistas;
        bool nova = false, voltou = false;
        // Both flags live outside the lambda, so a new card and a returning one may show up in
        // different polls. A card seen with count 1 and later with 2 sets voltou. The extra
        // parentheses keep the macro from splitting the lambda at its commas.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     for (const auto& l : leituras()) {
                                         const QString uid = s(l, "uid");
                                         const int n = l.at("leituras").get<int>();
                                         nova |= !iniciais.count(uid);
                                         // The lookup with count comes first because operator[]
                                         // would insert the card with a zero, and any first
                                         // sighting would then look like a return.
                                         voltou |= vistas.count(uid) && n > vistas[uid];
                                         vistas[uid] = n;
                                     }
                                     return nova && voltou;
                                 }()),
                                 10000);
        // Kept in a variable so that the people walked below stay alive for the whole loop. None
        // of their cards may be among the unknown reads.
        const Json cadastro = aguardar(api.get(QStringLiteral("/pessoas/cadastro")));
        for (const auto& p : cadastro.at("pessoas"))
            for (const auto& c : p.at("cartoes")) QVERIFY(!vistas.count(s(c, "uid")));
        parar(outro);
    }

    // --pessoas sets the size of the company; the first people are those of the default one.
    void tamanhoDaEmpresa_data() {
        QTest::addColumn<int>("quantas");
        QTest::newRow("vazia") << 0;
        QTest::newRow("menor que a padrão") << 25;
        QTest::newRow("dez mil") << 10000;
    }
    void tamanhoDaEmpresa() {
        QFETCH(int, quantas);
        QProcess outro;
        QByteArray saida;
        // Same seed as the shared simulator, so that only the size differs and the first people
        // can be compared one by one.
        const QString endereco = iniciar(
            outro,
            {QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--pessoas"), QString::number(quantas)},
            &saida);
        QVERIFY2(!endereco.isEmpty(), saida.constData());
        const ApiClient api = adminEm(endereco);
        const Json cadastro = aguardar(api.get(QStringLiteral("/pessoas/cadastro")));
        const Json& pessoas = cadastro.at("pessoas");
        QCOMPARE(int(pessoas.size()), quantas);

        // Taken from the shared simulator, where earlier slots have added people of their own; ids
        // up to 60 keep to the generated company.
        std::map<int, Json> padrao;
        for (const auto& p : lista(tokenAdmin_, QStringLiteral("/pessoas/cadastro"), "pessoas"))
            if (p.at("id").get<int>() <= 60) padrao[p.at("id").get<int>()] = p;
        QSet<QString> uids, matriculas;
        std::map<QString, int> porCategoria;
        int ativas = 0, semCartao = 0, presentes = 0, daPadrao = 0;
        QString anterior;
        for (const auto& p : pessoas) {
            const QString nome = s(p, "nome");
            // Order by name as the locale sees it. On the first round anterior is empty, which
            // sorts before any name.
            QVERIFY2(anterior.localeAwareCompare(nome) <= 0, qPrintable(anterior + QStringLiteral(" > ") + nome));
            anterior = nome;
            ++porCategoria[s(p, "categoria")];
            const QString matricula = s(p, "matricula");
            // The registration is empty for contractors and for nobody else. That is why the
            // uniqueness check skips empty ones: every contractor shares the same blank.
            QCOMPARE(matricula.isEmpty(), s(p, "categoria") == QLatin1String("prestador"));
            if (!matricula.isEmpty()) QVERIFY2(!matriculas.contains(matricula), qPrintable(matricula));
            matriculas.insert(matricula);
            bool cartaoAtivo = false;
            for (const auto& c : p.at("cartoes")) {
                QVERIFY2(!uids.contains(s(c, "uid")), qPrintable(s(c, "uid")));
                uids.insert(s(c, "uid"));
                cartaoAtivo |= c.at("ativo").get<bool>();
            }
            if (p.at("ativo").get<bool>()) {
                ++ativas;
                // Counts active people without any active card; somebody inactive is left out even
                // with no card. The total must agree with the summary of the server.
                semCartao += !cartaoAtivo;
            }
            presentes += p.at("presente").get<bool>();
            if (auto it = padrao.find(p.at("id").get<int>()); it != padrao.end()) {
                ++daPadrao;
                // Whether the person is on site is not among the compared members, since that
                // changes with passes and with the time of day.
                for (const char* k : {"nome", "cargo", "categoria", "matricula", "ativo", "cartoes"})
                    QVERIFY2(p.at(k) == it->second.at(k), qPrintable(nome + QLatin1Char(' ') + QLatin1String(k)));
            }
        }
        // A company of 25 lies wholly within the default one and gives 25 matches, one of 10000
        // gives 60, and an empty one gives none.
        QCOMPARE(daPadrao, std::min(quantas, 60));
        QCOMPARE(cadastro.at("resumo").at("ativas").get<int>(), ativas);
        QCOMPARE(cadastro.at("resumo").at("semCartaoAtivo").get<int>(), semCartao);
        if (quantas >= 10000) {
            // About the shares of the default company, and most people with a card.
            QVERIFY(porCategoria["operador"] > quantas * 55 / 100 && porCategoria["operador"] < quantas * 70 / 100);
            QVERIFY(porCategoria["supervisor"] > quantas * 8 / 100 && porCategoria["supervisor"] < quantas * 18 / 100);
            QVERIFY(porCategoria["prestador"] > quantas * 18 / 100 && porCategoria["prestador"] < quantas * 30 / 100);
            QVERIFY(ativas > quantas * 90 / 100 && ativas < quantas);
            QVERIFY(semCartao > 0 && semCartao < ativas / 5);
        }

        // Everybody the registry shows on site is in the list of the day, under their category.
        const Json hoje = aguardar(api.get(QStringLiteral("/pessoas")));
        int listados = 0;
        for (const auto& g : hoje.at("grupos")) {
            // Three figures must agree: the count stated by each group, the people listed in it
            // and, summed up, those the registry marks as on site.
            QCOMPARE(int(g.at("pessoas").size()), g.at("presentes").get<int>());
            listados += g.at("presentes").get<int>();
            for (const auto& p : g.at("pessoas"))
                QVERIFY(QTime::fromString(s(p, "entrada"), QStringLiteral("HH:mm")).isValid());
        }
        QCOMPARE(listados, presentes);
        QCOMPARE(hoje.at("cardsResumo").at(0).at("valor").get<int>(), presentes);
        // Shifts run from about 06:30 to 23:00: a large company always has people on site in between.
        if (quantas >= 10000 && QTime::currentTime() >= QTime(7, 30) && QTime::currentTime() <= QTime(22, 30))
            QVERIFY2(presentes > 50, qPrintable(QString::number(presentes)));

        // The screens derived from the people take an empty company and a large one alike.
        for (const char* caminho : {"/painel", "/relatorios", "/analise-mensal", "/notificacoes", "/assistente"})
            QVERIFY2(aguardar(api.get(QString::fromUtf8(caminho))).at("sucesso").get<bool>(), caminho);
        parar(outro);
    }

    void pessoasInvalidas_data() {
        QTest::addColumn<QString>("valor");
        QTest::newRow("negativo") << "-1";
        QTest::newRow("texto") << "abc";
        QTest::newRow("fração") << "2.5";
        QTest::newRow("acima do limite") << "100001";
    }
    void pessoasInvalidas() {
        QFETCH(QString, valor);
        QProcess outro;
        // Started directly and not through iniciar, because success here means that the process
        // ends without ever printing an address.
        outro.start(QStringLiteral(PORTIVA_BIN_DIR "/simulador"),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--pessoas"), valor});
        const bool terminou = outro.waitForFinished(10000);
        // Stopped before the check, since a failing QVERIFY returns at once and would leave the
        // process running until outro is destroyed.
        if (!terminou) parar(outro);
        QVERIFY(terminou);
        QVERIFY(outro.exitCode() != 0);
        // It must not have begun to listen, and the error has to name the option so that the user
        // knows which value was refused.
        QVERIFY(!outro.readAllStandardOutput().contains("ouvindo"));
        QVERIFY(QString::fromUtf8(outro.readAllStandardError()).contains(QStringLiteral("--pessoas")));
    }

    void assistenteResponde() {
        const Json r = post(tokenAdmin_, QStringLiteral("/assistente"), {{"mensagem", "Quantas pessoas vêm amanhã?"}});
        QVERIFY(s(r, "resposta").contains(QStringLiteral("pessoas")));
        QVERIFY(r.at("hora").is_string());
        // A message of nothing but spaces counts as empty.
        QCOMPARE(falhaPost(tokenAdmin_, QStringLiteral("/assistente"), {{"mensagem", "   "}})->status, 400);
    }

    // The settings of an account through the app's own service, on a simulator of its
    // own: the password and the e-mail change here.
    void configuracoesDaConta() {
        QProcess outro;
        QByteArray saida;
        // The accounts do not depend on the people: the administrator can sign in to a company of
        // nobody.
        const QString endereco = iniciar(outro, {QStringLiteral("--pessoas"), QStringLiteral("0")}, &saida);
        QVERIFY2(!endereco.isEmpty(), saida.constData());
        const ConfigService cfg(adminEm(endereco));

        // Seeded web sessions (a phone among them); the app's own sign-in is not listed.
        const auto sessoes = aguardar(cfg.sessoes());
        QVERIFY(sessoes && sessoes->size() >= 2);
        bool celular = false;
        for (const SessaoWeb& w : *sessoes) {
            QVERIFY(w.id > 0 && !w.dispositivo.isEmpty() && !w.ultimoAcesso.isEmpty() && w.ip != QStringLiteral("—"));
            celular |= w.celular;
        }
        QVERIFY(celular);

        // Preferences: the options, a notification and the report defaults that stick.
        const PreferenciasData p = aguardar(cfg.preferencias());
        QCOMPARE(p.opcoesItensPagina, (std::vector<qint64>{10, 20, 50}));
        QCOMPARE(p.periodos.size(), size_t(4));
        QCOMPARE(p.itensPorPagina, 20);
        // The iterator points into p, which stays unchanged, so disponivel->ativo is still the old
        // value after saving. The next answer must hold its opposite.
        const auto disponivel = std::find_if(p.notificacoes.begin(), p.notificacoes.end(),
                                             [](const PreferenciaNotificacao& n) { return n.disponivel; });
        QVERIFY(disponivel != p.notificacoes.end());
        QVERIFY(aguardar(cfg.salvarNotificacao(disponivel->chave, !disponivel->ativo)) >= 0);
        for (const auto& n : aguardar(cfg.preferencias()).notificacoes)
            if (n.chave == disponivel->chave) QCOMPARE(n.ativo, !disponivel->ativo);
        QVERIFY(!aguardar(cfg.salvarSistema(50, QStringLiteral("7"))).isEmpty());
        const PreferenciasData salvas = aguardar(cfg.preferencias());
        QCOMPARE(salvas.itensPorPagina, 50);
        QCOMPARE(salvas.periodoPadrao, QStringLiteral("7"));
        // 25 is not among the offered page sizes 10, 20 and 50, so it is refused although the
        // period is passed along with it.
        QCOMPARE(falhaDe<ApiException>(cfg.salvarSistema(25, QStringLiteral("mes")))->status, 400);

        // Password: wrong current one, too short, a confirmation that differs.
        const struct {
            // The members follow the order in which atualizarSenha takes them: current,
            // confirmation, new. In the second row both agree, so only the length is left to
            // object to.
            const char *atual, *confirmacao, *nova;
        } recusadas[] = {{"errada", "nova-senha-1", "nova-senha-1"},
                         {"admin123", "curta", "curta"},
                         {"admin123", "nova-senha-2", "nova-senha-1"}};
        for (const auto& r : recusadas) {
            const auto e = falhaDe<ApiException>(cfg.atualizarSenha(r.atual, r.confirmacao, r.nova));
            QVERIFY2(e && e->status == 400 && !e->mensagem.isEmpty(), r.nova);
            if (r.atual == QLatin1String("errada")) QCOMPARE(e->mensagem, QStringLiteral("Senha atual incorreta."));
        }
        // A change ends every other session, web ones included; this one goes on.
        const QString web = s(
            aguardar(ApiClient(endereco).post(
                QStringLiteral("/login"), {{"email", kAdmin.toStdString()}, {"senha", "admin123"}, {"origem", "web"}})),
            "token");
        QVERIFY(!aguardar(cfg.atualizarSenha("admin123", "nova-senha-1", "nova-senha-1")).isEmpty());
        QCOMPARE(falhaDe<ApiException>(ApiClient(endereco, web).get(QStringLiteral("/me")))->status, 401);
        // The list is empty for two reasons: the web sessions have been ended, and the app's own
        // sign-in, which cfg still uses, is not listed.
        QVERIFY(aguardar(cfg.sessoes())->empty());
        const auto antiga = falhaDe<ApiException>(ApiClient(endereco).post(
            QStringLiteral("/login"), {{"email", kAdmin.toStdString()}, {"senha", "admin123"}}));
        QVERIFY(antiga && antiga->status == 401);
        // Changed from a web session: that session stays listed; the app's sign-in ends.
        const QString navegador =
            s(aguardar(ApiClient(endereco).post(QStringLiteral("/login"), {{"email", kAdmin.toStdString()},
                                                                           {"senha", "nova-senha-1"},
                                                                           {"origem", "web"},
                                                                           {"dispositivo", "Navegador de teste"}})),
              "token");
        const ConfigService daWeb(ApiClient(endereco, navegador));
        QVERIFY(!aguardar(daWeb.atualizarSenha("nova-senha-1", "nova-senha-2", "nova-senha-2")).isEmpty());
        const auto restantes = aguardar(daWeb.sessoes());
        QVERIFY(restantes && restantes->size() == 1);
        QCOMPARE(restantes->front().dispositivo, QStringLiteral("Navegador de teste"));
        // cfg survived the change it made itself but not this one, made from another session. It
        // cannot be used from here on, so conta signs in afresh with the password now in force.
        QCOMPARE(falhaDe<ApiException>(cfg.sessoes())->status, 401);
        const ConfigService conta(adminEm(endereco, QStringLiteral("nova-senha-2")));

        // Profile: the same e-mail needs no password; a new one needs the right one.
        const ResultadoPerfil nome = aguardar(conta.atualizarPerfil("Gerente", kAdmin, "Carla M. Mendes", ""));
        QCOMPARE(nome.usuario.nome, QStringLiteral("Carla M. Mendes"));
        QCOMPARE(nome.usuario.cargo, std::optional<QString>(QStringLiteral("Gerente")));
        const QString novo = QStringLiteral("carla@serraverde.com.br");
        const auto semSenha = falhaDe<ApiException>(conta.atualizarPerfil("Gerente", novo, "Carla", ""));
        QVERIFY(semSenha && semSenha->status == 400 && semSenha->mensagem.contains(QStringLiteral("senha atual")));
        // "admin123" was right at the start of this slot and has been changed twice since, so it
        // must count as wrong.
        const auto errada = falhaDe<ApiException>(conta.atualizarPerfil("Gerente", novo, "Carla", "admin123"));
        QVERIFY(errada && errada->status == 400);
        QCOMPARE(errada->mensagem, QStringLiteral("Senha atual incorreta."));
        QCOMPARE(aguardar(conta.atualizarPerfil("Gerente", novo, "Carla", "nova-senha-2")).usuario.email, novo);
        // Signing in with the new address shows that the change reached the account and not just
        // the profile that was returned.
        QVERIFY(aguardar(ApiClient(endereco).post(QStringLiteral("/login"),
                                                  {{"email", novo.toStdString()}, {"senha", "nova-senha-2"}}))
                    .at("token")
                    .is_string());
        parar(outro);
    }

    // Devices through the app's own service: masked tokens in the list, whole once.
    void dispositivosPeloServico() {
        const ConfigService cfg(cliente(tokenAdmin_));
        const DispositivosData d = aguardar(cfg.dispositivos());
        QVERIFY(d.podeEditar);
        QVERIFY(d.balancas().size() >= 2 && !d.catracas().empty());
        QVERIFY(std::any_of(d.dispositivos.begin(), d.dispositivos.end(),
                            [](const DispositivoIot& x) { return !x.online; }));
        for (const auto& x : d.dispositivos) QVERIFY2(x.token.contains(QStringLiteral("••••")), qPrintable(x.nome));
        QCOMPARE(d.data, QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(d.desperdicioHoje.size(), size_t(4));
        QVERIFY(!d.tipos.empty() && !d.refeicoes.empty());

        // The location comes first and holds only spaces, which must be stored as no location at
        // all.
        const ResultadoToken criado = aguardar(cfg.criarDispositivo("   ", "Leitor do serviço", "rfid"));
        QVERIFY(criado.token.size() > 12 && !criado.token.contains(QStringLiteral("••••")));
        QVERIFY(!criado.dispositivo.localizacao);
        const ResultadoToken novo = aguardar(cfg.novoToken(criado.dispositivo.id));
        QVERIFY(novo.token != criado.token && !novo.mensagem.isEmpty());
        for (const auto& x : aguardar(cfg.dispositivos()).dispositivos)
            if (x.id == criado.dispositivo.id)
                QCOMPARE(x.token, novo.token.left(8) + QStringLiteral("••••") + novo.token.right(4));

        const ConfigService gestor(cliente(tokenGestor_));
        QVERIFY(!aguardar(gestor.dispositivos()).podeEditar);
        QCOMPARE(falhaDe<ApiException>(gestor.novoToken(criado.dispositivo.id))->status, 403);

        const ResultadoLeitura negada = aguardar(cfg.simularLeitura(catraca_, "de:ad:be:ef"));
        QVERIFY(!negada.autorizado && !negada.direcao && !negada.mensagem.isEmpty());
        // The UID is normalised for a refused card as well: "de:ad:be:ef" comes back as
        // "DEADBEEF".
        QCOMPARE(negada.uid, QStringLiteral("DEADBEEF"));
        // Lunch is weighed here and dinner in pesagemSubstituiOTotal, so the two slots do not
        // disturb each other on the shared simulator.
        QVERIFY(!aguardar(cfg.registrarPesagem(balanca_, "almoco", 3.0)).isEmpty());
        for (const auto& r : aguardar(cfg.dispositivos()).desperdicioHoje)
            if (r.tipo == QLatin1String("almoco")) QCOMPARE(r.kg, std::optional<double>(3.0));
    }
};

// Nothing here shows a widget, so a QCoreApplication is enough; it supplies the event loop that
// the network replies and the processes need.
QTEST_GUILESS_MAIN(TstSimulador)
#include "tst_simulador.moc"
