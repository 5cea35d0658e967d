/*
 * Checks the list of one person's entries and exits, built directly and opened from the registry's
 * menu, against a fake server that plays login, registry and reports. One handler answers by path
 * and reads status_ at the time of the request, so a test can turn failure on and off between
 * loads. The server has to exist before the controller signs in, and the root widget owns the
 * screens and goes first on teardown.
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/passagens_pessoa.h"
#include "screens/relatorios/tile_registro.h"
#include "sessao_teste.h"
#include "shell/app_scope.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/botao_pintado.h"
#include "widgets/error_state.h"
#include "widgets/rotulo.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// The records are joined after the arg() calls, so a percent sign in them could not be taken for a
// placeholder. The page size is fixed at 2, and the array opened in the template is closed at the
// end.
QByteArray pagina(int p, int paginas, int total, const QByteArray& registros) {
    return QStringLiteral(R"({"filtros":{"de":"2025-05-01","ate":"2025-05-30"},"total":%1,"pagina":%2,)"
                          R"("paginas":%3,"porPagina":2,"registros":[)")
               .arg(total)
               .arg(p)
               .arg(paginas)
               .toUtf8() +
           registros + "]}";
}

const QByteArray kAna =
    R"({"nome":"Ana Souza","cargo":"Cozinha","dia":"2025-05-29","entrada":"07:00","saida":"15:00"})";
// This name contains "Ana Souza", so a search by text returns both records, though they belong to
// different people.
const QByteArray kAnaLonga =
    R"({"nome":"Ana Souza Lima","cargo":"Portaria","dia":"2025-05-29","entrada":"08:00","saida":null})";

// The id 1 is the one peloMenu() opens the menu for, and the name is what the search must then
// carry.
const QByteArray kCadastro =
    R"({"podeEditar":true,"resumo":{"ativas":1,"semCartaoAtivo":0},"pessoas":[)"
    R"({"id":1,"nome":"Ana Souza","cargo":"Cozinha","ativo":true,"cartoes":[{"id":11,"uid":"AB12","ativo":true}]}]})";

}  // namespace

// A person's entries and exits of the last 30 days, from the reports.
class TstPassagensPessoa : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // Applies to the reports' path alone, so login and registry keep working while the reports
    // fail.
    int status_ = 200;

    QList<RequisicaoCrua> pedidos() const { return srv_->requisicoesPara("/api/relatorios"); }
    PessoaCadastro ana() const {
        PessoaCadastro p;
        p.id = 1;
        p.nome = QStringLiteral("Ana Souza");
        return p;
    }
    PassagensPessoa* abrir() {
        // The fixed date makes the range predictable: 30 days counting both ends, from 1 May to 30
        // May. The root owns the widget.
        auto* f = new PassagensPessoa(raiz_.get(), *app_, ana(), QDate(2025, 5, 30));
        // QVERIFY contains a plain return, which would not compile in a function returning a
        // pointer; the lambda called on the spot absorbs it.
        [&] { QVERIFY(esperar([f] { return !f->corpo()->rodando(); })); }();
        return f;
    }

private Q_SLOTS:
    void initTestCase() { prepararTelas(); }
    void init() {
        srv_ = std::make_unique<FakeServer>();
        status_ = 200;
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            if (r.caminho() == "/api/login") return RespostaFalsa::json(200, kLoginAna);
            if (r.caminho() == "/api/pessoas/cadastro") return RespostaFalsa::json(200, kCadastro);
            if (r.caminho() == "/api/relatorios") {
                if (status_ != 200) return RespostaFalsa::json(status_, R"({"mensagem":"Relatórios fora do ar."})");
                // A target without "pagina=2" gets page 1 with two records; page 2 has just Ana's,
                // to make the total of 3.
                return r.alvo().contains("pagina=2")
                           ? RespostaFalsa::json(200, pagina(2, 2, 3, kAna))
                           : RespostaFalsa::json(200, pagina(1, 2, 3, kAna + "," + kAnaLonga));
            }
            return RespostaFalsa::json(404, R"({"mensagem":"?"})");
        };
        app_ = controladorConectado(srv_->baseUrl());
        raiz_ = std::make_unique<QWidget>();
        AppScope::definir(raiz_.get(), app_.get());
        // peloMenu() adds its tab to this layout, so it has to exist before the test runs.
        new QVBoxLayout(raiz_.get());
        raiz_->resize(1000, 800);
        raiz_->show();
    }
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // The reports' endpoint with the 30 days and the name; another person
    // whose name contains this one is left out, and said so; the same paging.
    void paginasDaPessoa() {
        auto* f = abrir();
        QCOMPARE(pedidos().size(), 1);
        QCOMPARE(pedidos()[0].alvo(),
                 QByteArray("/api/relatorios?de=2025-05-01&ate=2025-05-30&busca=Ana+Souza&pagina=1"));
        // Two records arrive and one tile is shown: "Ana Souza Lima" is dropped by comparing the
        // full name.
        QCOMPARE(f->findChildren<TileRegistro*>().size(), 1);
        QVERIFY(f->findChild<Rotulo*>(QStringLiteral("nota-homonimos")));
        // The range comes from the server's paging, not from the tiles: page 1 of size 2 reads 1–2
        // of 3 although one record was left out.
        QCOMPARE(f->findChild<Rotulo*>(QStringLiteral("texto-paginacao"))->text(),
                 QStringLiteral("Mostrando 1–2 de 3\nPágina 1 de 2"));
        auto* anterior = f->findChild<BotaoPintado*>(QStringLiteral("btn-pagina-anterior"));
        auto* proxima = f->findChild<BotaoPintado*>(QStringLiteral("btn-pagina-proxima"));
        QVERIFY(!anterior->isEnabled());
        QVERIFY(proxima->isEnabled());
        // On failure the message lists the widgets lacking an accessible name.
        QVERIFY2(semNomeAcessivel(f).isEmpty(), qPrintable(semNomeAcessivel(f).join(QLatin1Char(' '))));

        // By keyboard: the focus stays on the paging row across the page change.
        proxima->setFocus();
        QTest::keyClick(proxima, Qt::Key_Space);
        // Waits for the request first, then for the load to end.
        QVERIFY(esperar([this] { return pedidos().size() == 2; }));
        QVERIFY(esperar([f] { return !f->corpo()->rodando(); }));
        QVERIFY(pedidos()[1].alvo().endsWith("&pagina=2"));
        QCOMPARE(f->pagina(), 2);
        // The old page's widgets go with a deferred delete.
        QVERIFY(esperar([f] { return !f->findChild<Rotulo*>(QStringLiteral("nota-homonimos")); }));
        // Page 2 is the last, so the button that had the focus becomes disabled and the focus must
        // move to its neighbour instead of being lost.
        QVERIFY(esperar([f] {
            QWidget* foco = QApplication::focusWidget();
            return foco && foco->objectName() == QStringLiteral("btn-pagina-anterior");
        }));
        QVERIFY(!f->findChild<BotaoPintado*>(QStringLiteral("btn-pagina-proxima"))->isEnabled());
    }

    void falhaERetentativa() {
        // Set before opening, because the load starts when the widget is built.
        status_ = 500;
        auto* f = abrir();
        auto* erro = f->findChild<ErrorState*>();
        QVERIFY(erro);
        status_ = 200;
        f->corpo()->recarregar();
        // Waits for a tile as well, since a load that failed again would also stop running.
        QVERIFY(esperar([f] { return !f->corpo()->rodando() && !f->findChildren<TileRegistro*>().isEmpty(); }));
    }

    // From the person's menu in the registry.
    void peloMenu() {
        auto* tab = new CadastroPessoasTab(*app_, 3s, raiz_.get());
        raiz_->layout()->addWidget(tab);
        QVERIFY(esperar([tab] { return !tab->corpo()->rodando() && tab->lista(); }));
        tab->abrirMenu(1, nullptr);
        // Waits up to a second for the popup to appear before taking its pointer.
        QVERIFY(esperar([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 1000));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* passagens = menu->findChild<QAction*>(QStringLiteral("acao-passagens"));
        QVERIFY(passagens);
        QCOMPARE(passagens->text(), QStringLiteral("Passagens recentes"));
        // trigger() runs the action without a click, so the menu stays open and is closed by hand.
        passagens->trigger();
        menu->close();
        // The list is searched for under the root, as the menu action creates it and gives the
        // test no pointer.
        QVERIFY(esperar([this] { return raiz_->findChild<PassagensPessoa*>() != nullptr; }));
        QVERIFY(esperar([this] { return pedidos().size() == 1; }));
        QVERIFY(pedidos()[0].alvo().contains("busca=Ana+Souza"));
    }
};

QTEST_MAIN(TstPassagensPessoa)
#include "tst_passagens_pessoa.moc"
