/*
 * Drives the device integrations tab through its widgets while a fake HTTP server answers its
 * requests. Before each test a fresh server and a connected controller are built, and the request
 * log is emptied so that counts start at zero. A test changes the plain answer members, opens the
 * tab or acts on it, and then checks both what the widgets show and what the server received. The
 * request handler reads those members when a request arrives, so a change takes effect from the
 * next request on. Because loads and writes are asynchronous, checks wait on a condition or a
 * request count before they read state.
 */
#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/configuracoes/dialogo_token.h"
#include "screens/configuracoes/ferramentas_dispositivos.h"
#include "screens/configuracoes/formulario_dispositivo.h"
#include "screens/configuracoes/integracoes_tab.h"
#include "screens/configuracoes/item_dispositivo.h"
#include "sessao_teste.h"
#include "shell/app_scope.h"
#include "test_helpers.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/copiar_segredo.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/error_state.h"
#include "widgets/folha.h"
#include "widgets/pill.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

using namespace portiva;
using namespace portiva::testes;

namespace {

// The whole token, which only the create and new-token answers carry. List entries hold a masked
// form such as "stv_1••••abcd", so finding this exact string in a log or an accessible name means
// that it leaked from one of those two answers.
const QString kToken = QStringLiteral("stv_0123456789abcdef0123456789abcdef");

// Builds one device as compact JSON, ready to be spliced into a larger answer. The masked token is
// derived from the id, so device 2 gets "stv_2••••abcd" and rows can be told apart by it.
QByteArray dispositivo(int id, const char* nome, const char* tipo, bool online, const char* local = nullptr) {
    QJsonObject o{{"id", id},
                  {"nome", QString::fromUtf8(nome)},
                  {"tipo", QString::fromUtf8(tipo)},
                  {"tipo_rotulo", QStringLiteral("Rótulo ") + QString::fromUtf8(tipo)},
                  {"token", QStringLiteral("stv_%1••••abcd").arg(id)},
                  {"status", online ? "online" : "offline"},
                  {"ultimo_sinal", "há 2 min"}};
    // A null pointer leaves the key out altogether, while a blank string keeps it. The fixtures
    // below use both, so an absent and a blank location each occur in the default list.
    if (local) o["localizacao"] = QString::fromUtf8(local);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Between them the fixtures cover a device with a location, one without and one whose location is
// two spaces, as well as both connection states. Their ids 1 to 4 appear literally in object names
// and expected request bodies, so renumbering them breaks many tests.
const QByteArray kCatraca = dispositivo(1, "Catraca · Entrada", "rfid", true, "Portaria");
const QByteArray kLeitor = dispositivo(2, "Leitor digital", "biometria", false);
const QByteArray kBalanca = dispositivo(3, "Balança da cozinha", "balanca", false, "  ");
const QByteArray kBalanca2 = dispositivo(4, "Balança do refeitório", "balanca", true);

// The list answer split into parts that a test can replace one at a time. The list parts are raw
// JSON text rather than parsed values, which lets a test send an empty array or a null weight
// exactly as written.
struct Dados {
    bool podeEditar = true;
    QList<QByteArray> dispositivos{kCatraca, kLeitor, kBalanca};
    QByteArray tipos = R"([{"valor":"rfid","rotulo":"Cartão RFID"},{"valor":"balanca","rotulo":"Balança"}])";
    QByteArray refeicoes = R"([{"valor":"almoco","rotulo":"Almoço"},{"valor":"jantar","rotulo":"Jantar"}])";
    QByteArray desperdicio = R"([{"tipo":"almoco","rotulo":"Almoço","kg":2.5},{"tipo":"jantar","rotulo":"Jantar"}])";
    QByteArray data = "2025-03-07";

    // Joins the parts by plain concatenation with no escaping, so every fragment must already be
    // valid JSON. An empty device list joins to nothing and gives "[]", and an empty date gives an
    // empty string rather than a missing key.
    QByteArray json() const {
        return "{\"podeEditar\":" + QByteArray(podeEditar ? "true" : "false") + ",\"dispositivos\":[" +
               dispositivos.join(',') + "],\"tipos\":" + tipos + ",\"refeicoes\":" + refeicoes +
               ",\"desperdicioHoje\":" + desperdicio + ",\"data\":\"" + data + "\"}";
    }
};

// A body that is not a JSON object yields an empty object. Callers use this together with value(0)
// on the request list: if no request was sent, the comparison fails on an empty object instead of
// reading past the end.
QJsonObject corpoJson(const RequisicaoCrua& r) {
    return QJsonDocument::fromJson(r.corpo).object();
}

// Every message Qt logs while it lives.
class CapturaLog {
public:
    // Qt takes a plain function pointer as message handler, so the lambda cannot capture this and
    // reaches the instance through a static pointer. That allows one live instance at a time. The
    // pointer is set before the handler is installed, so the first message already finds its
    // target.
    CapturaLog() {
        atual_ = this;
        anterior_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (atual_) atual_->linhas << m;
        });
    }
    // The earlier handler goes back in before the pointer is cleared, so messages logged
    // afterwards take their normal route again.
    ~CapturaLog() {
        qInstallMessageHandler(anterior_);
        atual_ = nullptr;
    }
    QStringList linhas;

private:
    static inline CapturaLog* atual_ = nullptr;
    QtMessageHandler anterior_;
};

}  // namespace

