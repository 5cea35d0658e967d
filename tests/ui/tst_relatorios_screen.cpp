/*
 * Drives the reports screen against a fake server and checks both sides: the query strings it
 * sends and the widgets it builds from the answers. Before a test, init signs a controller in and
 * installs a handler that returns whatever resposta_ holds, so a test steers the screen by
 * changing that member and then causing a load. A load rebuilds the content, so tests wait with
 * aguardarCarga and look widgets up again with achar. Requests come back through pedidos, decoded
 * by consultaDe. The export test replaces the handler with registered answers and also reads the
 * file written to disk.
 */
#include "core/app_state.h"
#include "core/format.h"
#include "fake_server.h"
#include "screens/relatorios/folha_periodo.h"
#include "screens/relatorios/relatorios_screen.h"
#include "screens/relatorios/tile_registro.h"
#include "sessao_teste.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/page_list.h"
#include "widgets/pill.h"
#include "widgets/rotulo.h"
#include "widgets/search_field.h"

#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace portiva;
using namespace portiva::testes;

namespace {

// An answer of GET /relatorios: `n` records on page `pagina` of `paginas`.
QByteArray pagina(int p, int paginas, int porPagina, int n, int total, const QString& registroExtra = {}) {
    QString registros;
    // Generated records end in a comma, so the array is valid JSON only because one more record
    // follows them. The default extra is id 99, which makes n = 6 yield seven records: ids 0 to 5,
    // then 99.
    for (int i = 0; i < n; ++i)
        registros += QStringLiteral(R"({"id":%1,"nome":"Pessoa %1","cargo":"Cozinha","categoria":"operador",)"
                                    R"("categoriaRotulo":"Operador","dia":"2025-05-02","entrada":"08:00",)"
                                    R"("saida":"17:00","duracao":"9h"},)")
                         .arg(i);
    registros += registroExtra.isEmpty() ? QStringLiteral(R"({"id":99,"nome":"Zé"})") : registroExtra;
    // Without this, n = 0 would still send record 99; an empty page needs both n = 0 and no extra.
    if (n == 0 && registroExtra.isEmpty()) registros.clear();
    return QStringLiteral(R"({"filtros":{"de":"2025-05-01","ate":"2025-05-31"},"total":%1,"pagina":%2,)"
                          R"("paginas":%3,"porPagina":%4,"cards":{"hoje":2,"duracao":"8h 10min","pico":"07:40"},)"
                          R"("registros":[%5]})")
        .arg(total)
        .arg(p)
        .arg(paginas)
        .arg(porPagina)
        .arg(registros)
        .toUtf8();
}

// Decodes the query of a request target. QUrlQuery leaves "+" alone, so it is turned into a space
// first, while the percent codes are still encoded and a real plus (%2B) survives. A target
// without "?" gives an empty map, and of a repeated key the last value stays. The map sorts by
// key, so it can't show the order sent.
QMap<QString, QString> consultaDe(const RequisicaoCrua& r) {
    QMap<QString, QString> m;
    const QUrlQuery q(QString::fromUtf8(r.alvo().split('?').value(1)).replace(QLatin1Char('+'), QLatin1Char(' ')));
    for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded)) m.insert(k, v);
    return m;
}

}  // namespace

// Each test gets its own server, controller and window, built in init or abrir and torn down in
// cleanup, so no request count or screen state leaks into the next one.
class TstRelatoriosScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // Body of the next GET /api/relatorios. The handler reads it when the request arrives, so it
    // must be set before the action that loads.
    QByteArray resposta_;

    // Opens the screen and returns once its first load has ended, so one request is already
    // recorded when a test goes on.
    RelatoriosScreen* abrir() {
        auto* t = abrirTela<RelatoriosScreen>(raiz_, *app_, QSize(1280, 900));
        aguardarCarga(t);
        return t;
    }
    // Waits until no load is running, so call it after the action that starts one. A failed
    // QVERIFY here leaves this helper, not the test that called it.
    static void aguardarCarga(RelatoriosScreen* t) {
        QVERIFY(esperar([t] { return !t->corpo()->rodando(); }));
    }
    QList<RequisicaoCrua> pedidos() const { return srv_->requisicoesPara("/api/relatorios"); }
    // Searches the content as it is now and gives null when nothing matches, which the tests also
    // use to prove absence. Don't keep the result across a load: the widgets are rebuilt.
    template <typename T>
    T* achar(RelatoriosScreen* t, const char* nome) const {
        return t->corpo()->conteudo()->findChild<T*>(QLatin1String(nome));
    }

