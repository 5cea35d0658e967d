/*
 * Drives the assistant screen against a fake HTTP server: the tests open it, feed it canned JSON
 * and check the bubbles, the chips, the layout and the requests sent. The GET answer is read from
 * info_ and the POST answer from resposta_ when a request arrives, so a test changes them before
 * the step they should affect. init() rebuilds the server, the signed-in controller and the
 * default answers for each run, and cleanup() drops them in reverse. Replies come through the
 * event loop, hence the waits before the checks.
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/assistente/assistente_screen.h"
#include "sessao_teste.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/error_state.h"
#include "widgets/loading_state.h"
#include "widgets/estilo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

using namespace portiva;
using namespace portiva::testes;

namespace {

// The first event has no date and the second has one, so both chip texts are covered. 87.25 is
// exact in binary, a true tie for one decimal, and inicio() expects it rounded up to 87,3.
const QByteArray kInfo =
    R"({"boasVindas":"Olá!","precisao":{"precisao":87.25,"dias":12},"perguntasRapidas":["Quantas pessoas amanhã?"],)"
    R"("eventos":[{"tipo":"aviso","titulo":"Feriado"},{"tipo":"info","titulo":"Visita","data":"20/05"}]})";

}  // namespace

class TstAssistenteScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    // Connected to the address of srv_, so it has to be dropped before the server.
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // The handler reads this at request time; a new value takes effect with the next GET, without
    // installing the handler again.
    QByteArray info_ = kInfo;
    // Handed out by copy for each POST, delay included, so an atrasoMs set by a test stays in
    // force until the whole value is replaced.
    RespostaFalsa resposta_ = RespostaFalsa::json(200, R"({"resposta":"Cerca de 400.","hora":"14:30"})");

    // Waits for either outcome, data or error view. The result of the wait is dropped, so the
    // caller has to check which of the two it got.
    AssistenteScreen* abrir() {
        auto* t = abrirTela<AssistenteScreen>(raiz_, *app_, QSize(1000, 800));
        esperar([t] { return t->info().has_value() || t->findChild<ErrorState*>(); });
        return t;
    }
    // The same path serves the GET that loads the screen and the POST that asks, so the method
    // decides what counts as a question.
    QList<RequisicaoCrua> perguntas() const {
        QList<RequisicaoCrua> r;
        for (const auto& q : srv_->requisicoesPara("/api/assistente"))
            if (q.metodo() == "POST") r << q;
        return r;
    }
    // The label must exist: the pointer found is used without a check.
    static QString texto(QWidget* w, const char* nome) { return w->findChild<QLabel*>(QLatin1String(nome))->text(); }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        srv_ = std::make_unique<FakeServer>();
        // The login answer must be in place before controladorConectado() signs in on the next
        // line.
        srv_->responderJson("POST", "/api/login", 200, kLoginAna);
        app_ = controladorConectado(srv_->baseUrl());
        // Tests change both answers and QTest reuses the one object, so the defaults are put back
        // before each run.
        info_ = kInfo;
        resposta_ = RespostaFalsa::json(200, R"({"resposta":"Cerca de 400.","hora":"14:30"})");
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            if (r.caminho() != "/api/assistente") return RespostaFalsa::json(404, "{}");
            return r.metodo() == "GET" ? RespostaFalsa::json(200, info_) : resposta_;
        };
        srv_->limpar();
    }
    // Users go before what they use: the screen holds the controller, and the controller talks to
    // the server.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // The strip: accuracy with one decimal, the days, the chips in order.
    void inicio() {
        auto* t = abrir();
        QCOMPARE(t->mensagens().size(), size_t(1));
        QCOMPARE(t->mensagens()[0].texto, QStringLiteral("Olá!"));
        QCOMPARE(texto(t, "valor-precisao"), QStringLiteral("87,3%"));
        // The 12 comes from "dias"; the 30 is not in the answer, so it is the screen's own
        // wording.
        QCOMPARE(texto(t, "nota-precisao"), QStringLiteral("Baseado nos últimos 30 dias (12 dias avaliados)"));
        // The single quick question takes chip-0, so the events start at chip-1. This one has no
        // "data", and its text stops after the prefix, trailing space included.
        QCOMPARE(t->findChild<QAbstractButton*>(QStringLiteral("chip-1"))->text(), QStringLiteral("Previsão para "));
        QCOMPARE(t->findChild<QAbstractButton*>(QStringLiteral("chip-2"))->text(),
                 QStringLiteral("Previsão para 20/05"));
        QCOMPARE(t->campo()->maxLength(), 300);
        // Drawn above the question field, the chips come before it in the Tab order.
        QWidget* w = t->findChild<QWidget*>(QStringLiteral("chip-2"));
        // Steps at least once, then passes over widgets that Tab does not stop at, such as plain
        // containers.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        QCOMPARE(w, t->campo());

        info_ = R"({"boasVindas":"Oi"})";
        // Destroys the first screen, so t dangles until abrir() assigns it again.
        raiz_.reset();
        t = abrir();
        QCOMPARE(texto(t, "valor-precisao"), QStringLiteral("—"));
        QCOMPARE(texto(t, "nota-precisao"),
                 QStringLiteral("Dados insuficientes: são necessários ao menos 5 dias com movimento."));
    }

    // A failed start shows the error; the retry loads and welcomes once.
    void inicioFalhaETentaDeNovo() {
        // A number where an object is expected: the reply has status 200 but cannot be decoded,
        // which must count as a failed load.
        info_ = R"({"precisao":5})";
        auto* t = abrir();
        QVERIFY(t->findChild<ErrorState*>());
        QVERIFY(!t->info());
        info_ = kInfo;
        t->carregarInfo();
        QVERIFY(esperar([t] { return t->info().has_value(); }));
        // A second successful load must not add another welcome; the pause gives its reply time to
        // arrive before the count.
        t->carregarInfo();
        QTest::qWait(100);
        QCOMPARE(t->mensagens().size(), size_t(1));
    }

    // Narrow, the chip row shows no scroll bar; the wheel moves it sideways.
    void chipsRolamSemBarra() {
        auto* t = abrir();
        raiz_->resize(360, 800);
        auto* rol = t->findChild<QScrollArea*>(QStringLiteral("chips"));
        QScrollBar* barra = rol->horizontalScrollBar();
        // The range is updated by the layout after the resize, so it has to be waited for; above
        // zero means the chips overflow.
        QVERIFY(esperar([barra] { return barra->maximum() > 0; }));
        QVERIFY(!barra->isVisible());
        // A real wheel over a chip reaches the row's viewport (a sent one is not passed on).
        QWidget* vp = rol->viewport();
        const QPoint meio = vp->rect().center();
        // One notch of a vertical wheel, with no sideways part: a change in the horizontal value
        // can come only from the row translating it.
        QWheelEvent roda(meio, vp->mapToGlobal(meio), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &roda);
        QVERIFY(barra->value() > 0);
    }

    // "Tentar novamente" on a slow server: the loading view shows until the answer.
    void tentarDeNovoMostraCarregando() {
        info_ = R"({"precisao":5})";
        auto* t = abrir();
        auto* erro = t->findChild<ErrorState*>();
        QVERIFY(erro);
        info_ = kInfo;
        // The delay of 400 ms keeps the retry in flight long enough to look at the loading view.
        srv_->manipulador = [this](const RequisicaoCrua&) {
            RespostaFalsa r = RespostaFalsa::json(200, info_);
            r.atrasoMs = 400;
            return r;
        };
        QTest::mouseClick(erro->findChild<QAbstractButton*>(QStringLiteral("btn-tentar-novamente")), Qt::LeftButton);
        auto* carregando = t->findChild<LoadingState*>();
        QVERIFY(carregando && carregando->isVisible());
        QVERIFY(esperar([t] { return t->info().has_value(); }));
        // The same pointer is used after the load, so the view has to be hidden here, not deleted.
        QVERIFY(!carregando->isVisible());
    }

    // Blank does nothing; one question in flight; the answer's time or now.
    void enviar() {
        auto* t = abrir();
        aguardar(t->enviar(QStringLiteral("   ")));
        QCOMPARE(perguntas().size(), 0);

        resposta_.atrasoMs = 300;
        // The task runs up to its first suspension inside the call, so the busy state can be
        // checked on the next line.
        auto envio = t->enviar(QStringLiteral("  Quantos amanhã? "));
        QVERIFY(t->enviando());
        QVERIFY(t->campo()->isReadOnly());
        QTest::mouseClick(t->findChild<QAbstractButton*>(QStringLiteral("chip-0")), Qt::LeftButton);  // ignored
        aguardar(std::move(envio));
        QCOMPARE(perguntas().size(), 1);
        QCOMPARE(perguntas()[0].corpo, QByteArray(R"({"mensagem":"Quantos amanhã?"})"));
        // The welcome, the question and the answer.
        QCOMPARE(t->mensagens().size(), size_t(3));
        QCOMPARE(t->mensagens()[1].texto, QStringLiteral("Quantos amanhã?"));
        QVERIFY(t->mensagens()[1].doUsuario);
        QCOMPARE(t->mensagens()[2].hora, QStringLiteral("14:30"));
        QVERIFY(!t->enviando());

        // A null answer is accepted and gives an empty bubble, unlike the number further down,
        // which is a decoding error.
        resposta_ = RespostaFalsa::json(200, R"({"resposta":null})");
        aguardar(t->enviar(QStringLiteral("e depois?")));
        QCOMPARE(t->mensagens().back().texto, QString());
        QCOMPARE(t->mensagens().back().hora.size(), 5);  // hh:mm, now

        resposta_ = RespostaFalsa::json(500, R"({"mensagem":"Assistente indisponível."})");
        aguardar(t->enviar(QStringLiteral("oi")));
        QCOMPARE(t->mensagens().back().texto, QStringLiteral("Assistente indisponível."));
        QVERIFY(t->mensagens().back().erro);

        // A wrong type: no bubble, nothing shown, ready again.
        const size_t antes = t->mensagens().size();
        resposta_ = RespostaFalsa::json(200, R"({"resposta":5})");
        aguardar(t->enviar(QStringLiteral("oi")));
        QCOMPARE(t->mensagens().size(), antes + 1);  // only the question
        QVERIFY(!t->enviando());
        QVERIFY(!t->campo()->isReadOnly());
    }

    // Bubbles are limited to 82 % of the message list (not of the window) and
    // stay inside it, the user's on the right, at the default width and wider;
    // an answer without text still has a bubble of the usual height.
    void larguraDasBolhas_data() {
        QTest::addColumn<int>("largura");
        QTest::newRow("1280") << 1280;
        QTest::newRow("1600") << 1600;
    }
    void larguraDasBolhas() {
        QFETCH(int, largura);
        auto* t = abrirTela<AssistenteScreen>(raiz_, *app_, QSize(largura, 720));
        QVERIFY(esperar([t] { return t->info().has_value(); }));
        const QString longo = QStringLiteral("uma frase bem comprida ").repeated(30);
        t->adicionar({longo, true, QStringLiteral("10:00"), false});
        t->adicionar({longo, false, QStringLiteral("10:01"), false});
        t->adicionar({QString(), false, QStringLiteral("10:02"), false});
        // The limit follows the list width after layout and is truncated: 82 % of 1001 is 820.82,
        // so 820.
        QVERIFY(esperar([t] { return t->larguraMaxBolha() == int(t->larguraLista() * AssistenteScreen::kFracaoBolha); }));
        QWidget* viewport = t->rolagem()->viewport();
        QList<QWidget*> bolhas;
        // Direct children come in creation order: 0 is the welcome, 1 the user's, 2 the long
        // answer, 3 the empty one.
        for (auto* w : t->rolagem()->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(QLatin1String("bolha-"))) bolhas << w;
        QCOMPARE(bolhas.size(), 4);  // the welcome too
        QVERIFY(esperar([&] { return bolhas[1]->isVisible() && bolhas[1]->x() > 0; }));
        for (QWidget* b : bolhas) {
            QVERIFY2(b->width() <= t->larguraMaxBolha(), qPrintable(b->objectName()));
            const QRect noViewport(b->mapTo(viewport, QPoint(0, 0)), b->size());
            // Height is flattened to one row at y 0, so only the sideways extent counts; long
            // bubbles may be scrolled out vertically.
            QVERIFY2(viewport->rect().contains(QRect(noViewport.x(), 0, noViewport.width(), 1)),
                     qPrintable(QStringLiteral("%1 at %2").arg(b->objectName()).arg(noViewport.x())));
        }
        QVERIFY(bolhas[1]->geometry().right() > viewport->width() * 0.6);  // the user's, on the right
        const QFontMetrics fm(AppText::fonte(14.5));
        QVERIFY(bolhas[3]->height() >= fm.height() + 20);
    }

    // Enter in the field sends it; the 301st character cannot be typed.
    void campoEEnter() {
        auto* t = abrir();
        t->campo()->setFocus();
        QTest::keyClicks(t->campo(), QString(301, QLatin1Char('a')));
        QCOMPARE(t->campo()->text().size(), 300);
        QTest::keyClick(t->campo(), Qt::Key_Return);
        // Waiting for the request first makes sure that "not sending" on the next line means
        // finished, not yet to start.
        QVERIFY(esperar([this] { return perguntas().size() == 1; }));
        QVERIFY(esperar([t] { return !t->enviando(); }));
        QCOMPARE(t->campo()->text(), QString());
    }
};

QTEST_MAIN(TstAssistenteScreen)
#include "tst_assistente_screen.moc"