// One object serves all the tests, so anything a test changes in these members must be put back by
// init, which runs before each test function and before each data row.
class TstIntegracoesTab : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    // Declared after the server and before the root widget, so implicit destruction also goes
    // widgets, controller, server. The tab holds a reference to this controller and must not
    // outlive it.
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    Dados dados_;
    // Applies to list requests only, and only while no answers are queued in proximas_; queued
    // answers go out with status 200.
    int statusLista_ = 200;
    QByteArray respostaLista_;                // when set, replaces dados_
    QList<QPair<int, QByteArray>> proximas_;  // (delay, answer) of the next list requests
    QByteArray assinatura_ = "a";
    QByteArray criar_, token_, simular_, pesagem_;
    // Any value other than 200 turns the answer of all four write routes into the same refusal
    // text, whatever body the test had prepared.
    int statusEscrita_ = 200;
    // In milliseconds, and applied to refusals as well as successes.
    int atrasoEscrita_ = 0;

    QList<RequisicaoCrua> pedidos(const char* caminho) const { return srv_->requisicoesPara(caminho); }
    // Counts list requests since init emptied the log. It reads 1 once abrir has returned, and a
    // reload adds one.
    int cargas() const { return static_cast<int>(pedidos("/api/dispositivos").size()); }

    // Builds a root widget with the scope attached and the tab as its child, then returns once the
    // first load has ended. The root owns the tab, so the returned pointer dies when raiz_ is
    // reset or when abrir is called again.
    IntegracoesTab* abrir(QSize tamanho = QSize(1100, 900)) {
        raiz_ = std::make_unique<QWidget>();
        AppScope::definir(raiz_.get(), app_.get());
        auto* l = new QVBoxLayout(raiz_.get());
        l->setContentsMargins(0, 0, 0, 0);
        auto* tab = new IntegracoesTab(*app_, raiz_.get());
        l->addWidget(tab);
        raiz_->resize(tamanho);
        raiz_->show();
        aguardarCarga(tab);
        return tab;
    }
    // Returns at once when no load is running. After a change that the poller reports, a test
    // therefore waits for cargas() to rise first, or this could pass before the reload has begun.
    // A failed check in here leaves only this helper, and the caller carries on with the failure
    // recorded.
    static void aguardarCarga(IntegracoesTab* tab) {
        QVERIFY(esperar([tab] { return !tab->corpo()->rodando(); }));
    }
    // Polls for up to three seconds for an overlay of the given type under the root, passing over
    // one that is already closing. The result is null when none turned up, which callers check or
    // pass on to the null-tolerant helpers below.
    template <typename T>
    T* sobreposicao() {
        T* s = nullptr;
        esperar([&] { return (s = raiz_->findChild<T*>()) && !s->fechando(); }, 3000);
        return s;
    }
    // Overlays may take a moment to go away after a click, so their absence is waited for rather
    // than checked once.
    bool semSobreposicao() {
        return esperar([this] { return !Sobreposicao::abertaSobre(raiz_.get()); }, 3000);
    }
    // Accepts a null parent and then returns null. A missing overlay thus shows up as a named
    // failure in clicar instead of a crash.
    template <typename T = QWidget>
    T* em(QWidget* dentro, const QString& nome) {
        return dentro ? dentro->findChild<T*>(nome) : nullptr;
    }
    // The enabled check matters because click() does nothing on a disabled button. Without it the
    // test would fail later, at a point that says little about the cause.
    void clicar(QWidget* dentro, const QString& nome) {
        auto* b = em<QAbstractButton>(dentro, nome);
        QVERIFY2(b, qPrintable(nome));
        QVERIFY2(b->isEnabled(), qPrintable(nome));
        b->click();
    }
    // Returns a marker for a missing label, so a comparison can tell "no such label" from a label
    // whose text is empty.
    QString textoDe(QWidget* dentro, const QString& nome) {
        auto* l = em<QLabel>(dentro, nome);
        return l ? l->text() : QStringLiteral("<ausente>");
    }
    static QStringList itens(QComboBox* c) {
        QStringList r;
        for (int k = 0; k < c->count(); ++k) r << c->itemText(k);
        return r;
    }
    // Gives an empty string both when no bar exists and when it exists but is not showing, so a
    // test can poll this until the expected text appears.
    QString mensagemBarra() const {
        auto* b = BarraMensagens::existente(raiz_.get());
        return b && b->mostrando() ? b->texto() : QString();
    }
    // Changes the server's signature and lets the live poller see it.
    void mudarNoServidor() {
        // Appending guarantees a signature the poller has not seen: "a" becomes "ax", then "axx".
        // Going back to an earlier value could look like no change.
        assinatura_ += "x";
        aguardar(app_->aoVivo().consultarAgora());
    }
    DialogoToken* dialogoToken() { return sobreposicao<DialogoToken>(); }
    // The marker keeps a missing text field apart from an empty one. The test for an answer
    // without a token relies on this, since it expects the field to exist and be empty.
    static QString tokenMostrado(DialogoToken* d) {
        auto* t = d ? d->findChild<QTextEdit*>(QStringLiteral("token-revelado")) : nullptr;
        return t ? t->toPlainText() : QStringLiteral("<ausente>");
    }