private Q_SLOTS:
    // Qt's test mode moves the standard config and data locations to test directories, away from
    // the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The login answer has to be registered before controladorConectado signs in with it.
    void init() {
        srv_ = std::make_unique<FakeServer>();
        srv_->responderJson("POST", "/api/login", 200, kLoginAna);
        app_ = controladorConectado(srv_->baseUrl());
        // Two generated records plus id 99 match the total of 3.
        resposta_ = pagina(1, 1, 20, 2, 3);
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            if (r.caminho() == "/api/relatorios") return RespostaFalsa::json(200, resposta_);
            return RespostaFalsa::json(404, R"({"mensagem":"?"})");
        };
        srv_->limpar();
    }
    // Users go before what they use: the widgets, then the controller they refer to, then the
    // server it talks to.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // The first request carries only pagina=1; the period shown is the server's echo.
    void primeiraCarga() {
        auto* t = abrir();
        QCOMPARE(pedidos().size(), 1);
        QCOMPARE(pedidos()[0].alvo(), QByteArray("/api/relatorios?pagina=1"));
        QCOMPARE(achar<QAbstractButton>(t, "btn-periodo")->text(), QStringLiteral("01/05/2025 - 31/05/2025"));
        QCOMPARE(t->de(), QStringLiteral("2025-05-01"));
        QCOMPARE(t->cabecalho()->titulo(), QStringLiteral("Relatórios"));
        // Tab goes through the header as drawn: the export, then the shortcuts beside it.
        auto* exportar = t->cabecalho()->findChild<QWidget*>(QStringLiteral("btn-exportar"));
        QVERIFY(exportar);
        // Steps at least once, then on past widgets that refuse Tab focus. The focus chain is
        // circular, so a start widget that takes Tab would itself end the search.
        auto parada = [](QWidget* w, bool frente) {  // the next Tab stop
            do
                w = frente ? w->nextInFocusChain() : w->previousInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        // The stop before the export button still lies in the header, so focus doesn't jump in
        // from the page body.
        QVERIFY(t->cabecalho()->isAncestorOf(parada(exportar, false)));
        if (QWidget* iot = t->cabecalho()->atalhoIot()) QCOMPARE(parada(exportar, true), iot);

        // An answer without period or records: the dates must go rather than linger from the
        // previous load, leaving just the separator, and the page bar isn't built.
        resposta_ = R"({"total":0})";
        t->recarregar();
        aguardarCarga(t);
        QCOMPARE(achar<QAbstractButton>(t, "btn-periodo")->text(), QStringLiteral(" - "));
        QVERIFY(achar<QWidget>(t, "sem-registros"));
        QVERIFY(!achar<QWidget>(t, "paginacao"));
    }

    // Three quick letters: one request after the pause; spaces alone send no "busca".
    void buscaComEspera() {
        auto* t = abrir();
        auto* campo = achar<SearchField>(t, "campo-busca-relatorios");
        campo->controlador()->setFocus();
        QTest::keyClicks(campo->controlador(), QStringLiteral("ana"));
        QCOMPARE(pedidos().size(), 1);  // nothing per key
        QVERIFY(esperar([this] { return pedidos().size() == 2; }, 2000));
        // Waits longer than the search pause after the second request, so that an extra one still
        // pending would show up in the count.
        QTest::qWait(RelatoriosScreen::kEsperaBuscaMs + 100);
        QCOMPARE(pedidos().size(), 2);
        QCOMPARE(consultaDe(pedidos()[1]).value(QStringLiteral("busca")), QStringLiteral("ana"));
        aguardarCarga(t);
        // The field was rebuilt with the answer: text and focus carry over.
        campo = achar<SearchField>(t, "campo-busca-relatorios");
        QCOMPARE(campo->texto(), QStringLiteral("ana"));
        QVERIFY(esperar([campo] { return campo->controlador()->hasFocus(); }, 1000));

        // Three spaces still cause a request, but the trimmed text is empty and the key is left
        // out instead of being sent blank.
        campo->controlador()->clear();
        QTest::keyClicks(campo->controlador(), QStringLiteral("   "));
        QVERIFY(esperar([this] { return pedidos().size() == 3; }, 2000));
        QVERIFY(!consultaDe(pedidos()[2]).contains(QStringLiteral("busca")));
    }

    // "30 dias" sends today minus 29 days to today, page 1; a category on page 3 asks page 1.
    void presetsECategoria() {
        // The first request asks for page 1, yet the screen shows 3: the current page is taken
        // from the answer.
        resposta_ = pagina(3, 5, 20, 20, 90);
        auto* t = abrir();
        QCOMPARE(t->pagina(), 3);
        QTest::mouseClick(achar<QAbstractButton>(t, "preset-2"), Qt::LeftButton);
        aguardarCarga(t);
        const auto q = consultaDe(pedidos().last());
        const QDate hoje = QDate::currentDate();
        // Both ends count, so 30 days reach back 29: from the 30th of a month to its 1st.
        QCOMPARE(q.value(QStringLiteral("de")), isoData(hoje.addDays(-29)));
        QCOMPARE(q.value(QStringLiteral("ate")), isoData(hoje));
        QCOMPARE(q.value(QStringLiteral("pagina")), QStringLiteral("1"));
        QCOMPARE(t->consulta().front().first, QStringLiteral("de"));  // key order: de, ate, busca, categoria, pagina

        // Returns to page 3 first, so that pagina=1 in the next request can come only from
        // choosing the category.
        resposta_ = pagina(3, 5, 20, 20, 90);
        t->irParaPagina(3);
        aguardarCarga(t);
        QTest::mouseClick(achar<QAbstractButton>(t, "categoria-prestador"), Qt::LeftButton);
        aguardarCarga(t);
        const auto c = consultaDe(pedidos().last());
        QCOMPARE(c.value(QStringLiteral("categoria")), QStringLiteral("prestador"));
        QCOMPARE(c.value(QStringLiteral("pagina")), QStringLiteral("1"));
        QVERIFY(achar<QAbstractButton>(t, "categoria-prestador")->isChecked());
    }

    // Page 2 of 2, 20 per page, 7 records, 27 in all.
    void paginacao() {
        // Six generated records plus id 99 make seven. The range starts at (2 - 1) * 20 + 1 = 21
        // and ends at 21 + 7 - 1 = 27.
        resposta_ = pagina(2, 2, 20, 6, 27);
        auto* t = abrir();
        QCOMPARE(achar<QLabel>(t, "texto-paginacao")->text(), QStringLiteral("Mostrando 21–27 de 27\nPágina 2 de 2"));
        QVERIFY(achar<QAbstractButton>(t, "btn-pagina-anterior")->isEnabled());
        QVERIFY(!achar<QAbstractButton>(t, "btn-pagina-proxima")->isEnabled());
        QTest::mouseClick(achar<QAbstractButton>(t, "btn-pagina-anterior"), Qt::LeftButton);
        aguardarCarga(t);
        QCOMPARE(consultaDe(pedidos().last()).value(QStringLiteral("pagina")), QStringLiteral("1"));
    }

    // Read from the bottom of a page, "Próxima página" opens the next one on its
    // first record; Home and End go to the list's ends. A page button without
    // a page to go to looks apart (an outline, no fill), not only greyer.
    void novaPaginaNoPrimeiroRegistro() {
        resposta_ = pagina(1, 3, 20, 20, 60);
        // A lower window than abrir uses, so that the 21 records overflow and the list has
        // something to scroll.
        auto* t = abrirTela<RelatoriosScreen>(raiz_, *app_, QSize(1280, 600));
        aguardarCarga(t);
        auto* anterior = achar<BotaoPintado>(t, "btn-pagina-anterior");
        auto* proxima = achar<BotaoPintado>(t, "btn-pagina-proxima");
        const AppPalette& pal = Tema::atual().pal();
        // On page 1 of 3 the previous button has no target and the next one has, so both looks can
        // be compared at once.
        QVERIFY(bool(anterior->estilo().contorno));
        QCOMPARE(anterior->estilo().fundo(pal).alpha(), 0);
        QVERIFY(!proxima->estilo().contorno);
        QVERIFY(proxima->estilo().fundo(pal) != pal.bg && proxima->estilo().fundo(pal).alpha() == 255);

        auto* lista = qobject_cast<PageList*>(t->corpo()->conteudo());
        QScrollBar* barra = lista->verticalScrollBar();
        QVERIFY(barra->maximum() > 0);
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_End);
        QCOMPARE(barra->value(), barra->maximum());
        QTest::keyClick(lista, Qt::Key_Home);
        QCOMPARE(barra->value(), 0);
        // Back to the bottom before changing page; from the top, the check below would pass
        // without any scrolling.
        QTest::keyClick(lista, Qt::Key_End);

        resposta_ = pagina(2, 3, 20, 20, 60);
        QTest::mouseClick(proxima, Qt::LeftButton);
        aguardarCarga(t);
        // Fetches list and record afresh on each poll, since the load replaces them, and counts a
        // missing one as not yet there.
        auto primeiroVisivel = [t] {
            auto* l = qobject_cast<PageList*>(t->corpo()->conteudo());
            auto* r = l ? l->widget()->findChild<QWidget*>(QStringLiteral("registro-0")) : nullptr;
            if (!r) return false;
            // The record's top in viewport coordinates: below 0 it is cut off, and up to 39 px of
            // space above it is accepted.
            const int y = r->mapTo(l->viewport(), QPoint(0, 0)).y();
            return y >= 0 && y < 40;
        };
        QVERIFY(esperar(primeiroVisivel));
    }

    // Without an exit on today's date: "No local"; on another day: the duration or "—".
    void noLocalECategorias() {
        const QString hoje = isoData(QDate::currentDate());
        // With n = 0 and an extra given, the answer holds just these two records. Both have a null
        // exit, so the day alone decides who is still on site.
        resposta_ = pagina(1, 1, 20, 0, 2,
                           QStringLiteral(R"({"nome":"Ana","categoria":"prestador","categoriaRotulo":"Prestadora",)"
                                          R"("dia":"%1","entrada":"08:00","saida":null},)"
                                          R"({"nome":"Bia","categoria":"visitante","categoriaRotulo":"Visita",)"
                                          R"("dia":"2025-05-02","saida":null})")
                               .arg(hoje));
        auto* t = abrir();
        auto* ana = achar<TileRegistro>(t, "registro-0");
        auto* bia = achar<TileRegistro>(t, "registro-1");
        QVERIFY(ana->noLocal());
        QVERIFY(!bia->noLocal());
        QCOMPARE(bia->textoDuracao(), QStringLiteral("—"));
        const AppPalette& pal = Tema::atual().pal();
        // Colours follow the category key, while the text shown is the label the server sent, here
        // "Visita" for "visitante".
        QCOMPARE(TileRegistro::coresCategoria(QStringLiteral("prestador"), pal).first, pal.orangeSoft);
        QCOMPARE(TileRegistro::coresCategoria(QStringLiteral("visitante"), pal).first, pal.amberSoft);
        QCOMPARE(bia->registro().categoriaRotulo, QStringLiteral("Visita"));
        QVERIFY(ana->accessibleDescription().contains(QStringLiteral("no local")));
        QVERIFY(ana->heightForWidth(300) > ana->heightForWidth(900));  // the row wraps when narrow
        QVERIFY(ana->height() >= ana->heightForWidth(ana->width()));   // laid out at its full height
    }

    // The period sheet: two days chosen (in reverse), applied, sent as de/ate.
    void periodoEscolhido() {
        auto* t = abrir();
        // The task stays pending while the sheet is open, so it is kept and awaited only after the
        // apply button has been clicked.
        auto escolha = t->escolherPeriodo();
        FolhaPeriodo* folha = nullptr;
        QVERIFY(esperar([&] { return (folha = raiz_->findChild<FolhaPeriodo*>()) != nullptr; }));
        folha->escolherDia(QDate(2025, 5, 20));
        folha->escolherDia(QDate(2025, 5, 10));
        QCOMPARE(folha->inicio(), QDate(2025, 5, 10));
        QCOMPARE(folha->fim(), QDate(2025, 5, 20));
        // A third click on a valid day could alter the range; this one must leave 10 to 20 May as
        // it is.
        folha->escolherDia(QDate(2019, 12, 31));  // before the first selectable day: ignored
        QCOMPARE(folha->inicio(), QDate(2025, 5, 10));
        QTest::mouseClick(folha->findChild<QAbstractButton*>(QStringLiteral("btn-aplicar-periodo")), Qt::LeftButton);
        aguardar(std::move(escolha));
        aguardarCarga(t);
        const auto q = consultaDe(pedidos().last());
        QCOMPARE(q.value(QStringLiteral("de")), QStringLiteral("2025-05-10"));
        QCOMPARE(q.value(QStringLiteral("ate")), QStringLiteral("2025-05-20"));
    }

    // The export: the echo's period, no page, a file in Downloads; then the failures.
    void exportar() {
        QTemporaryDir casa;
        // The Downloads folder is found through HOME, so pointing it at a temporary directory
        // keeps the test out of the real one. The old value is put back further down.
        const QByteArray homeAntes = qgetenv("HOME");
        qunsetenv("USERPROFILE");
        qputenv("HOME", casa.path().toLocal8Bit());
        auto* t = abrir();
        srv_->responder("GET", "/api/relatorios/exportar",
                        {RespostaFalsa::Modo::Normal, 200, "nome;hora\nAna;10:00\n", "text/csv"});
        // The handler from init answers 404 to the export path. It goes once the screen has
        // loaded, and the registered answers take over.
        srv_->manipulador = nullptr;
        aguardar(t->exportar());
        const auto req = srv_->requisicoesPara("/api/relatorios/exportar");
        QCOMPARE(req.size(), 1);
        QCOMPARE(req[0].alvo(), QByteArray("/api/relatorios/exportar?de=2025-05-01&ate=2025-05-31"));
        QFile f(casa.filePath(QStringLiteral("Downloads/relatorio-acessos_2025-05-01_a_2025-05-31.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file starts with the UTF-8 byte order mark, which the server's body doesn't have: it
        // is added on saving.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBFnome;hora\nAna;10:00\n"));
        BarraMensagens* barra = BarraMensagens::existente(t);
        QCOMPARE(barra->texto(),
                 QStringLiteral("relatorio-acessos_2025-05-01_a_2025-05-31.csv salvo na pasta Downloads."));
        QVERIFY(!t->exportando());
        QVERIFY(t->botaoExportar()->isEnabled());

        // A failed download reports the HTTP status, not the server's own text.
        srv_->responderJson("GET", "/api/relatorios/exportar", 500, R"({"mensagem":"Exportação indisponível."})");
        aguardar(t->exportar());
        QCOMPARE(barra->texto(), QStringLiteral("Falha ao baixar (HTTP 500)."));

        srv_->responder("GET", "/api/relatorios/exportar", {RespostaFalsa::Modo::Normal, 200, "x", "text/csv"});
        // Without HOME there is no folder to save to, although the download itself succeeds. HOME
        // is restored before the comparison, so a failure there doesn't leave it unset.
        qunsetenv("HOME");
        aguardar(t->exportar());
        qputenv("HOME", homeAntes);
        QCOMPARE(barra->texto(), RelatoriosScreen::kFalhaExportar);
        QVERIFY(t->botaoExportar()->isEnabled());

        // A 401 signs out; its technical text must not follow onto the sign-in screen.
        barra->esconder();
        srv_->responderJson("GET", "/api/relatorios/exportar", 401, R"({"mensagem":"Token inválido."})");
        aguardar(t->exportar());
        QVERIFY(esperar([this] { return app_->saiuPorExpiracao(); }));
        QVERIFY(!barra->texto().contains(QStringLiteral("401")));
    }
};

// QTEST_MAIN supplies the application object widgets need. The moc include after it is required
// because a Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TstRelatoriosScreen)
#include "tst_relatorios_screen.moc"
