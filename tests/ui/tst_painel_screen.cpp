/*
 * Runs PainelScreen against a local fake HTTP server and checks what the user would see: texts,
 * colours, sections, the bell's count and the requests sent. The loading tests first set the
 * answer for the dashboard's path, then open the screen, which starts the load, then wait for its
 * body to stop running before looking widgets up by object name. A new fake server, signed-in
 * controller and root widget are built for each test and torn down in reverse, while the theme is
 * global and is put back to light. Later answers in a test replace the earlier one, which is how
 * reloads, failures and retries are staged.
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/painel/painel_screen.h"
#include "sessao_teste.h"
#include "shell/alert_tile.h"
#include "shell/page_header.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/async_body.h"
#include "widgets/charts/donut_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/empty_note.h"
#include "widgets/error_state.h"
#include "widgets/legend_dot.h"
#include "widgets/page_list.h"
#include "widgets/pill.h"
#include "widgets/stat_card.h"
#include "widgets/tab_refresh.h"
#include "widgets/tema.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// A full answer whose oddities are what the tests lean on: a card with a null value, a "realizado"
// series one value short of its labels, and uneven distribution lists. The forecast rows carry a
// status in lower case, in capitals, missing and empty. Changing an entry here shifts counts and
// row indexes in several tests.
const QByteArray kPainel =
    R"({"mesReferencia":"Março de 2025",)"
    R"("cardsResumo":[{"chave":"usuarios","label":"Pessoas no local","valor":12},{"chave":"acessos","label":"Entradas","valor":30,"variacao":5,"periodo":"vs. ontem"},)"
    R"({"chave":"refeicoes","label":"Comida","valor":80.5,"sufixo":" kg"},{"chave":"acuracia","label":"Precisão","valor":null}],)"
    R"("graficoDemanda":{"labels":["01/03","02/03","03/03"],"previsto":[100,120,90],"realizado":[95,130]},)"
    R"("graficoDistribuicao":{"labels":["Almoço","Jantar","Ceia"],"valores":[72.4,27.6],"cores":["#FFC107"]},)"
    R"("previsaoProximasHoras":[{"hora":"14:00","status":"alto","pessoas":1500},{"hora":"15:00","status":"ALTO","pessoas":3},)"
    R"({"hora":"16:00","pessoas":2},{"hora":"17:00","status":"baixo","pessoas":0},{"hora":"18:00","status":"","pessoas":1}],)"
    R"("alertas":[{"tipo":"aviso","titulo":"Estoque baixo","descricao":"Arroz"},{"tipo":"sucesso","titulo":"Meta","descricao":"Batida"}]})";

// Tries the three widget kinds that carry text here, since callers look widgets up as plain
// QWidget. qobject_cast gives null for a null pointer, so a widget that was not found reads as
// empty text and fails the comparison instead of crashing.
QString textoDe(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* p = qobject_cast<const Pill*>(w)) return p->texto();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return {};
}

// grab() renders into a pixmap measured in device pixels, so the point is scaled first: at a ratio
// of 2, (5, 10) reads the image at (10, 20). Without that, the tests would sample the wrong spot
// on high-density screens.
QColor pixel(QWidget* w, QPoint p) {
    return w->grab().toImage().pixelColor(p * w->devicePixelRatioF());
}

// The sections of the loaded page, in order.
QStringList secoes(PainelScreen& tela) {
    QStringList nomes;
    // Content that is missing or is not a PageList gives an empty list, so callers see a failed
    // comparison of names or counts.
    auto* lista = qobject_cast<PageList*>(tela.corpo()->conteudo());
    if (!lista) return nomes;
    // Layout items without a widget, such as spacers, are skipped; a widget with no object name
    // still adds an empty entry.
    for (int i = 0; i < lista->lista()->count(); ++i)
        if (auto* w = lista->lista()->itemAt(i)->widget()) nomes << w->objectName();
    return nomes;
}

}  // namespace

class TstPainelScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> servidor_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;

    // A root under which the screen finds the controller, signed in for real.
    PainelScreen* abrir() { return abrirTela<PainelScreen>(raiz_, *app_, QSize(1280, 900)); }
    // Sets the answer for the loads that follow, so calling it again between two loads changes
    // what the second one gets. A delay above zero keeps a load running long enough to look at the
    // screen meanwhile.
    void responder(const QByteArray& corpo, int status = 200, int atrasoMs = 0) {
        RespostaFalsa r = RespostaFalsa::json(status, corpo);
        r.atrasoMs = atrasoMs;
        servidor_->responder("GET", "/api/painel", r);
    }
    // Ends when the load is over, whether it brought data or failed, so callers check the state
    // themselves. A timeout is recorded as a test failure but returns from this helper alone, not
    // from the test that called it.
    static void aguardarCarga(PainelScreen* tela) { QTRY_VERIFY_WITH_TIMEOUT(!tela->corpo()->rodando(), 5000); }

private Q_SLOTS:
    // Points Qt's standard paths at test locations, away from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The login answer has to be registered before the controller connects, because connecting
    // signs in. limpar() runs once that is over, so what a test registers and counts comes after
    // it.
    void init() {
        Tema::atual().aplicar(Brilho::Claro);
        servidor_ = std::make_unique<FakeServer>();
        servidor_->responderJson("POST", "/api/login", 200, kLoginAna);
        app_ = controladorConectado(servidor_->baseUrl());
        servidor_->limpar();
    }
    // The screen goes before the controller it uses, and the controller before the server it talks
    // to. The theme outlives the test object's members, so a test that went dark would otherwise
    // colour the next one.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        servidor_.reset();
        Tema::atual().aplicar(Brilho::Claro);
    }

    void carregaTudo() {
        responder(kPainel);
        auto* tela = abrir();
        // Checked before waiting: opening has already started the load, and its answer has not
        // been taken in yet.
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Carregando);
        aguardarCarga(tela);
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Dados);

        const auto reqs = servidor_->requisicoesPara("/api/painel");
        // Opening the screen must ask once; a second request here would mean the load is started
        // from two places.
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].alvo(), QByteArray("/api/painel"));  // no query
        QCOMPARE(reqs[0].cabecalho("Authorization"), QByteArray("Bearer tk-1"));

        QCOMPARE(tela->cabecalho()->titulo(), QStringLiteral("Painel Geral"));
        QCOMPARE(tela->cabecalho()->subtitulo(), QStringLiteral("Visão geral do sistema"));
        QVERIFY(tela->cabecalho()->sino());
        // The bell follows the dashboard's alerts.
        QCOMPARE(app_->alertas().size(), size_t(2));
        QCOMPARE(app_->alertas()[0].titulo, QStringLiteral("Estoque baixo"));
        QCOMPARE(tela->cabecalho()->sino()->quantidade(), 2);

        // Compares names and order together, so a section moved, added or dropped fails here.
        QCOMPARE(secoes(*tela), (QStringList{"chip-periodo", "grade-cards", "card-demanda", "card-distribuicao",
                                             "card-proximas-horas", "card-alertas"}));
        auto* lista = tela->corpo()->conteudo();
        QCOMPARE(textoDe(lista->findChild<QWidget*>("chip-periodo")), QStringLiteral("Março de 2025"));

        const auto cards = lista->findChild<QWidget*>("grade-cards")->findChildren<StatCard*>();
        // The card with a null value still takes its place, so four entries give four cards, in
        // the order of the answer.
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards[0]->resumo().chave, QStringLiteral("usuarios"));
        QCOMPARE(cards[3]->resumo().chave, QStringLiteral("acuracia"));

        auto* demanda = lista->findChild<LineSeriesChart*>("grafico-demanda");
        QCOMPARE(demanda->altura(), 220);
        QCOMPARE(demanda->labels(), (QStringList{"01/03", "02/03", "03/03"}));
        QCOMPARE(demanda->series().size(), size_t(2));
        QCOMPARE(demanda->series()[0].cor, QColor::fromRgba(cores::amber));
        QCOMPARE(demanda->series()[1].cor, QColor::fromRgba(0xFF0D0D0D));
        // The shorter series keeps its two values against three labels; it is neither padded with
        // a zero nor rejected.
        QCOMPARE(demanda->series()[1].valores, (std::vector<double>{95, 130}));
        const auto legendas = lista->findChild<QWidget*>("card-demanda")->findChildren<LegendDot*>();
        QCOMPARE(legendas.size(), 2);
        QCOMPARE(legendas[0]->accessibleName(), QStringLiteral("Previsto (em KG)"));
        QCOMPARE(legendas[1]->accessibleName(), QStringLiteral("Realizado (em KG)"));

        // Two slices from 3 labels, 2 values and 1 colour; the second in the grey fallback.
        auto* anel = lista->findChild<DonutChart*>("grafico-distribuicao");
        QCOMPARE(anel->tamanho(), 190);
        QCOMPARE(anel->fatias().size(), size_t(2));
        QCOMPARE(anel->fatias()[0].cor, QColor::fromRgba(cores::amber));
        QCOMPARE(anel->fatias()[1].cor, QColor::fromRgba(0xFF6B7280));
        auto* fatia1 = lista->findChild<QWidget*>("fatia-1");
        QCOMPARE(textoDe(fatia1->findChild<QWidget*>("rotulo")), QStringLiteral("Jantar"));
        // Percentages are rounded to whole numbers: 27.6 gives 28% and 72.4 gives 72%. The two
        // values add up to 100, so here a slice's share and its raw value are the same number.
        QCOMPARE(textoDe(fatia1->findChild<QWidget*>("percentual")), QStringLiteral("28%"));
        QCOMPARE(textoDe(lista->findChild<QWidget*>("fatia-0")->findChild<QWidget*>("percentual")),
                 QStringLiteral("72%"));
        QVERIFY(!lista->findChild<QWidget*>("fatia-2"));
        // On a wide card the percentage stays near its label.
        auto* pct = fatia1->findChild<QWidget*>("percentual");
        auto* rotulo = fatia1->findChild<QWidget*>("rotulo");
        // The distance check below means something only on a wide page, so the width is asserted
        // first.
        QVERIFY(lista->width() >= 1000);
        // Both positions are mapped into the row's coordinates because the two labels may sit in
        // different parents, where their own x values could not be compared.
        QVERIFY(pct->mapTo(fatia1, QPoint(0, 0)).x() - rotulo->mapTo(fatia1, QPoint(0, 0)).x() <= 420);

        QCOMPARE(lista->findChild<QWidget*>("card-alertas")->findChildren<AlertTile*>().size(), 2);
        // The empty-section note must be absent from the whole page, since distribution, forecast
        // and alerts all have entries.
        QVERIFY(!lista->findChild<QWidget*>("nota-vazia"));
    }

    // Text and colours of each forecast row's status, as painted.
    void linhasDePrevisao_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("pessoas");
        // "estilo" is the colour key expected, kept apart from the pill's text because the two can
        // differ: "ALTO" is shown as it came yet takes the normal colours.
        QTest::addColumn<QString>("estilo");
        QTest::newRow("alto") << 0 << "14:00"
                              << "Alto"
                              << "1500 pessoas"
                              << "alto";
        // Statuses are matched by exact case, so "ALTO" is neither recognised as "alto" nor
        // rewritten as "Alto".
        QTest::newRow("ALTO é outro valor") << 1 << "15:00"
                                            << "ALTO"
                                            << "3 pessoas"
                                            << "normal";
        // A missing status reads as "Normal", unlike the empty one further down, which stays
        // empty; both take the normal colours.
        QTest::newRow("sem status") << 2 << "16:00"
                                    << "Normal"
                                    << "2 pessoas"
                                    << "normal";
        QTest::newRow("baixo") << 3 << "17:00"
                               << "Baixo"
                               << "0 pessoas"
                               << "baixo";
        QTest::newRow("status vazio") << 4 << "18:00"
                                      << ""
                                      << "1 pessoas"
                                      << "normal";
    }
    void linhasDePrevisao() {
        QFETCH(int, linha);
        QFETCH(QString, hora);
        QFETCH(QString, pill);
        QFETCH(QString, pessoas);
        QFETCH(QString, estilo);
        responder(kPainel);
        auto* tela = abrir();
        aguardarCarga(tela);
        // Rows are named by their position in the answer, from hora-0 to hora-4, which is what the
        // "linha" column holds.
        auto* row = tela->corpo()->conteudo()->findChild<QWidget*>(QStringLiteral("hora-%1").arg(linha));
        QVERIFY(row);
        QCOMPARE(textoDe(row->findChild<QWidget*>("hora")), hora);
        auto* p = row->findChild<Pill*>("status");
        QCOMPARE(p->texto(), pill);
        QCOMPARE(textoDe(row->findChild<QWidget*>("pessoas")), pessoas);

        const AppPalette& pal = AppPalette::light();
        // Asks the screen's own colour function with the expected key, not with the status of the
        // row. The values are checked here first, and the painted pill is then compared with the
        // same background, which ties the function to what is on screen.
        const auto [fundo, cor] = PainelScreen::coresStatus(estilo, pal);
        if (estilo == "alto") QCOMPARE(cor, QColor::fromRgba(0xFFD97706));
        if (estilo == "normal") QCOMPARE(cor, QColor::fromRgba(0xFF16A34A));
        if (estilo == "baixo") QCOMPARE(cor, pal.muted);
        // Anything other than "alto" or "baixo" falls through to the green background.
        QCOMPARE(fundo, estilo == "alto" ? pal.orangeSoft : estilo == "baixo" ? pal.surface : pal.greenSoft);
        // The pill's rounded end is painted in that background.
        if (!pill.isEmpty()) QCOMPARE(pixel(p, QPoint(5, p->height() / 2)), fundo);
    }

    void tudoVazio() {
        // An empty month, a null object and absent keys all count as "no data" and not as a
        // failure. A value of the wrong type is treated differently, as falhas() shows.
        responder(R"({"mesReferencia":"","graficoDemanda":null})");
        auto* tela = abrir();
        aguardarCarga(tela);
        auto* lista = tela->corpo()->conteudo();
        // Sections stay in place when they have nothing to show, so the page keeps its six parts.
        QCOMPARE(secoes(*tela).size(), 6);
        QCOMPARE(textoDe(lista->findChild<QWidget*>("chip-periodo")), QStringLiteral("Mês atual"));
        QVERIFY(lista->findChild<QWidget*>("grade-cards")->findChildren<StatCard*>().isEmpty());
        auto* demanda = lista->findChild<LineSeriesChart*>("grafico-demanda");
        // The demand chart shows its own empty state at a fixed height, which is why it adds no
        // note to the list collected below.
        QVERIFY(demanda->vazio());
        QCOMPARE(demanda->height(), LineSeriesChart::kAlturaVazio);
        // With no slices the ring is not created at all; a note stands in its place.
        QVERIFY(!lista->findChild<DonutChart*>());
        QStringList notas;
        for (auto* n : lista->findChildren<EmptyNote*>("nota-vazia")) notas << n->text();
        // The notes follow the order of the sections: distribution, next hours, alerts.
        QCOMPARE(notas, (QStringList{PainelScreen::kSemFatias, PainelScreen::kSemHoras, PainelScreen::kSemAlertas}));
        QVERIFY(app_->alertas().empty());
    }

    void falhas_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("mensagem");
        // The server's own message is shown as it came. The rows below answer 200 with a value of
        // the wrong JSON type and get the general message instead.
        QTest::newRow("servidor") << 500 << QByteArray(R"({"sucesso":false,"mensagem":"Banco indisponível."})")
                                  << "Banco indisponível.";
        QTest::newRow("demanda não é objeto")
            << 200 << QByteArray(R"({"graficoDemanda":[1,2]})") << "Algo deu errado. Tente novamente.";
        QTest::newRow("distribuição não é objeto")
            << 200 << QByteArray(R"({"graficoDistribuicao":"x"})") << "Algo deu errado. Tente novamente.";
        QTest::newRow("alertas não é lista")
            << 200 << QByteArray(R"({"alertas":{}})") << "Algo deu errado. Tente novamente.";
        // One field of the wrong type in a single card fails the whole load; the card is not just
        // skipped.
        QTest::newRow("positiva em texto")
            << 200 << QByteArray(R"({"cardsResumo":[{"positiva":"sim"}]})") << "Algo deu errado. Tente novamente.";
    }
    // A failed load shows its message and leaves the bell's list as it was.
    void falhas() {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, mensagem);
        // A good load comes first so that the bell holds two alerts; with an empty bell, "left as
        // it was" could not be told from "cleared".
        responder(kPainel);
        auto* tela = abrir();
        aguardarCarga(tela);
        QCOMPARE(app_->alertas().size(), size_t(2));

        responder(corpo, status);
        tela->recarregar();
        aguardarCarga(tela);
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Falha);
        QCOMPARE(tela->corpo()->findChild<ErrorState*>()->mensagem(), mensagem);
        QCOMPARE(app_->alertas().size(), size_t(2));
        // Checks a title too, because the count alone would not notice a list replaced by another
        // of the same length.
        QCOMPARE(app_->alertas()[1].titulo, QStringLiteral("Meta"));

        // Retry: the error stays until the new answer, then the data.
        responder(R"({"alertas":[]})");
        // The button is looked up under the body after the failure, since it belongs to the error
        // display.
        auto* tentar = tela->corpo()->findChild<QAbstractButton*>("btn-tentar-novamente");
        QTest::mouseClick(tentar, Qt::LeftButton);
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Falha);
        aguardarCarga(tela);
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Dados);
        // A successful answer with an empty list does clear the bell, going from two alerts to
        // none, while the failed load before it left them alone.
        QVERIFY(app_->alertas().empty());
    }

    // The shell's reload signal: old data stays with the thin bar, then the new answer.
    void recarregaPeloSinal() {
        responder(kPainel);
        // Declared in the test and not owned by the screen, so it is still alive after the screen
        // is destroyed further down.
        ContadorRecarga contador;
        auto* tela = abrir();
        tela->seguirRecarga(&contador);
        aguardarCarga(tela);
        // This pointer is used again after the reload, so the bar must belong to the body and
        // survive a change of content. The period chip is looked up afresh each time instead.
        auto* barra = tela->corpo()->findChild<QWidget*>("barra-recarga");
        QVERIFY(!barra->isVisible());

        // The 300 ms delay holds the answer back while the checks below look at the page in the
        // middle of its reload.
        responder(R"({"mesReferencia":"Abril de 2025"})", 200, 300);
        contador.incrementar();
        // incrementar() has started the load by the time it returns; no event loop turn is needed
        // before this check.
        QVERIFY(tela->corpo()->rodando());
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Dados);
        QVERIFY(barra->isVisible());
        QCOMPARE(textoDe(tela->corpo()->conteudo()->findChild<QWidget*>("chip-periodo")),
                 QStringLiteral("Março de 2025"));
        aguardarCarga(tela);
        QVERIFY(!barra->isVisible());
        QCOMPARE(textoDe(tela->corpo()->conteudo()->findChild<QWidget*>("chip-periodo")),
                 QStringLiteral("Abril de 2025"));
        QCOMPARE(servidor_->requisicoesPara("/api/painel").size(), 2);

        // Pull-to-refresh asks again too.
        responder(kPainel);
        // aguardar() waits for the refresh to finish, so the third request is already counted on
        // the next line.
        aguardar(tela->atualizar());
        QCOMPARE(servidor_->requisicoesPara("/api/painel").size(), 3);

        // Gone with the screen: the signal no longer reaches it.
        raiz_.reset();
        contador.incrementar();
        // Gives a stray request time to reach the server; counting at once would pass even if one
        // had been sent.
        QTest::qWait(50);
        QCOMPARE(servidor_->requisicoesPara("/api/painel").size(), 3);
    }

    // A reload's answer arriving before the older load's: the page and the
    // bell both show the newer alerts, and the late answer changes nothing.
    void respostaAtrasadaNaoMudaOSino() {
        // Numbers the dashboard requests. The first gets one alert after 600 ms and the later ones
        // get two alerts at once, so the count alone tells which answer the page and the bell
        // hold.
        int n = 0;
        servidor_->manipulador = [&n](const RequisicaoCrua& r) {
            if (r.caminho() != "/api/painel") return RespostaFalsa::json(404, "{}");
            RespostaFalsa resp = RespostaFalsa::json(
                200, ++n == 1 ? R"({"alertas":[{"tipo":"aviso","titulo":"Antigo","descricao":"a"}]})"
                              : R"({"alertas":[{"tipo":"sucesso","titulo":"Novo","descricao":"b"},)"
                                R"({"tipo":"aviso","titulo":"Outro","descricao":"c"}]})");
            if (n == 1) resp.atrasoMs = 600;
            return resp;
        };
        // Answers delivered so far for this address. The later wait for two more covers both the
        // reload's answer and the delayed one.
        const int entregues = respostasEntregues(servidor_->baseUrl() + "/api/painel");
        auto* tela = abrir();
        // The first request must have reached the server before the reload is sent; otherwise the
        // reload could be numbered 1 and receive the old, delayed answer.
        QTRY_COMPARE(servidor_->requisicoesPara("/api/painel").size(), 1);
        tela->recarregar();
        // Data can show up only from the second answer here, as the first is still being held
        // back.
        QTRY_COMPARE_WITH_TIMEOUT(tela->corpo()->estado(), AsyncBodyBase::Estado::Dados, 5000);
        QCOMPARE(app_->alertas().size(), size_t(2));
        // The first answer arrives and is dropped.
        QVERIFY(esperar([&] { return respostasEntregues(servidor_->baseUrl() + "/api/painel") >= entregues + 2; }));
        // Lets work queued by the late answer run, so a wrong update would be visible to the
        // checks below.
        QCoreApplication::processEvents();
        QCOMPARE(app_->alertas().size(), size_t(2));
        QCOMPARE(app_->alertas()[0].titulo, QStringLiteral("Novo"));
        QCOMPARE(tela->cabecalho()->sino()->quantidade(), 2);
        const auto tiles = tela->corpo()->conteudo()->findChildren<AlertTile*>();
        QCOMPARE(tiles.size(), 2);
    }

    // F5 with the focus inside the page refreshes it (and retries after a
    // failure): the page is its only owner.
    void f5Recarrega() {
        responder(kPainel);
        auto* tela = abrir();
        aguardarCarga(tela);
        raiz_->activateWindow();
        // keyClick sends the key to the widget it is given; from there the event climbs through
        // the parents until something handles it.
        tela->corpo()->conteudo()->setFocus();
        QTest::keyClick(tela->corpo()->conteudo(), Qt::Key_F5);
        // Two requests, one for opening and one for the key. A key press handled in two places
        // would send more.
        QTRY_COMPARE(servidor_->requisicoesPara("/api/painel").size(), 2);
        aguardarCarga(tela);

        // Now the key is sent to the header and then to the body, so the shortcut is tried outside
        // the page content and while the error is showing.
        responder("{}", 500);
        QTest::keyClick(tela->cabecalho(), Qt::Key_F5);
        QTRY_COMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Falha);
        responder(kPainel);
        QTest::keyClick(tela->corpo(), Qt::Key_F5);
        QTRY_COMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Dados);
        // Opening, refresh, failed refresh and retry make four.
        QCOMPARE(servidor_->requisicoesPara("/api/painel").size(), 4);
    }

    void menuDoCabecalho() {
        responder(kPainel);
        auto* tela = abrir();
        // The spy is attached before the click, as it records only signals emitted after it
        // exists.
        QSignalSpy menu(tela, &PainelScreen::menuPedido);
        raiz_->resize(700, 800);  // narrow: the header shows the menu button
        // Waits because the header changes its button in response to the resize, which may not
        // have been handled yet.
        QTRY_COMPARE(tela->cabecalho()->controle(), PageHeader::Controle::Menu);
        QTest::mouseClick(tela->cabecalho()->findChild<QAbstractButton*>("btn-menu"), Qt::LeftButton);
        QCOMPARE(menu.count(), 1);
    }

    void coresDasFatias_data() {
        QTest::addColumn<QString>("cor");
        QTest::addColumn<uint>("claro");
        QTest::addColumn<uint>("escuro");
        // Black and the near-black ink turn into the light grey F4F4F6 on the dark theme, where
        // they would hardly show; the other colours stay the same on both.
        QTest::newRow("preto") << "#000000" << 0xFF000000u << 0xFFF4F4F6u;
        QTest::newRow("tinta") << "#0D0D0D" << 0xFF0D0D0Du << 0xFFF4F4F6u;
        QTest::newRow("âmbar") << "#FFC107" << 0xFFFFC107u << 0xFFFFC107u;
        // Eight digits are read with alpha first, so 80 is the opacity and survives on both
        // themes.
        QTest::newRow("meio âmbar") << "#80FFC107" << 0x80FFC107u << 0x80FFC107u;
        // Unreadable text falls back to amber. A slice with no colour entry at all is another
        // case: carregaTudo() expects grey there.
        QTest::newRow("ilegível") << "#zzz" << 0xFFFFC107u << 0xFFFFC107u;
    }
    void coresDasFatias() {
        QFETCH(QString, cor);
        QFETCH(uint, claro);
        QFETCH(uint, escuro);
        // rgba() keeps the alpha in the comparison; rgb() would let a lost opacity pass.
        QCOMPARE(PainelScreen::corDaFatia(cor, false).rgba(), QRgb(claro));
        QCOMPARE(PainelScreen::corDaFatia(cor, true).rgba(), QRgb(escuro));
    }

    // Slices and the ink series follow a theme change without a reload.
    void temaEscuro() {
        // The second colour has no leading "#". Amber is both what its digits spell and the
        // fallback for unreadable text, so either way the slice must be amber.
        responder(R"({"graficoDemanda":{"labels":["a"],"previsto":[1],"realizado":[2]},)"
                  "\"graficoDistribuicao\":{\"labels\":[\"Almoço\",\"Jantar\"],\"valores\":[60,40],\"cores\":[\"#"
                  "000000\",\"FFC107\"]}}");
        auto* tela = abrir();
        aguardarCarga(tela);
        auto* lista = tela->corpo()->conteudo();
        auto* anel = lista->findChild<DonutChart*>();
        auto* demanda = lista->findChild<LineSeriesChart*>("grafico-demanda");
        // The light colour is checked first, so the test proves a change and not just a final
        // value.
        QCOMPARE(anel->fatias()[0].cor, QColor(Qt::black));
        Tema::atual().aplicar(Brilho::Escuro);
        // Read straight after the switch, with no wait: the chart's data must be recoloured before
        // aplicar() returns.
        QCOMPARE(anel->fatias()[0].cor, QColor::fromRgba(0xFFF4F4F6));
        QCOMPARE(anel->fatias()[1].cor, QColor::fromRgba(cores::amber));
        QCOMPARE(demanda->series()[1].cor, QColor::fromRgba(0xFFF4F4F6));
        auto* ponto = lista->findChild<QWidget*>("fatia-0")->findChild<QWidget*>("cor");
        // Reads the painted dot beside the slice's label, since it has to follow the theme
        // together with the ring.
        QCOMPARE(pixel(ponto, QPoint(ponto->width() / 2, ponto->height() / 2)), QColor::fromRgba(0xFFF4F4F6));
        QCOMPARE(servidor_->requisicoesPara("/api/painel").size(), 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included
// below for the program to link.
QTEST_MAIN(TstPainelScreen)
#include "tst_painel_screen.moc"