private Q_SLOTS:
    void init() {
        srv_ = std::make_unique<FakeServer>();
        dados_ = Dados();
        statusLista_ = 200;
        respostaLista_.clear();
        proximas_.clear();
        assinatura_ = "a";
        // The device in this answer is named "Catraca nova", unlike any name typed in the tests. A
        // dialog title containing it shows that the title comes from the server's answer and not
        // from the form.
        criar_ = "{\"mensagem\":\"Dispositivo cadastrado.\",\"token\":\"" + kToken.toUtf8() +
                 "\",\"dispositivo\":" + dispositivo(9, "Catraca nova", "balanca", false) + "}";
        token_ = "{\"mensagem\":\"Novo token gerado.\",\"token\":\"" + kToken.toUtf8() +
                 "\",\"dispositivo\":" + kCatraca + "}";
        simular_ =
            R"({"mensagem":"Saída liberada","uid":"04A31B22","resultado":{"autorizado":true,"direcao":"saida","nome":"Ana Souza","mensagem":"Saída liberada"}})";
        pesagem_ = R"({"mensagem":"Desperdício registrado."})";
        statusEscrita_ = 200;
        atrasoEscrita_ = 0;
        // A single handler routes every path. Login and the signature poll are answered before any
        // of the failure settings are looked at, so a test that makes writes or lists fail does
        // not break the session or the poller.
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            const QByteArray c = r.caminho();
            if (c == "/api/login") return RespostaFalsa::json(200, kLoginAna);
            if (c == "/api/aovivo")
                return RespostaFalsa::json(200, R"({"assinatura":")" + assinatura_ + R"(","ultimoLog":1})");
            if (c == "/api/dispositivos") {
                // A queued answer is used up by one request. Two overlapping loads can thus get
                // different bodies and delays, in the order in which their requests arrive.
                if (!proximas_.isEmpty()) {
                    auto [atraso, corpo] = proximas_.takeFirst();
                    RespostaFalsa resposta = RespostaFalsa::json(200, corpo);
                    resposta.atrasoMs = atraso;
                    return resposta;
                }
                // The raw answer wins over dados_ as long as it is not empty, so a test that goes
                // back to normal answers has to clear it as well as reset the status.
                return RespostaFalsa::json(statusLista_, respostaLista_.isEmpty() ? dados_.json() : respostaLista_);
            }
            QByteArray corpo;
            if (c == "/api/dispositivos/criar") corpo = criar_;
            if (c == "/api/dispositivos/token") corpo = token_;
            if (c == "/api/dispositivos/simular") corpo = simular_;
            if (c == "/api/dispositivos/pesagem") corpo = pesagem_;
            // An empty body means that no write route matched, or that a test emptied the prepared
            // answer. This comes before the refusal status is applied, so an unknown path gives
            // 404 whatever statusEscrita_ says.
            if (corpo.isEmpty()) return RespostaFalsa::json(404, R"({"mensagem":"Rota não encontrada."})");
            if (statusEscrita_ != 200) corpo = R"({"mensagem":"Recusado pelo servidor."})";
            RespostaFalsa resposta = RespostaFalsa::json(statusEscrita_, corpo);
            resposta.atrasoMs = atrasoEscrita_;
            return resposta;
        };
        // Done after the handler is set, so that requests made while connecting already find their
        // answers.
        app_ = controladorConectado(srv_->baseUrl());
        aguardar(app_->aoVivo().consultarAgora());  // the baseline signature
        // Drops the requests made by connecting and by the baseline poll. Without this, counts and
        // positions in the tests would not start from zero.
        srv_->limpar();
    }
    // Widgets go first because the tab refers to the controller. The short wait lets deferred
    // deletions and work already under way finish while the controller and server still exist.
    void cleanup() {
        raiz_.reset();
        QTest::qWait(50);
        app_.reset();
        srv_.reset();
    }

    // ------------------------------------------------------------ the list

    // Lines in server order with their texts and state; the spoken name of a
    // line leaves the token out.
    void linhasDosDispositivos() {
        auto* tab = abrir();
        auto* cartao = em(tab, QStringLiteral("cartao-dispositivos"));
        QVERIFY(cartao);
        // The position in this list stands for the order on screen: index 0 must be device 1 and
        // index 2 device 3, as in the answer.
        const auto linhas = cartao->findChildren<ItemDispositivo*>();
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas[0]->objectName(), QStringLiteral("dispositivo-1"));
        QCOMPARE(linhas[2]->objectName(), QStringLiteral("dispositivo-3"));
        QCOMPARE(textoDe(linhas[0], QStringLiteral("nome-dispositivo")), QStringLiteral("Catraca · Entrada"));
        QCOMPARE(textoDe(linhas[0], QStringLiteral("tipo-dispositivo")), QStringLiteral("Rótulo rfid · Portaria"));
        // Blank location: no separator.
        QCOMPARE(textoDe(linhas[2], QStringLiteral("tipo-dispositivo")), QStringLiteral("Rótulo balanca"));
        QCOMPARE(textoDe(linhas[0], QStringLiteral("token-dispositivo")), QStringLiteral("stv_1••••abcd"));
        QCOMPARE(em<Pill>(linhas[0], QStringLiteral("status-dispositivo"))->texto(), QStringLiteral("Online"));
        QCOMPARE(em<Pill>(linhas[1], QStringLiteral("status-dispositivo"))->texto(), QStringLiteral("Offline"));
        QCOMPARE(textoDe(linhas[1], QStringLiteral("sinal-dispositivo")), QStringLiteral("há 2 min"));
        for (auto* l : linhas) {
            QVERIFY(!l->accessibleName().isEmpty());
            // Searching for the prefix rather than the whole token also catches the masked form
            // that the row displays.
            QVERIFY(!l->accessibleName().contains(QStringLiteral("stv_")));
        }
        QVERIFY(!em(tab, QStringLiteral("sem-dispositivos")));

        // The second half reloads the same tab with an empty list, which checks that the
        // empty-list text replaces existing rows and not just a blank first load.
        dados_.dispositivos.clear();
        tab->recarregar();
        aguardarCarga(tab);
        QCOMPARE(textoDe(tab, QStringLiteral("sem-dispositivos")),
                 QStringLiteral("Nenhum dispositivo cadastrado ainda."));
        // The old rows are deleted later, once the loop is back.
        QTRY_VERIFY(tab->findChildren<ItemDispositivo*>().isEmpty());
    }

    // Who sees which actions and tools.
    void quemVeOQue_data() {
        QTest::addColumn<bool>("podeEditar");
        QTest::addColumn<QList<QByteArray>>("lista");
        QTest::addColumn<bool>("simulacao");
        QTest::addColumn<bool>("pesagem");
        QTest::newRow("admin, os dois tipos") << true << QList<QByteArray>{kCatraca, kBalanca} << true << true;
        QTest::newRow("admin, só balanças") << true << QList<QByteArray>{kBalanca, kBalanca2} << false << true;
        // The only row without a scale. Its two devices are of the types "rfid" and "biometria",
        // and both are offered by the simulation tool, while the weighing tool needs a device of
        // type "balanca".
        QTest::newRow("admin, só catracas") << true << QList<QByteArray>{kCatraca, kLeitor} << true << false;
        QTest::newRow("admin, nenhum") << true << QList<QByteArray>{} << false << false;
        // The devices are those of the first row, so the missing tools can only be due to the
        // missing edit right.
        QTest::newRow("gestor") << false << QList<QByteArray>{kCatraca, kBalanca} << false << false;
    }
    void quemVeOQue() {
        QFETCH(bool, podeEditar);
        QFETCH(QList<QByteArray>, lista);
        QFETCH(bool, simulacao);
        QFETCH(bool, pesagem);
        dados_.podeEditar = podeEditar;
        dados_.dispositivos = lista;
        auto* tab = abrir();
        auto* vista = tab->corpo()->conteudo();
        int botoesToken = 0;
        // Buttons are counted by name prefix because each name ends in its device's id. Two
        // devices give two buttons for someone who may edit, and none otherwise.
        for (auto* b : vista->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QStringLiteral("btn-novo-token-"))) ++botoesToken;
        QCOMPARE(botoesToken, podeEditar ? static_cast<int>(lista.size()) : 0);
        QCOMPARE(em(vista, QStringLiteral("btn-adicionar-dispositivo")) != nullptr, podeEditar);
        QCOMPARE(em(vista, QStringLiteral("nota-somente-admin")) != nullptr, !podeEditar);
        QCOMPARE(em<SimularLeitura>(vista, QStringLiteral("simular-leitura")) != nullptr, simulacao);
        QCOMPARE(em<TestarPesagem>(vista, QStringLiteral("testar-pesagem")) != nullptr, pesagem);
        // The firmware note and the waste card are expected in every row, with or without the edit
        // right and even with no devices.
        QVERIFY(em(vista, QStringLiteral("nota-firmware")));
        QVERIFY(em(vista, QStringLiteral("desperdicio-hoje")));
    }

    // The waste card: the date sentence, "Sem registro", two decimals.
    void desperdicio_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("lista");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("valores");
        const QString fim = QStringLiteral(
            ". Os valores enviados pelas balanças "
            "alimentam a análise de desperdício.");
        // Zero and null must stay distinct: 0 is a recorded weight and reads "0,00 kg", while null
        // means nothing was recorded. The third value covers rounding and Brazilian separators, as
        // 1234.567 becomes "1.234,57 kg".
        QTest::newRow("data ISO") << QByteArray("2025-03-07")
                                  << QByteArray(R"([{"tipo":"almoco","rotulo":"Almoço","kg":0},)"
                                                R"({"tipo":"jantar","rotulo":"Jantar","kg":null},)"
                                                R"({"tipo":"ceia","rotulo":"Ceia","kg":1234.567}])")
                                  << QStringLiteral("Totais em kg por refeição, em 07/03/2025") + fim
                                  << QStringList{"0,00 kg", "Sem registro", "1.234,57 kg"};
        // An empty date drops the whole ", em ..." part of the sentence instead of leaving it
        // dangling.
        QTest::newRow("sem data") << QByteArray() << QByteArray(R"([{"tipo":"cafe","rotulo":"Café","kg":2.5}])")
                                  << QStringLiteral("Totais em kg por refeição") + fim << QStringList{"2,50 kg"};
        // Text that is not an ISO date is shown unchanged. The empty list gives a card with its
        // sentence but no value labels.
        QTest::newRow("data em outro formato")
            << QByteArray("hoje") << QByteArray("[]") << QStringLiteral("Totais em kg por refeição, em hoje") + fim
            << QStringList{};
    }
    void desperdicio() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, lista);
        QFETCH(QString, texto);
        QFETCH(QStringList, valores);
        dados_.data = data;
        dados_.desperdicio = lista;
        auto* tab = abrir();
        auto* cartao = em(tab, QStringLiteral("desperdicio-hoje"));
        QCOMPARE(textoDe(cartao, QStringLiteral("texto-desperdicio")), texto);
        QStringList vistos;
        // Value labels share this prefix. The sentence label is named "texto-desperdicio" and so
        // is not picked up, and findChildren does not return the card itself. Values are compared
        // in the order found, so a change of order fails too.
        for (auto* l : cartao->findChildren<QLabel*>())
            if (l->objectName().startsWith(QStringLiteral("desperdicio-"))) vistos << l->text();
        QCOMPARE(vistos, valores);
    }

    // A 404 on the list route is shown as the text for an outdated server, not as the server's own
    // "Rota não encontrada.". The second half checks that the same tab recovers with a plain
    // reload once the route answers.
    void servidorAntigo() {
        statusLista_ = 404;
        respostaLista_ = R"({"mensagem":"Rota não encontrada."})";
        auto* tab = abrir();
        QCOMPARE(tab->corpo()->estado(), AsyncBodyBase::Estado::Falha);
        auto* erro = tab->corpo()->findChild<ErrorState*>();
        QVERIFY(erro);
        QCOMPARE(erro->mensagem(), textos::kServidorDesatualizado);
        statusLista_ = 200;
        // Needed along with the status: otherwise the error text would still be sent, now with
        // 200.
        respostaLista_.clear();
        tab->recarregar();
        aguardarCarga(tab);
        QCOMPARE(tab->corpo()->estado(), AsyncBodyBase::Estado::Dados);
    }

    // ------------------------------------------------------------ live reloads

    // Each change the poller reports reloads; when loads overlap the latest wins.
    void recargaPeloContadorDeMudancas() {
        auto* tab = abrir();
        QCOMPARE(cargas(), 1);
        aguardar(app_->aoVivo().consultarAgora());  // same signature: nothing changed
        // Leaves time for an unwanted reload to reach the server before the count is checked
        // again.
        QTest::qWait(50);
        QCOMPARE(cargas(), 1);

        // The two copies differ only in their device, id 7 in the slow answer and id 8 in the fast
        // one, so the id on screen tells which load won.
        Dados lenta = dados_, rapida = dados_;
        lenta.dispositivos = {dispositivo(7, "Resposta antiga", "rfid", false)};
        rapida.dispositivos = {dispositivo(8, "Resposta nova", "rfid", true)};
        proximas_ = {{400, lenta.json()}, {0, rapida.json()}};
        mudarNoServidor();
        // The second change waits until the first reload's request has arrived. That ties the 400
        // ms answer to the older load and the immediate one to the newer.
        QVERIFY(esperar([this] { return cargas() == 2; }));
        mudarNoServidor();
        QVERIFY(esperar([this] { return cargas() == 3; }));
        aguardarCarga(tab);
        // Longer than the 400 ms delay, so the outdated answer has had its chance to overwrite the
        // newer one.
        QTest::qWait(600);  // the slow answer arrives after the fast one
        QVERIFY(em(tab->corpo()->conteudo(), QStringLiteral("dispositivo-8")));
        QVERIFY(!em(tab->corpo()->conteudo(), QStringLiteral("dispositivo-7")));
        QCOMPARE(tab->corpo()->valor()->dispositivos.front().nome, QStringLiteral("Resposta nova"));

        // A discarded tab no longer listens.
        raiz_.reset();
        // The tab is gone from here on, so only the request count may be read. A listener that
        // outlived the tab would raise it to 4.
        mudarNoServidor();
        QTest::qWait(50);
        QCOMPARE(cargas(), 3);
    }

    // ------------------------------------------------------------ adding

    // Blank name: the notice and no request; the server's empty type list
    // gives the four defaults with "Cartão RFID" first; the sheet closes with
    // the device and the token dialog shows the token once.
    void adicionarDispositivo() {
        dados_.tipos = "[]";
        auto* tab = abrir();
        clicar(tab, QStringLiteral("btn-adicionar-dispositivo"));
        // A guarded pointer, because the sheet may be deleted as soon as it closes. The later
        // check accepts both outcomes, already gone or still closing.
        QPointer<Folha> folha = sobreposicao<Folha>();
        QVERIFY(folha);
        auto* form = folha->findChild<FormularioDispositivo*>();
        QVERIFY(form);
        auto* tipo = em<QComboBox>(form, QStringLiteral("dispositivo-tipo"));
        QCOMPARE(itens(tipo), (QStringList{"Cartão RFID", "Biometria", "RFID + biometria", "Balança de desperdício"}));
        QCOMPARE(tipo->currentText(), QStringLiteral("Cartão RFID"));
        QCOMPARE(form->tipo(), QStringLiteral("rfid"));

        auto* nome = em<QLineEdit>(form, QStringLiteral("dispositivo-nome"));
        QTest::keyClicks(nome, QStringLiteral("   "));
        clicar(form, QStringLiteral("btn-criar-dispositivo"));
        QCOMPARE(form->erro(), FormularioDispositivo::kSemNome);
        // An absent request can only be checked after giving a wrongly sent one time to arrive.
        QTest::qWait(50);
        QVERIFY(pedidos("/api/dispositivos/criar").isEmpty());

        nome->setText(QStringLiteral("  Balança nova "));
        em<QLineEdit>(form, QStringLiteral("dispositivo-local"))->setText(QStringLiteral(" Cozinha "));
        // Index 3 is "Balança de desperdício" in the default list. The form must report its value
        // "balanca", not the label shown.
        tipo->setCurrentIndex(3);
        QCOMPARE(form->tipo(), QStringLiteral("balanca"));
        // Return in the name field submits the form just as the button does.
        QTest::keyClick(nome, Qt::Key_Return);
        auto* dialogo = dialogoToken();
        QVERIFY(dialogo);
        QVERIFY(folha.isNull() || folha->fechando());
        const auto envio = pedidos("/api/dispositivos/criar");
        QCOMPARE(envio.size(), 1);
        // Both texts are typed with spaces around them and must arrive trimmed: "  Balança nova "
        // becomes "Balança nova". Comparing whole objects also rules out extra fields.
        QCOMPARE(corpoJson(envio[0]),
                 (QJsonObject{{"nome", "Balança nova"}, {"tipo", "balanca"}, {"localizacao", "Cozinha"}}));
        QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("titulo-dialogo"))->text(),
                 QStringLiteral("Catraca nova criado"));
        QCOMPARE(tokenMostrado(dialogo), kToken);
        QVERIFY(esperar([this] { return cargas() == 2; }));  // the list reloaded under the dialog
        clicar(dialogo, QStringLiteral("btn-ja-copiei"));
        QVERIFY(semSobreposicao());
    }

    // Cancel sends nothing; a refused creation keeps the sheet, the notice and
    // the typed values; an answer without a token still opens the dialog, empty.
    void adicionarCancelarFalharSemToken() {
        auto* tab = abrir();
        clicar(tab, QStringLiteral("btn-adicionar-dispositivo"));
        auto* form = sobreposicao<Folha>()->findChild<FormularioDispositivo*>();
        // Here the server does send types, and its two entries replace the four defaults.
        QCOMPARE(itens(em<QComboBox>(form, QStringLiteral("dispositivo-tipo"))),
                 (QStringList{"Cartão RFID", "Balança"}));
        em<QLineEdit>(form, QStringLiteral("dispositivo-nome"))->setText(QStringLiteral("X"));
        clicar(form, QStringLiteral("btn-cancelar-dispositivo"));
        QVERIFY(semSobreposicao());
        QTest::qWait(50);
        QVERIFY(pedidos("/api/dispositivos/criar").isEmpty());
        QVERIFY(!raiz_->findChild<DialogoToken*>());

        statusEscrita_ = 400;
        clicar(tab, QStringLiteral("btn-adicionar-dispositivo"));
        auto* folha = sobreposicao<Folha>();
        form = folha->findChild<FormularioDispositivo*>();
        em<QLineEdit>(form, QStringLiteral("dispositivo-nome"))->setText(QStringLiteral("Catraca B"));
        clicar(form, QStringLiteral("btn-criar-dispositivo"));
        // The busy flag drops when the answer has been handled, so the notice and the field can be
        // read after this.
        QVERIFY(esperar([form] { return !form->ocupado(); }));
        QCOMPARE(form->erro(), QStringLiteral("Recusado pelo servidor."));
        QVERIFY(!folha->fechando());
        QCOMPARE(em<QLineEdit>(form, QStringLiteral("dispositivo-nome"))->text(), QStringLiteral("Catraca B"));

        // The retry uses the sheet that was just refused, without typing anything again. The new
        // answer has no "token" key, and the dialog must still appear with an empty text field.
        statusEscrita_ = 200;
        criar_ = R"({"mensagem":"ok","dispositivo":{"id":5,"nome":"Catraca B"}})";
        clicar(form, QStringLiteral("btn-criar-dispositivo"));
        auto* dialogo = dialogoToken();
        QVERIFY(dialogo);
        QCOMPARE(tokenMostrado(dialogo), QString());
    }

    // While the creation runs the sheet cannot be dismissed: the answer's token
    // would be lost.
    void folhaOcupadaNaoFecha() {
        // The delay opens a window in which the sheet is busy, long enough for the attempts to
        // dismiss it below.
        atrasoEscrita_ = 400;
        auto* tab = abrir();
        clicar(tab, QStringLiteral("btn-adicionar-dispositivo"));
        auto* folha = sobreposicao<Folha>();
        auto* form = folha->findChild<FormularioDispositivo*>();
        em<QLineEdit>(form, QStringLiteral("dispositivo-nome"))->setText(QStringLiteral("Catraca C"));
        clicar(form, QStringLiteral("btn-criar-dispositivo"));
        // Checked with no wait in between: the form must be busy as soon as click() returns, or a
        // second submit could slip in.
        QVERIFY(form->ocupado());
        QVERIFY(!em<QAbstractButton>(form, QStringLiteral("btn-cancelar-dispositivo"))->isEnabled());
        // Escape and a click near the sheet's corner are the two ways to dismiss it besides the
        // disabled cancel button.
        QTest::keyClick(em(form, QStringLiteral("dispositivo-nome")), Qt::Key_Escape);
        QTest::mouseClick(folha, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!folha->fechando());
        // The same delayed answer now arrives and its token is shown, so the attempts did not cut
        // the running request short either.
        auto* dialogo = dialogoToken();
        QVERIFY(dialogo);
        QCOMPARE(tokenMostrado(dialogo), kToken);
    }

    // ------------------------------------------------------------ the token

    // The dialog ignores a click outside and Escape; "Copiar" puts the token on
    // the clipboard with the "do not keep" hint and keeps the dialog; nothing
    // logged or shown in a message carries the token.
    void dialogoDoToken() {
        // Created before the tab, so it covers everything from the first load to the last check.
        CapturaLog log;
        auto* tab = abrir();
        // The button does not ask for a token directly. It opens a question first, and the request
        // goes out only after confirmation.
        clicar(tab, QStringLiteral("btn-novo-token-1"));
        auto* pergunta = sobreposicao<DialogoConfirmacao>();
        QVERIFY(pergunta);
        QCOMPARE(pergunta->findChild<QLabel*>(QStringLiteral("titulo-dialogo"))->text(),
                 QStringLiteral("Gerar outro token para Catraca · Entrada?"));
        clicar(pergunta, QStringLiteral("btn-confirmar-dialogo"));
        auto* dialogo = dialogoToken();
        QVERIFY(dialogo);
        QCOMPARE(corpoJson(pedidos("/api/dispositivos/token").value(0)), (QJsonObject{{"id", 1}}));
        QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("titulo-dialogo"))->text(),
                 QStringLiteral("Novo token de Catraca · Entrada"));
        QCOMPARE(tokenMostrado(dialogo), kToken);
        // A screen reader meets a dialog named by its title, like every dialog.
        QAccessibleInterface* painel = QAccessible::queryAccessibleInterface(dialogo->painel());
        QVERIFY(painel);
        QCOMPARE(painel->role(), QAccessible::Dialog);
        QCOMPARE(painel->text(QAccessible::Name), QStringLiteral("Novo token de Catraca · Entrada"));

        QTest::mouseClick(dialogo, Qt::LeftButton, {}, QPoint(3, 3));
        // The key goes to the focused widget, where a real key press would land, and to the dialog
        // itself when nothing inside has focus.
        QTest::keyClick(dialogo->focusWidget() ? dialogo->focusWidget() : dialogo, Qt::Key_Escape);
        QTest::qWait(50);
        QVERIFY(!dialogo->fechando());

        // Emptied first, so that a token left by an earlier step cannot make the check pass.
        QGuiApplication::clipboard()->clear();
        clicar(dialogo, QStringLiteral("btn-copiar-token"));
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QCOMPARE(mime->text(), kToken);
        // The hint is the platform's own: Windows' clipboard formats, elsewhere KDE's.
