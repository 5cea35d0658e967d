/*
 * Runs the registry tab on its own over a fixed registry of four people from a fake server, works
 * its chips, search field and export button, and compares the ids listed, row by row, with the
 * expected order. init() builds the server, the controller, the root widget and the tab, then
 * waits for the first load, so the tests start with a filled list. Filtering, ordering and
 * searching happen in the tab on data already loaded, which is why those checks follow the input
 * without a wait.
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/pessoas/barra_vista_cadastro.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/lista_pessoas.h"
#include "screens/pessoas/pessoas_screen.h"
#include "sessao_teste.h"
#include "shell/app_scope.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/chip_filtro.h"
#include "widgets/search_field.h"
#include "widgets/tema_aplicacao.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// The registrations 10, 9 and 2 sort as 10, 2, 9 when taken as text, so a wrong comparison shows.
// Person 3 is inactive, has a card and has no registration; person 2 is the active one without a
// card.
const QByteArray kCadastro =
    R"({"podeEditar":true,"resumo":{"ativas":3,"semCartaoAtivo":1},"pessoas":[)"
    R"({"id":1,"nome":"João Silva","cargo":"Cozinha","matricula":"10","ativo":true,)"
    R"("cartoes":[{"id":11,"uid":"04A3B2C1","ativo":true}]},)"
    R"({"id":2,"nome":"Cláudio Reis","cargo":"Portaria","matricula":"9","ativo":true,"cartoes":[]},)"
    R"({"id":3,"nome":"Ana Dias","cargo":"Limpeza","ativo":false,"cartoes":[{"id":31,"uid":"FF01","ativo":true}]},)"
    R"({"id":4,"nome":"Bia Luz","cargo":"Cozinha","matricula":"2","ativo":true,)"
    R"("cartoes":[{"id":41,"uid":"AB12","ativo":true}]}]})";

}  // namespace

// The registry's own views in the tab: filters, orders, the accent-blind
// search and the export of the list shown.
class TstCadastroVistas : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // Owned by raiz_ through the parent given in init(), so it dangles once cleanup() has run.
    CadastroPessoasTab* tab_ = nullptr;

    ListaPessoas* lista() const { return tab_->lista(); }
    // Reads the rows as displayed, after filter, order and search, so one comparison covers both
    // membership and order.
    std::vector<qint64> listados() const {
        std::vector<qint64> v;
        for (int i = 0; i < lista()->linhas(); ++i) v.push_back(lista()->pessoaDaLinha(i).id);
        return v;
    }
    BarraVistaCadastro* barra() const { return tab_->barraVista(); }

private Q_SLOTS:
    void initTestCase() { prepararTelas(); }
    void init() {
        srv_ = std::make_unique<FakeServer>();
        srv_->manipulador = [](const RequisicaoCrua& r) {
            if (r.caminho() == "/api/login") return RespostaFalsa::json(200, kLoginAna);
            if (r.caminho() == "/api/pessoas/cadastro") return RespostaFalsa::json(200, kCadastro);
            return RespostaFalsa::json(404, R"({"mensagem":"?"})");
        };
        app_ = controladorConectado(srv_->baseUrl());
        raiz_ = std::make_unique<QWidget>();
        AppScope::definir(raiz_.get(), app_.get());
        auto* l = new QVBoxLayout(raiz_.get());
        tab_ = new CadastroPessoasTab(*app_, 3s, raiz_.get());
        l->addWidget(tab_);
        raiz_->resize(1100, 900);
        raiz_->show();
        // Both conditions matter: the list does not exist until data has been shown. If this fails
        // in init(), QTest skips the test body.
        QVERIFY(esperar([this] { return !tab_->corpo()->rodando() && tab_->lista(); }));
    }
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // The chips carry the counts; a filter, an order and the search combine,
    // and all three outlast a reload.
    void filtrosOrdemEBusca() {
        QCOMPARE(barra()->chipFiltro(FiltroCadastro::semCartaoAtivo)->text(), QStringLiteral("Sem cartão ativo (1)"));
        QCOMPARE(barra()->chipFiltro(FiltroCadastro::inativas)->text(), QStringLiteral("Inativas (1)"));
        // Counts the inactive person as well.
        QCOMPARE(barra()->chipFiltro(FiltroCadastro::todas)->text(), QStringLiteral("Todas (4)"));
        QVERIFY2(semNomeAcessivel(barra()).isEmpty(), qPrintable(semNomeAcessivel(barra()).join(QLatin1Char(' '))));

        barra()->chipFiltro(FiltroCadastro::inativas)->toggle();  // a screen reader's toggle action
        QCOMPARE(listados(), std::vector<qint64>{3});
        QTest::mouseClick(barra()->chipFiltro(FiltroCadastro::todas), Qt::LeftButton);
        QCOMPARE(listados(), (std::vector<qint64>{1, 2, 3, 4}));

        QTest::mouseClick(barra()->chipOrdem(OrdemCadastro::matricula), Qt::LeftButton);
        QCOMPARE(listados(), (std::vector<qint64>{4, 2, 1, 3}));  // 2, 9, 10, none
        QTest::mouseClick(barra()->chipOrdem(OrdemCadastro::nome), Qt::LeftButton);
        // One order at a time: choosing the name releases the registration.
        QVERIFY(!barra()->chipOrdem(OrdemCadastro::matricula)->isChecked());
        // Ana, Bia, Cláudio, João.
        QCOMPARE(listados(), (std::vector<qint64>{3, 4, 2, 1}));
        QTest::mouseClick(barra()->chipOrdem(OrdemCadastro::nome), Qt::LeftButton);  // off: the server's order
        QCOMPARE(listados(), (std::vector<qint64>{1, 2, 3, 4}));

        // Accents and case aside; a UID typed with a separator.
        QTest::keyClicks(tab_->campoBusca()->controlador(), QStringLiteral("claudio"));
        QCOMPARE(listados(), std::vector<qint64>{2});
        // Each search has to be cleared first, or the next text would be appended to it.
        tab_->campoBusca()->controlador()->clear();
        QTest::keyClicks(tab_->campoBusca()->controlador(), QStringLiteral("JOAO"));
        QCOMPARE(listados(), std::vector<qint64>{1});
        tab_->campoBusca()->controlador()->clear();
        // The typed "04:a3" has to match the UID 04A3B2C1, so the colon and the letter case are
        // ignored.
        QTest::keyClicks(tab_->campoBusca()->controlador(), QStringLiteral("04:a3"));
        QCOMPARE(listados(), std::vector<qint64>{1});
        tab_->campoBusca()->controlador()->clear();

        // The count line's link leads to the same view as its chip.
        auto* contagens = tab_->findChild<QLabel*>(QStringLiteral("contagens-cadastro"));
        QVERIFY(contagens->text().contains(QStringLiteral("href=\"#sem-cartao\"")));
        // Emitted by hand with the address checked above, which avoids looking for the link's
        // position inside the rich text.
        Q_EMIT contagens->linkActivated(QStringLiteral("#sem-cartao"));
        QVERIFY(barra()->chipFiltro(FiltroCadastro::semCartaoAtivo)->isChecked());
        QCOMPARE(listados(), std::vector<qint64>{2});
        // Turns an order on next to the filter and leaves both set for the reload below.
        QTest::mouseClick(barra()->chipOrdem(OrdemCadastro::nome), Qt::LeftButton);

        tab_->recarregar();
        QVERIFY(esperar([this] { return !tab_->corpo()->rodando(); }));
        QVERIFY(barra()->chipFiltro(FiltroCadastro::semCartaoAtivo)->isChecked());
        // With a single person listed the order cannot be seen in the rows, so the chip is asked
        // instead.
        QVERIFY(barra()->chipOrdem(OrdemCadastro::nome)->isChecked());
        QCOMPARE(listados(), std::vector<qint64>{2});

        // A filter that leaves nobody says so.
        QTest::keyClicks(tab_->campoBusca()->controlador(), QStringLiteral("bia"));
        QVERIFY(!lista()->isVisible());
        // Bia has an active card, so the search and the filter together match nobody. The separate
        // "sem-pessoas" view must stay hidden, as the registry itself is not empty.
        QVERIFY(tab_->findChild<VistaVazia*>()->isVisible());
        QVERIFY(!tab_->findChild<QWidget*>(QStringLiteral("sem-pessoas"))->isVisible());
    }

    // What is shown goes to Downloads, in the order shown, with the mark.
    void exportarLista() {
        QTemporaryDir casa;
        // Kept so that the real value can be put back; meanwhile Downloads is looked up inside the
        // temporary folder.
        const QByteArray homeAntes = qgetenv("HOME");
        qunsetenv("USERPROFILE");
        qputenv("HOME", casa.path().toLocal8Bit());
        // Leaves person 2 alone in the list, which gives a file of one row.
        barra()->chipFiltro(FiltroCadastro::semCartaoAtivo)->toggle();
        barra()->botaoExportar()->click();
        // The file name carries the active filter and today's date.
        const QString nome = QStringLiteral("cadastro-pessoas-sem-cartao-ativo_%1.csv")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QFile f(casa.filePath(QStringLiteral("Downloads/") + nome));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file opens with the UTF-8 byte order mark and ends its lines with CRLF. No card
        // leaves an empty field between two semicolons; "operador" is filled in, since the
        // registry above gives no category.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBFnome;cargo;categoria;matricula;cartoes;situacao;presente\r\n"
                                         "Cl\xC3\xA1udio Reis;Portaria;operador;9;;ativa;n\xC3\xA3o\r\n"));
        BarraMensagens* mensagens = BarraMensagens::existente(tab_);
        QCOMPARE(mensagens->texto(), nome + QStringLiteral(" salvo na pasta Downloads."));
        QCOMPARE(mensagens->acao(), QStringLiteral("Abrir pasta"));

        // Nothing listed: nothing written.
        QTest::keyClicks(tab_->campoBusca()->controlador(), QStringLiteral("zzz"));
        barra()->botaoExportar()->click();
        QCOMPARE(mensagens->texto(), QStringLiteral("A lista está vazia: não há o que exportar."));

        // No folder to write to: a message, nothing lost.
        tab_->campoBusca()->controlador()->clear();
        // USERPROFILE is already unset, so now neither variable leads to a folder.
        qunsetenv("HOME");
        barra()->botaoExportar()->click();
        // Restored before the checks, because a failing QCOMPARE returns from the function at
        // once.
        qputenv("HOME", homeAntes);
        QCOMPARE(mensagens->texto(), QStringLiteral("Não foi possível exportar a lista."));
        QCOMPARE(listados(), std::vector<qint64>{2});
    }
};

QTEST_MAIN(TstCadastroVistas)
#include "tst_cadastro_vistas.moc"
