/*
 * Drives the monthly analysis screen against a local fake server and checks what it requests,
 * shows and keeps between loads. init() signs a controller in and installs a handler that reads
 * atrasos_, falharCom_ and mesesNaResposta_ when a request arrives, so a test steers later answers
 * by setting those members. abrir() builds the screen and starts its first load, aguardarCarga()
 * waits for a load to end, and abrirFolha() opens the month sheet by clicking the button in the
 * loaded content. Which month was asked for is read back from the recorded requests through
 * pedidos() and mesDaConsulta().
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/analise/analise_screen.h"
#include "screens/analise/folha_meses.h"
#include "screens/painel/painel_screen.h"
#include "sessao_teste.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/async_body.h"
#include "widgets/charts/bar_series_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/error_state.h"
#include "widgets/icon_tile.h"
#include "widgets/page_list.h"
#include "widgets/stat_card.h"
#include "widgets/tab_refresh.h"
#include "widgets/tema.h"

#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// A month outside the map is its own label, so the long list of alturaDaFolha still gets readable
// rows: "2025-12" gives "2025-12", while "2025-02" gives "Fevereiro de 2025".
QString rotuloDe(const QString& mes) {
    static const QMap<QString, QString> nomes{
        {"2025-01", "Janeiro de 2025"}, {"2025-02", "Fevereiro de 2025"}, {"2025-03", "Março de 2025"}};
    return nomes.value(mes, mes);
}

// The server's answer for a month ("" = the server's choice, March).
QByteArray resposta(QString mes, int nMeses = 3) {
    if (mes.isEmpty()) mes = QStringLiteral("2025-03");
    Json meses = Json::array();
    // Counts down so the newest month leads: 3 gives 2025-03, 2025-02, 2025-01, and 0 leaves the
    // list empty. With 40 the values start at 2025-40; they serve as distinct row values, not as
    // calendar months.
    for (int i = nMeses; i >= 1; --i) {
        const QString v = QStringLiteral("2025-%1").arg(i, 2, 10, QLatin1Char('0'));
        meses.push_back({{"valor", v.toStdString()}, {"rotulo", rotuloDe(v).toStdString()}});
    }
    // The same 31 days whatever the month, labelled "01" to "31". The values cycle through 40 to
    // 46: day 1 gives 41, day 7 gives 40, day 31 gives 43.
    Json dias = Json::array(), valores = Json::array();
    for (int d = 1; d <= 31; ++d) {
        dias.push_back(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')).toStdString());
        valores.push_back(40 + d % 7);
    }
    // There is no "graficoProducao" key here, which puts the production card in its empty form.
    // The two insights ask for "pulse" and "Pulse", so the icon choice is tested as
    // case-sensitive.
    Json j = {{"mes", mes.toStdString()},
              {"mesRotulo", rotuloDe(mes).toStdString()},
              {"meses", meses},
              {"cardsResumo", Json::array({Json{{"chave", "pessoas"}, {"label", "Média"}, {"valor", 41}},
                                           Json{{"chave", "produzido"}, {"label", "Produzido"}, {"valor", 900}},
                                           Json{{"chave", "desperdicado"}, {"label", "Sobra"}, {"valor", 35}}})},
              {"graficoPessoasDia", {{"labels", dias}, {"valores", valores}}},
              {"graficoDesperdicio", {{"labels", dias}, {"valores", valores}}},
              {"insights", Json::array({Json{{"label", "Dia de pico"}, {"valor", "12/03"}, {"icone", "pulse"}},
                                        Json{{"label", "Tendência"}, {"valor", "Alta"}, {"icone", "Pulse"}}})}};
    return QByteArray::fromStdString(j.dump());
}

// Cuts the raw target at the first '?': "/api/analise-mensal?mes=2025-02" gives "2025-02". Without
// a query, or without "mes" in it, the result is empty, which resposta() answers with March.
QString mesDaConsulta(const RequisicaoCrua& r) {
    const QByteArray alvo = r.alvo();
    const qsizetype q = alvo.indexOf('?');
    if (q < 0) return {};
    return QUrlQuery(QString::fromUtf8(alvo.mid(q + 1))).queryItemValue(QStringLiteral("mes"));
}

}  // namespace

class TstAnaliseScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> servidor_;
    std::unique_ptr<AppController> app_;
    // Owns the screen and its sheets. It is declared last of the three owners, so even without
    // cleanup() it would be destroyed before the controller and the server.
    std::unique_ptr<QWidget> raiz_;
    QMap<QString, int> atrasos_;  // answer delay per month asked
    int falharCom_ = 0;           // HTTP status of the next answers (0 = succeed)
    int mesesNaResposta_ = 3;

    // Returns while the first load is still running. The height of 720 is the one alturaDaFolha
    // computes with, so change both together.
    AnaliseScreen* abrir() { return abrirTela<AnaliseScreen>(raiz_, *app_, QSize(1280, 720)); }
    // Returns when loading stops, with data or with a failure alike, so a caller that cares must
    // check estado(). A timeout marks the test as failed but only leaves this helper; the caller
    // goes on.
    static void aguardarCarga(AnaliseScreen* tela) {
        QVERIFY(esperar([&] { return !tela->corpo()->rodando(); }));
    }
    // Matches by path whatever the query, in order of arrival: index 0 is the first load, index 1
    // the request after it.
    QList<RequisicaoCrua> pedidos() const { return servidor_->requisicoesPara("/api/analise-mensal"); }

    // Needs content on screen, because the month button is looked up in conteudo(), which is null
    // after a failed load. It returns null when the button or the sheet is not found. A sheet that
    // is still closing would be found too, so wait until it is gone before opening another.
    FolhaMeses* abrirFolha(AnaliseScreen* tela) {
        auto* botao = tela->corpo()->conteudo()->findChild<QAbstractButton*>("btn-mes");
        if (!botao) return nullptr;
        QTest::mouseClick(botao, Qt::LeftButton);
        auto* folha = raiz_->findChild<FolhaMeses*>();
        // Rows take clicks once the sheet has slid in and been laid out.
        if (folha) esperar([&] { return folha->painel()->geometry().bottom() == raiz_->height() - 1; });
        return folha;
    }
    // Gives the names of the checked rows as a list, so comparing it with a one-item list also
    // proves that no second row is checked.
    static QStringList marcados(FolhaMeses* f) {
        QStringList l;
        for (auto* linha : f->findChildren<LinhaMes*>())
            if (linha->marcado()) l << linha->objectName();
        return l;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        atrasos_.clear();
        falharCom_ = 0;
        mesesNaResposta_ = 3;
        // The handler must be in place before controladorConectado(), which signs in through it.
        // The record is cleared only after that, so the tests count from the screen's own first
        // request.
        servidor_ = std::make_unique<FakeServer>();
        servidor_->manipulador = [this](const RequisicaoCrua& r) {
            // Answered before falharCom_ is looked at, so a simulated failure does not touch the
            // sign-in.
            if (r.caminho() == "/api/login") return RespostaFalsa::json(200, kLoginAna);
            if (falharCom_) return RespostaFalsa::json(falharCom_, R"({"sucesso":false,"mensagem":"Fora do ar."})");
            const QString mes = mesDaConsulta(r);
            RespostaFalsa resp = RespostaFalsa::json(200, resposta(mes, mesesNaResposta_));
            // Keyed by the month in the query, with 0 for a month not in the map. A first load
            // sends no month, so a delay set for "2025-03" slows only requests that name March.
            resp.atrasoMs = atrasos_.value(mes);
            return resp;
        };
        app_ = controladorConectado(servidor_->baseUrl());
        servidor_->limpar();
    }
    void cleanup() {
        // The screen goes first because it uses the controller, and the controller goes before the
        // server it talks to.
        raiz_.reset();
        app_.reset();
        servidor_.reset();
    }

    void primeiraCarga() {
        auto* tela = abrir();
        QCOMPARE(tela->cabecalho()->titulo(), QStringLiteral("Análise Mensal"));
        // Nothing has waited for the answer yet, so the header must still show its loading text.
        QCOMPARE(tela->cabecalho()->subtitulo(), QStringLiteral("Carregando…"));
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Carregando);
        aguardarCarga(tela);
        QCOMPARE(pedidos().size(), 1);
        QCOMPARE(pedidos()[0].alvo(), QByteArray("/api/analise-mensal"));  // no query: the server chooses
        QCOMPARE(tela->cabecalho()->subtitulo(), QStringLiteral("Março de 2025"));
        // The request named no month, so this value can only have come from the answer.
        QCOMPARE(tela->mes(), QStringLiteral("2025-03"));
        QCOMPARE(tela->meses().size(), size_t(3));

        auto* lista = qobject_cast<PageList*>(tela->corpo()->conteudo());
        QStringList secoes;
        // Spacers and nested layouts have no widget and are skipped; what is compared is the order
        // of the sections.
        for (int i = 0; i < lista->lista()->count(); ++i)
            if (auto* w = lista->lista()->itemAt(i)->widget()) secoes << w->objectName();
        QCOMPARE(secoes, (QStringList{"btn-mes", "grade-cards", "card-pessoas-dia", "card-producao", "card-desperdicio",
                                      "card-insights"}));
        QCOMPARE(lista->findChild<QAbstractButton*>("btn-mes")->text(), QStringLiteral("Março de 2025"));
        QCOMPARE(lista->findChild<QWidget*>("grade-cards")->findChildren<StatCard*>().size(), 3);

        auto* pessoas = lista->findChild<QWidget*>("card-pessoas-dia")->findChild<LineSeriesChart*>();
        QCOMPARE(pessoas->labels().size(), 31);
        QCOMPARE(pessoas->series().size(), size_t(1));
        QCOMPARE(pessoas->series()[0].cor, QColor::fromRgba(cores::amber));
        QCOMPARE(pessoas->altura(), 220);
        // "graficoProducao" absent: the empty text in a 100-pixel box.
        auto* producao = lista->findChild<QWidget*>("card-producao")->findChild<BarSeriesChart*>();
        QVERIFY(producao->vazio());
        QCOMPARE(producao->height(), BarSeriesChart::kAlturaVazio);
        auto* desperdicio = lista->findChild<QWidget*>("card-desperdicio")->findChild<BarSeriesChart*>();
        QVERIFY(!desperdicio->vazio());
        QCOMPARE(desperdicio->altura(), 200);
        QCOMPARE(desperdicio->grupos(), 31);

        // Insight icons: exactly "pulse" picks the heart monitor.
        auto* insights = lista->findChild<QWidget*>("card-insights");
        QCOMPARE(insights->findChild<QWidget*>("insight-0")->findChild<IconTile*>()->icone(),
                 QStringLiteral("monitor_heart_outlined"));
        QCOMPARE(insights->findChild<QWidget*>("insight-1")->findChild<IconTile*>()->icone(),
                 QStringLiteral("trending_up_rounded"));
        QCOMPARE(insights->findChild<QWidget*>("insight-0")->findChild<QLabel*>("valor")->text(),
                 QStringLiteral("12/03"));
    }

    // Choosing a month reloads with it; the choice survives later reloads.
    void fluxoDoMes() {
        ContadorRecarga contador;
        auto* tela = abrir();
        // Following the counter must not load anything by itself: the month chosen below is
        // expected to be the second request.
        tela->seguirRecarga(&contador);
        aguardarCarga(tela);

        auto* folha = abrirFolha(tela);
        QVERIFY(folha);
        QCOMPARE(folha->findChild<QLabel*>("titulo-folha")->text(), QStringLiteral("Selecionar mês"));
        QCOMPARE(folha->findChildren<LinhaMes*>().size(), 3);
        QCOMPARE(marcados(folha), QStringList{"mes-2025-03"});
        QCOMPARE(folha->findChild<LinhaMes*>("mes-2025-02")->text(), QStringLiteral("Fevereiro de 2025"));

        QTest::mouseClick(folha->findChild<LinhaMes*>("mes-2025-02"), Qt::LeftButton);
        // The wait for the request comes first: aguardarCarga() alone would return at once if the
        // reload had not started yet.
        QVERIFY(esperar([&] { return pedidos().size() == 2; }));
        QCOMPARE(mesDaConsulta(pedidos()[1]), QStringLiteral("2025-02"));
        aguardarCarga(tela);
        QCOMPARE(tela->mes(), QStringLiteral("2025-02"));
        QCOMPARE(tela->cabecalho()->subtitulo(), QStringLiteral("Fevereiro de 2025"));
        QCOMPARE(tela->corpo()->conteudo()->findChild<QAbstractButton*>("btn-mes")->text(),
                 QStringLiteral("Fevereiro de 2025"));

        // The shell's signal and pull-to-refresh ask for the chosen month again.
        contador.incrementar();
        aguardarCarga(tela);
        aguardar(tela->atualizar());
        // First load, chosen month, shell signal and pull: four requests.
        QCOMPARE(pedidos().size(), 4);
        QCOMPARE(mesDaConsulta(pedidos()[2]), QStringLiteral("2025-02"));
        QCOMPARE(mesDaConsulta(pedidos()[3]), QStringLiteral("2025-02"));

        // Reopened, the sheet checks the chosen month; picking it again does nothing.
        QVERIFY(esperar([&] { return !raiz_->findChild<FolhaMeses*>(); }));
        folha = abrirFolha(tela);
        QVERIFY(folha);
        QCOMPARE(marcados(folha), QStringList{"mes-2025-02"});
        QTest::mouseClick(folha->findChild<LinhaMes*>("mes-2025-02"), Qt::LeftButton);
        // A condition that stays false just runs the event loop for 100 ms, giving an unwanted
        // request time to reach the server.
        esperar([] { return false; }, 100);
        QCOMPARE(pedidos().size(), 4);

        // Dismissed without a choice: nothing either.
        QVERIFY(esperar([&] { return !raiz_->findChild<FolhaMeses*>(); }));
        folha = abrirFolha(tela);
        QTest::keyClick(folha, Qt::Key_Escape);
        QVERIFY(esperar([&] { return !raiz_->findChild<FolhaMeses*>(); }));
        esperar([] { return false; }, 50);
        QCOMPARE(pedidos().size(), 4);
        QCOMPARE(tela->mes(), QStringLiteral("2025-02"));
    }

    // A failed load keeps the month, its text and the offered months for the retry.
    void falhaMantemOMes() {
        auto* tela = abrir();
        aguardarCarga(tela);
        // Set after a good load, so there is a month to keep. The error then shows the "mensagem"
        // of the failing answer.
        falharCom_ = 500;
        tela->recarregar();
        aguardarCarga(tela);
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Falha);
        QCOMPARE(tela->corpo()->findChild<ErrorState*>()->mensagem(), QStringLiteral("Fora do ar."));
        QVERIFY(!tela->corpo()->conteudo());  // no month button without data
        QCOMPARE(tela->mes(), QStringLiteral("2025-03"));
        QCOMPARE(tela->meses().size(), size_t(3));
        QCOMPARE(tela->cabecalho()->subtitulo(), QStringLiteral("Março de 2025"));

        falharCom_ = 0;
        QTest::mouseClick(tela->corpo()->findChild<QAbstractButton*>("btn-tentar-novamente"), Qt::LeftButton);
        aguardarCarga(tela);
        QCOMPARE(tela->corpo()->estado(), AsyncBodyBase::Estado::Dados);
        // The first request carried no month; the retry carries the one learned from the first
        // answer.
        QCOMPARE(mesDaConsulta(pedidos().last()), QStringLiteral("2025-03"));
    }

    void decodificacaoFalha() {
        // A valid 200 answer whose "graficoProducao" is an array instead of an object. The
        // decoding fails as a whole, so even the well-formed month beside it is not used, and the
        // error text is the generic one. The sign-in is already done, so this handler need not
        // know its path.
        servidor_->manipulador = [](const RequisicaoCrua&) {
            return RespostaFalsa::json(200, R"({"mes":"2025-03","mesRotulo":"Março","graficoProducao":[1]})");
        };
        auto* tela = abrir();
        aguardarCarga(tela);
        QCOMPARE(tela->corpo()->findChild<ErrorState*>()->mensagem(),
                 QStringLiteral("Algo deu errado. Tente novamente."));
        QCOMPARE(tela->cabecalho()->subtitulo(), QStringLiteral("Carregando…"));  // nothing was taken from it
        QCOMPARE(tela->mes(), QString());
    }

    // An older answer that arrives after a newer one does not bring its month back.
    void respostaAtrasadaNaoVolta() {
        auto* tela = abrir();
        aguardarCarga(tela);
        atrasos_["2025-03"] = 400;
        tela->recarregar();  // asks for March, slowly
        // The month button is still there during the reload, since the earlier content stays on
        // screen.
        auto* folha = abrirFolha(tela);
        QTest::mouseClick(folha->findChild<LinhaMes*>("mes-2025-01"), Qt::LeftButton);
        // The first load, the slow March and then January, which is answered without delay and
        // overtakes March.
        QVERIFY(esperar([&] { return pedidos().size() == 3; }));
        QVERIFY(esperar([&] { return tela->mes() == QStringLiteral("2025-01"); }));
        esperar([] { return false; }, 600);  // March's late answer arrives
        QCOMPARE(tela->mes(), QStringLiteral("2025-01"));
        QCOMPARE(tela->cabecalho()->subtitulo(), QStringLiteral("Janeiro de 2025"));
        // Checks the body's data as well as the screen's month, since the late answer could
        // overwrite either of them.
        QCOMPARE(tela->corpo()->valor()->mes, QStringLiteral("2025-01"));
    }

    void alturaDaFolha_data() {
        QTest::addColumn<int>("meses");
        // True when the rows outgrow the height limit, so that the panel stops there and the list
        // scrolls.
        QTest::addColumn<bool>("limitada");
        QTest::newRow("vazia: só o título") << 0 << false;
        QTest::newRow("poucos meses") << 3 << false;
        QTest::newRow("muitos meses rolam") << 40 << true;
    }
    void alturaDaFolha() {
        QFETCH(int, meses);
        QFETCH(bool, limitada);
        // Must be set before abrir(), because the months come with the first answer.
        mesesNaResposta_ = meses;
        auto* tela = abrir();
        aguardarCarga(tela);
        auto* folha = abrirFolha(tela);
        QVERIFY(folha);
        QCOMPARE(folha->findChildren<LinhaMes*>().size(), meses);
        auto* painel = folha->painel();
        // Nine sixteenths of the 720-pixel window: 405 pixels.
        const int limite = static_cast<int>(720 * 9.0 / 16.0);
        QVERIFY(esperar(
            [&] { return painel->geometry().bottom() == 719; }));  // the opening animation ends at the bottom edge
        QVERIFY(painel->height() <= limite);
        if (limitada) {
            QCOMPARE(painel->height(), limite);
        } else {
            // Below the limit the panel takes exactly the height its content asks for, with no
            // blank space under the last row.
            const int conteudo = folha->conteudo()->sizeHint().height();
            QCOMPARE(painel->height(), conteudo);  // as tall as its rows
        }
    }
};

QTEST_MAIN(TstAnaliseScreen)
#include "tst_analise_screen.moc"