#ifdef Q_OS_WIN
        const QString dica = QString::fromLatin1(formatosSegredo::kExcluirDoMonitor);
        QCOMPARE(mime->data(QString::fromLatin1(formatosSegredo::kPermitirHistorico)), QByteArray(4, '\0'));
#else
        const QString dica = QString::fromLatin1(formatosSegredo::kDicaGerenciadorSenhas);
        QCOMPARE(mime->data(dica), QByteArray("secret"));
#endif
        QVERIFY(mime->hasFormat(dica));
        QCOMPARE(mensagemBarra(), QStringLiteral("Token copiado."));
        QVERIFY(!dialogo->fechando());

        // A copy made from the text itself carries the same hint.
        QGuiApplication::clipboard()->clear();
        auto* texto = dialogo->findChild<QTextEdit*>(QStringLiteral("token-revelado"));
        texto->selectAll();
        texto->copy();
        // The data has to be fetched again, because the pointer obtained earlier belongs to
        // clipboard contents that have since been replaced.
        mime = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(mime->text(), kToken);
        QVERIFY(mime->hasFormat(dica));

        clicar(dialogo, QStringLiteral("btn-ja-copiei"));
        QVERIFY(semSobreposicao());
        // A new token changes what the list shows, so the tab loads a second time after it.
        QVERIFY(esperar([this] { return cargas() == 2; }));
        for (const QString& linha : log.linhas) QVERIFY2(!linha.contains(kToken), qPrintable(linha));
        // Names and descriptions are what assistive tools read aloud, so the whole token must not
        // be in them. Every widget still under the root is checked, not just the rows.
        for (auto* w : raiz_->findChildren<QWidget*>()) {
            QVERIFY(!w->accessibleName().contains(kToken));
            QVERIFY(!w->accessibleDescription().contains(kToken));
        }
    }

    // Not confirming sends nothing; a refused new token shows the server's text
    // in the message bar and no dialog.
    void novoTokenCanceladoOuRecusado() {
        auto* tab = abrir();
        clicar(tab, QStringLiteral("btn-novo-token-3"));
        clicar(sobreposicao<DialogoConfirmacao>(), QStringLiteral("btn-cancelar-dialogo"));
        QVERIFY(semSobreposicao());
        QTest::qWait(50);
        QVERIFY(pedidos("/api/dispositivos/token").isEmpty());

        statusEscrita_ = 403;
        clicar(tab, QStringLiteral("btn-novo-token-3"));
        clicar(sobreposicao<DialogoConfirmacao>(), QStringLiteral("btn-confirmar-dialogo"));
        QVERIFY(esperar([this] { return mensagemBarra() == QStringLiteral("Recusado pelo servidor."); }));
        // The cancelled attempt sent nothing, so the refused one is the first request in the log.
        QCOMPARE(corpoJson(pedidos("/api/dispositivos/token").value(0)), (QJsonObject{{"id", 3}}));
        QVERIFY(!raiz_->findChild<DialogoToken*>());
        // A refusal leaves the list as it is, without a reload.
        QCOMPARE(cargas(), 1);
    }

    // Checks the copy helper on its own, with no tab open: the text must arrive on the clipboard
    // together with the platform's hint.
    void copiarSegredoMarcaAAreaDeTransferencia() {
        copiarSegredo(QStringLiteral("s3gr3do"));
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QCOMPARE(mime->text(), QStringLiteral("s3gr3do"));
#ifdef Q_OS_WIN
        QVERIFY(mime->hasFormat(QString::fromLatin1(formatosSegredo::kExcluirDoMonitor)));
        QCOMPARE(mime->data(QString::fromLatin1(formatosSegredo::kPermitirHistorico)), QByteArray(4, '\0'));
#else
        QCOMPARE(mime->data(QString::fromLatin1(formatosSegredo::kDicaGerenciadorSenhas)), QByteArray("secret"));
#endif
        // What Windows gets, checked wherever the tests run.
        std::unique_ptr<QMimeData> dados(mimeDeSegredo(QStringLiteral("x")));
        QVERIFY(dados->hasText());
    }

    // ------------------------------------------------------------ card-read
    // simulation

    // The UID is normalised as typed and sent so; the authorised exit shows
    // card, holder and "saída"; a refusal shows no direction; separators only
    // give the notice without a request and keep the result shown before.
    void simularLeitura() {
        auto* tab = abrir();
        auto* sim = tab->simulacao();
        QVERIFY(sim);
        auto* catraca = em<QComboBox>(sim, QStringLiteral("simular-catraca"));
        // Of the three default devices the scale is left out, and the first remaining one is
        // selected, which gives id 1.
        QCOMPARE(itens(catraca), (QStringList{"Catraca · Entrada", "Leitor digital"}));
        QCOMPARE(sim->catracaId(), 1);
        catraca->setCurrentIndex(1);
        auto* uid = em<QLineEdit>(sim, QStringLiteral("simular-uid"));
        // Typed key by key, so the field's own clean-up runs: colons fall away and letters become
        // capitals, turning "04:a3:1b:22" into "04A31B22".
        QTest::keyClicks(uid, QStringLiteral("04:a3:1b:22"));
        QCOMPARE(uid->text(), QStringLiteral("04A31B22"));
        QTest::keyClick(uid, Qt::Key_Return);
        // Waits for the result as well as the busy flag, so the box below is not looked up before
        // the answer has been handled.
        QVERIFY(esperar([sim] { return !sim->ocupado() && sim->resultado(); }));
        QCOMPARE(corpoJson(pedidos("/api/dispositivos/simular").value(0)),
                 (QJsonObject{{"id", 2}, {"uid", "04A31B22"}}));
        auto* caixa = em(sim, QStringLiteral("resultado-simulacao"));
        QVERIFY(caixa);
        QCOMPARE(textoDe(caixa, QStringLiteral("mensagem-resultado")), QStringLiteral("Saída liberada"));
        QCOMPARE(textoDe(caixa, QStringLiteral("detalhe-resultado")),
                 QStringLiteral("Cartão 04A31B22 · Ana Souza · saída"));
        QCOMPARE(uid->text(), QStringLiteral("04A31B22"));

        // Nothing is left of this text once separators are removed, so it counts as an empty UID.
        // The request count stays at 1 and the earlier result remains visible.
        uid->setText(QStringLiteral(" :: "));
        clicar(sim, QStringLiteral("btn-simular"));
        QCOMPARE(sim->erro(), SimularLeitura::kSemUid);
        QVERIFY(em(sim, QStringLiteral("resultado-simulacao")));
        QCOMPARE(pedidos("/api/dispositivos/simular").size(), 1);

        // The answer does contain a direction, "entrada", yet a refusal must not show it. The
        // inner object has no "mensagem", so the headline has to come from the outer one.
        simular_ =
            R"({"mensagem":"Cartão bloqueado","uid":"FF01","resultado":{"autorizado":false,"direcao":"entrada","nome":"Bruno"}})";
        uid->setText(QStringLiteral("ff01"));
        clicar(sim, QStringLiteral("btn-simular"));
        QVERIFY(esperar([sim] { return !sim->ocupado() && sim->resultado(); }));
        QCOMPARE(sim->erro(), QString());
        caixa = em(sim, QStringLiteral("resultado-simulacao"));
        QCOMPARE(textoDe(caixa, QStringLiteral("mensagem-resultado")), QStringLiteral("Cartão bloqueado"));
        QCOMPARE(textoDe(caixa, QStringLiteral("detalhe-resultado")), QStringLiteral("Cartão FF01 · Bruno"));

        statusEscrita_ = 400;
        // A refusal by the server clears the result shown before, unlike the empty-UID notice
        // above, which keeps it.
        clicar(sim, QStringLiteral("btn-simular"));
        QVERIFY(esperar([sim] { return !sim->ocupado(); }));
        QCOMPARE(sim->erro(), QStringLiteral("Recusado pelo servidor."));
        QVERIFY(!sim->resultado());
    }

    // A reload hands the tools new lists and keeps their state; a chosen
    // device that left the list gives way to the first one.
    void ferramentasSobrevivemARecarga() {
        auto* tab = abrir();
        // Guarded pointers serve two purposes here: comparing them after a reload shows that the
        // tool is the same object, and they turn null once it is deleted.
        QPointer<SimularLeitura> sim = tab->simulacao();
        QPointer<TestarPesagem> pes = tab->pesagem();
        em<QComboBox>(sim, QStringLiteral("simular-catraca"))->setCurrentIndex(1);
        em<QLineEdit>(sim, QStringLiteral("simular-uid"))->setText(QStringLiteral("ABCD"));
        clicar(sim, QStringLiteral("btn-simular"));
        QVERIFY(esperar([sim] { return !sim->ocupado(); }));
        em<QComboBox>(pes, QStringLiteral("pesagem-refeicao"))->setCurrentIndex(1);
        em<QLineEdit>(pes, QStringLiteral("pesagem-kg"))->setText(QStringLiteral("3,5"));

        // "Leitor digital" moves from index 1 to index 0 in the new list. The selection must
        // follow the id, so the tool still reports device 2; keeping the index would switch to
        // device 1.
        dados_.dispositivos = {kLeitor, kCatraca, kBalanca, kBalanca2};
        mudarNoServidor();
        QVERIFY(esperar([this] { return cargas() == 2; }));
        aguardarCarga(tab);
        QCOMPARE(tab->simulacao(), sim.data());
        QCOMPARE(tab->pesagem(), pes.data());
        QVERIFY(sim->isVisible());
        QCOMPARE(sim->catracaId(), 2);
        QCOMPARE(em<QComboBox>(sim, QStringLiteral("simular-catraca"))->currentText(),
                 QStringLiteral("Leitor digital"));
        QCOMPARE(em<QLineEdit>(sim, QStringLiteral("simular-uid"))->text(), QStringLiteral("ABCD"));
        QVERIFY(sim->resultado());
        QCOMPARE(pes->refeicao(), QStringLiteral("jantar"));
        QCOMPARE(em<QLineEdit>(pes, QStringLiteral("pesagem-kg"))->text(), QStringLiteral("3,5"));

        // A failed reload in between keeps them too.
        statusLista_ = 500;
        tab->recarregar();
        aguardarCarga(tab);
        QCOMPARE(tab->corpo()->estado(), AsyncBodyBase::Estado::Falha);
        statusLista_ = 200;
        // Both chosen devices, 2 and 3, are missing from this list. Each tool falls back to the
        // first device it can use, 1 for the simulation and 4 for the weighing.
        dados_.dispositivos = {kCatraca, kBalanca2};
        tab->recarregar();
        aguardarCarga(tab);
        QCOMPARE(tab->simulacao(), sim.data());
        QCOMPARE(em<QLineEdit>(sim, QStringLiteral("simular-uid"))->text(), QStringLiteral("ABCD"));
        QCOMPARE(sim->catracaId(), 1);  // "Leitor digital" is gone
        QCOMPARE(pes->balancaId(), 4);
        QCOMPARE(em<QComboBox>(sim, QStringLiteral("simular-catraca"))->currentText(),
                 QStringLiteral("Catraca · Entrada"));

        // No turnstile any more: the tool goes.
        dados_.dispositivos = {kBalanca2};
        tab->recarregar();
        aguardarCarga(tab);
        QVERIFY(!tab->simulacao());
        // The tab gives up its pointer at once, but the widget itself may be deleted later by the
        // event loop, so its end is waited for.
        QVERIFY(esperar([sim] { return sim.isNull(); }));
    }

    // ------------------------------------------------------------ weighing

    // Brazilian writing: "." groups thousands once there is a comma; 0 and
    // 100000 are accepted; only digits, "." and "," can be typed.
    void pesoDigitado_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("enviado");  // < 0: refused
        QTest::newRow("2,50") << "2,50"
                              << "2,50" << 2.5;
        // With a comma present the dot only groups thousands, so this is 1234.5.
        QTest::newRow("1.234,5") << "1.234,5"
                                 << "1.234,5" << 1234.5;
        QTest::newRow("2.5") << "2.5"
                             << "2.5" << 2.5;
        // Without a comma the same dot is a decimal point, so "1.234" means a little over one
        // kilo. The next row shows the same for "100.000", which is 100 and not 100000.
        QTest::newRow("1.234 sem vírgula") << "1.234"
                                           << "1.234" << 1.234;
        QTest::newRow("100.000 sem vírgula") << "100.000"
                                             << "100.000" << 100.0;
        QTest::newRow("100000") << "100000"
                                << "100000" << 100000.0;
        // Just above the accepted maximum. Together with the rows around it this shows that the
        // limit includes 100000 itself, written with or without grouping.
        QTest::newRow("100000,01") << "100000,01"
                                   << "100000,01" << -1.0;
        QTest::newRow("100.000,00") << "100.000,00"
                                    << "100.000,00" << 100000.0;
        QTest::newRow("0") << "0"
                           << "0" << 0.0;
        QTest::newRow("vazio") << ""
                               << "" << -1.0;
        QTest::newRow("1,2,3") << "1,2,3"
                               << "1,2,3" << -1.0;
        // The letters and the space are dropped while typing and the remaining characters close
        // up, leaving "2,50".
        QTest::newRow("letras caem") << "2a,5 kg0"
                                     << "2,50" << 2.5;
        // The minus sign cannot be typed, so "-3" ends up as 3 and is sent rather than refused.
        QTest::newRow("sinal cai") << "-3"
                                   << "3" << 3.0;
        // Dots pass the typing filter but do not make a number, so the refusal comes from parsing
        // on submit.
        QTest::newRow("só pontos") << "..."
                                   << "..." << -1.0;
        QTest::newRow(",5") << ",5"
                            << ",5" << 0.5;
    }
    void pesoDigitado() {
        QFETCH(QString, digitado);
        QFETCH(QString, campo);
        QFETCH(double, enviado);
        auto* tab = abrir();
        auto* pes = tab->pesagem();
        auto* peso = em<QLineEdit>(pes, QStringLiteral("pesagem-kg"));
        // Sent as key presses, so the filter sees each character as it would from a user. The
        // field is compared before submitting, which keeps filter failures apart from parsing
        // failures.
        QTest::keyClicks(peso, digitado);
        QCOMPARE(peso->text(), campo);
        clicar(pes, QStringLiteral("btn-registrar-pesagem"));
        QVERIFY(esperar([pes] { return !pes->ocupado(); }));
        const auto envio = pedidos("/api/dispositivos/pesagem");
        // A negative number can mark refusal because no accepted weight is below zero. Zero itself
        // is accepted, so the test must be "less than", not "not positive".
        if (enviado < 0) {
            QCOMPARE(pes->erro(), TestarPesagem::kPesoInvalido);
            QVERIFY(envio.isEmpty());
            QCOMPARE(peso->text(), campo);
            return;
        }
        QCOMPARE(envio.size(), 1);
        const QJsonObject corpo = corpoJson(envio[0]);
        QCOMPARE(corpo.value(QStringLiteral("desperdicio_kg")).toDouble(), enviado);
        // The default data holds a single scale, id 3, and lists "almoco" first, so these are the
        // tool's initial selections.
        QCOMPARE(corpo.value(QStringLiteral("id")).toInt(), 3);
        QCOMPARE(corpo.value(QStringLiteral("tipo")).toString(), QStringLiteral("almoco"));
    }

    // A success clears the field, shows the server's text and reloads the tab;
    // a failure keeps the text and does not reload.
    void registrarPesagem() {
        // An empty meal list makes the tool offer its four defaults, in the same way as the device
        // types do in the creation form.
        dados_.refeicoes = "[]";
        dados_.dispositivos = {kBalanca, kBalanca2};
        auto* tab = abrir();
        auto* pes = tab->pesagem();
        auto* refeicao = em<QComboBox>(pes, QStringLiteral("pesagem-refeicao"));
        QCOMPARE(itens(refeicao), (QStringList{"Café da manhã", "Almoço", "Jantar", "Ceia"}));
        QCOMPARE(refeicao->currentText(), QStringLiteral("Café da manhã"));
        em<QComboBox>(pes, QStringLiteral("pesagem-balanca"))->setCurrentIndex(1);
        auto* peso = em<QLineEdit>(pes, QStringLiteral("pesagem-kg"));

        // The failure comes first so that the retry can show that the text was kept: it is
        // submitted again without being retyped.
        statusEscrita_ = 400;
        peso->setText(QStringLiteral("4,2"));
        QTest::keyClick(peso, Qt::Key_Return);
        QVERIFY(esperar([pes] { return !pes->ocupado(); }));
        QCOMPARE(pes->erro(), QStringLiteral("Recusado pelo servidor."));
        QCOMPARE(peso->text(), QStringLiteral("4,2"));
        QTest::qWait(50);
        QCOMPARE(cargas(), 1);

        statusEscrita_ = 200;
        clicar(pes, QStringLiteral("btn-registrar-pesagem"));
        QVERIFY(esperar([pes] { return !pes->ocupado(); }));
        // Position 1 is the retry, since the refused attempt is at position 0. The comma in "4,2"
        // has become a JSON number, and the second scale gives id 4.
        QCOMPARE(corpoJson(pedidos("/api/dispositivos/pesagem").value(1)),
                 (QJsonObject{{"id", 4}, {"tipo", "cafe"}, {"desperdicio_kg", 4.2}}));
        QCOMPARE(pes->sucesso(), QStringLiteral("Desperdício registrado."));
        QCOMPARE(pes->erro(), QString());
        QCOMPARE(peso->text(), QString());
        QVERIFY(esperar([this] { return cargas() == 2; }));
        aguardarCarga(tab);
        // The reload triggered by the success must not replace the tool, or the confirmation would
        // vanish as soon as it appeared.
        QCOMPARE(tab->pesagem(), pes);
        QCOMPARE(pes->sucesso(), QStringLiteral("Desperdício registrado."));
    }

    // ------------------------------------------------------------ keyboard and
    // names

    // Every control has a name; Tab reaches the token dialog's buttons and
    // stays inside it; Space on "Já copiei" closes it.
    void nomesETeclado() {
        auto* tab = abrir();
        for (auto* w : tab->findChildren<QWidget*>()) {
            // Only buttons, line edits and combo boxes are checked; labels and containers are
            // skipped.
            if (!(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
                continue;
            // Visibility is judged relative to the tab, so controls hidden within it are left out.
            if (!w->isVisibleTo(tab)) continue;
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        raiz_->activateWindow();
        // Keyboard focus exists only in an active window; without this wait focusWidget() could
        // return null.
        QVERIFY(QTest::qWaitForWindowActive(raiz_.get()));
        // Opens the dialog directly, with no server request. The task is held in a local while the
        // dialog is up and is awaited at the end, once the dialog has been closed.
        auto tarefa = mostrarToken(tab, QStringLiteral("Título"), QStringLiteral("abc"));
        auto* dialogo = dialogoToken();
        QVERIFY(dialogo);
        QSet<QString> alcancados;
        // Focus is checked before each of the six key presses, so a Tab that leaves the dialog is
        // caught on the next round. The names gathered on the way show which controls were
        // reached.
        for (int k = 0; k < 6; ++k) {
            QWidget* foco = QApplication::focusWidget();
            QVERIFY(foco && dialogo->isAncestorOf(foco));
            alcancados << foco->objectName();
            QTest::keyClick(foco, Qt::Key_Tab);
        }
        QVERIFY(alcancados.contains(QStringLiteral("btn-ja-copiei")));
        QVERIFY(alcancados.contains(QStringLiteral("btn-copiar-token")));
        auto* pronto = em<QAbstractButton>(dialogo, QStringLiteral("btn-ja-copiei"));
        pronto->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pronto, Qt::Key_Space);
        // The task must complete once the dialog is closed, so this wait also shows that Space on
        // the button really ended it.
        aguardar(std::move(tarefa));
    }
};

// Supplies main with an application object for the widgets. Because the class with Q_OBJECT is
// defined in a source file, its generated meta-object code has to be included at the end of that
// same file.
QTEST_MAIN(TstIntegracoesTab)
#include "tst_integracoes_tab.moc"
