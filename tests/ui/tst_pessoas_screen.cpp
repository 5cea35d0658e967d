/*
 * Runs the people page and its registry tab against a fake HTTP server and checks what the user
 * would see and what the server received. `init` starts the server, signs a controller in and
 * installs a handler that answers from member variables, so a test sets those variables before it
 * opens a screen. `abrirPagina` builds the whole page, while `abrirCadastro` builds the registry
 * tab alone; both come back after the first load has ended. Tests then act through widgets or tab
 * methods and compare the requests recorded by path. Actions that ask something return a task,
 * which stays pending while the test answers the dialog or sheet and is awaited afterwards.
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/desenho.h"
#include "screens/pessoas/lista_pessoas.h"
#include "screens/pessoas/grupo_card.h"
#include "screens/pessoas/pessoas_screen.h"
#include "sessao_teste.h"
#include "shell/app_scope.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/error_state.h"
#include "widgets/folha.h"
#include "widgets/search_field.h"
#include "widgets/tab_refresh.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// An empty `grupos` leaves the key out of the JSON altogether instead of sending an empty list.
// Both arguments are pasted in unescaped, so `data` must not contain quotes or backslashes.
QByteArray presentes(const QByteArray& grupos, const QByteArray& data = "Terça-feira, 15 de dezembro de 2026") {
    return R"({"dataExtenso":")" + data + R"(","cardsResumo":[{"chave":"total","label":"Presentes agora","valor":3}])" +
           (grupos.isEmpty() ? QByteArray() : R"(,"grupos":)" + grupos) + "}";
}

// The third group claims 3 present but lists nobody, which lets a test tell the server's count
// from the number of people listed. "ANA MARIA" and the function "Banana" both contain "ana", one
// in the name and one in the function.
const QByteArray kGrupos =
    R"([{"chave":"operadores","titulo":"Operadores","presentes":3,"pessoas":[)"
    R"({"nome":"ANA MARIA","funcao":"Cozinha","entrada":"07:10"},{"nome":"Bruno","funcao":"Banana","entrada":"07:20"},)"
    R"({"nome":"Carla","funcao":"Limpeza","entrada":"07:30"}]},)"
    R"({"chave":"supervisores","titulo":"Supervisores","presentes":1,"pessoas":[{"nome":"Diego","funcao":"Turno"}]},)"
    R"({"chave":"prestadores","titulo":"Prestadores","presentes":3,"pessoas":[]}])";

// A registry answer; `pessoas` is the inner JSON of the list.
QByteArray cadastro(bool podeEditar, const QByteArray& pessoas, int ativas = 2, int semCartao = 1) {
    // The placeholders are filled before `pessoas` is appended, so a percent sign in that JSON is
    // never taken for one. The template ends inside the open array, and the tail closes both array
    // and object.
    return QStringLiteral(R"({"podeEditar":%1,"resumo":{"ativas":%2,"semCartaoAtivo":%3},"pessoas":[)")
               .arg(podeEditar ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(ativas)
               .arg(semCartao)
               .toUtf8() +
           pessoas + "]}";
}

// List items without the surrounding brackets, which `cadastro` adds. Ana is active with one
// active and one disabled card; Bruno is inactive, has no cards, no registration number and a
// negative id, so the two cover opposite branches of the row and its actions.
const QByteArray kPessoas =
    R"({"id":1,"nome":"Ana Souza","cargo":"Cozinha","categoria":"operador","categoriaRotulo":"Operador",)"
    R"("matricula":"77","ativo":true,"presente":true,"cartoes":[{"id":11,"uid":"04A3B2C1","ativo":true},)"
    R"({"id":12,"uid":"FF01","ativo":false}]},)"
    R"({"id":-3,"nome":"Bruno Lima","cargo":"Portaria","categoria":"supervisor","categoriaRotulo":"Supervisor",)"
    R"("ativo":false,"cartoes":[]})";

}  // namespace

// Qt Test uses one object for all the slots and calls `init` and `cleanup` around each test, and
// around each data row too. Members therefore outlive a single test unless `init` sets them again.
class TstPessoasScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    // Screens are built with a reference to this controller, so it must outlive `raiz_`.
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // Bodies of the two main GET answers. The handler reads them when a request arrives, so a
    // change also affects later reloads of a screen that is already open.
    QByteArray presentes_, cadastro_;
    int statusCadastro_ = 200;
    QByteArray respostaEscrita_ = R"({"mensagem":"Feito no servidor."})";
    int statusEscrita_ = 200;

    // Returns the list by value, a snapshot: call it again after an action to see new requests.
    QList<RequisicaoCrua> pedidos(const char* caminho) const { return srv_->requisicoesPara(caminho); }

    // On failure QVERIFY executes a plain `return`, which would not compile in a function that
    // returns a pointer. Wrapped in a lambda it records the failure and leaves only the lambda, so
    // the caller still gets the page.
    PessoasScreen* abrirPagina(QSize tamanho = QSize(1280, 900)) {
        auto* t = abrirTela<PessoasScreen>(raiz_, *app_, tamanho);
        [&] { QVERIFY(esperar([t] { return !t->corpo()->rodando(); })); }();
        return t;
    }
    // Shows the tab without the page around it, so no request of the present-now segment mixes
    // into the counts. The size matters: a low window forces the list to scroll.
    CadastroPessoasTab* abrirCadastro(QSize tamanho = QSize(1100, 900)) {
        raiz_ = std::make_unique<QWidget>();
        // The scope is attached to the root before the tab is created, so a lookup through the
        // tab's parents finds the controller from the start.
        AppScope::definir(raiz_.get(), app_.get());
        auto* l = new QVBoxLayout(raiz_.get());
        auto* tab = new CadastroPessoasTab(*app_, 3s, raiz_.get());
        l->addWidget(tab);
        raiz_->resize(tamanho);
        raiz_->show();
        [&] { QVERIFY(esperar([tab] { return !tab->corpo()->rodando(); })); }();
        return tab;
    }
    // A timeout fails the test but returns only from this helper, so the calling test runs on to
    // its next line.
    static void aguardarCarga(CadastroPessoasTab* tab) {
        QVERIFY(esperar([tab] { return !tab->corpo()->rodando(); }));
    }
    // The overlay of the given kind over the root, once it is open.
    template <typename T>
    T* sobreposicao() {
        T* s = nullptr;
        // The condition stores its find in `s` and skips an overlay that is already closing, as
        // one from an earlier step may still be there. The result of the wait is ignored: after 2
        // seconds the caller gets null, or an overlay that is still closing.
        esperar([&] { return (s = raiz_->findChild<T*>()) && !s->fechando(); }, 2000);
        return s;
    }
    // `dentro` must not be null, since it is searched before anything is checked. `click()` emits
    // the button's signals directly, without mouse events, so the button need not be scrolled into
    // view.
    void clicar(QWidget* dentro, const char* nome) {
        auto* b = dentro->findChild<QAbstractButton*>(QLatin1String(nome));
        QVERIFY2(b, nome);
        b->click();
    }

private Q_SLOTS:
    // The order matters: the server must exist before its address can be used, and the login
    // answer must be in place before `controladorConectado` runs.
    void init() {
        srv_ = std::make_unique<FakeServer>();
        srv_->responderJson("POST", "/api/login", 200, kLoginAna);
        app_ = controladorConectado(srv_->baseUrl());
        presentes_ = presentes(kGrupos);
        cadastro_ = cadastro(true, kPessoas);
        // The status codes are put back because an earlier test may have left a 404 or 409 in
        // them.
        statusCadastro_ = 200;
        statusEscrita_ = 200;
        // The exact paths are tested before the general POST case, which answers any write with
        // the same body and status. Anything else gets a 404, so a request to an unexpected path
        // shows up as a failure.
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            const QByteArray c = r.caminho();
            if (c == "/api/pessoas") return RespostaFalsa::json(200, presentes_);
            if (c == "/api/pessoas/cadastro") return RespostaFalsa::json(statusCadastro_, cadastro_);
            if (c == "/api/pessoas/leituras") return RespostaFalsa::json(200, R"({"leituras":[]})");
            if (r.metodo() == "POST") return RespostaFalsa::json(statusEscrita_, respostaEscrita_);
            return RespostaFalsa::json(404, R"({"mensagem":"Rota não encontrada."})");
        };
        srv_->limpar();
    }
    // Teardown runs from user to used: the widgets refer to the controller, and the controller
    // talks to the server.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // ------------------------------------------------------------ present now

    void presentesSemGruposESubtitulo() {
        // With no date the header falls back to the default subtitle, and with no groups the
        // summary cards and the search field still appear.
        presentes_ = presentes({}, "");
        auto* t = abrirPagina();
        auto* conteudo = t->corpo()->conteudo();
        QVERIFY(conteudo->findChild<QWidget*>(QStringLiteral("grade-cards")));
        QVERIFY(conteudo->findChild<SearchField*>(QStringLiteral("campo-busca-presentes")));
        QVERIFY(conteudo->findChildren<GrupoCard*>().isEmpty());
        QCOMPARE(t->cabecalho()->subtitulo(), PessoasScreen::kSubtituloPadrao);
    }

    // The pill shows the server's count; the empty note only without a search;
    // a search keeps matching people by name or function, case-insensitive,
    // ignores spaces around, and leaves out groups where nobody matches.
    void gruposEBusca() {
        auto* t = abrirPagina();
        QCOMPARE(t->cabecalho()->subtitulo(), QStringLiteral("Terça-feira, 15 de dezembro de 2026"));
        // Looks the cards up again on each call, because a search changes which cards exist; a
        // stored list could hold stale pointers.
        auto grupos = [t] { return t->corpo()->conteudo()->findChildren<GrupoCard*>(); };
        QCOMPARE(grupos().size(), 3);
        auto* prestadores = grupos()[2];
        QCOMPARE(prestadores->textoPill(), QStringLiteral("3 presentes"));
        QVERIFY(prestadores->mostraVazio());

        // Trimmed to "ana", it matches ANA MARIA by name and Bruno through "Banana". Carla and
        // Diego match in neither field and the third group has nobody to match, so one card with
        // two people remains.
        t->setBusca(QStringLiteral("  ana "));
        QCOMPARE(grupos().size(), 1);
        const auto listadas = grupos()[0]->listadas();
        QCOMPARE(listadas.size(), size_t(2));
        QCOMPARE(listadas[0].nome, QStringLiteral("ANA MARIA"));
        QCOMPARE(listadas[1].funcao, QStringLiteral("Banana"));
        // Colours follow the position among the listed people.
        QCOMPARE(GrupoCard::corAvatar(1), QRgb(0xFF0D0D0D));
        QCOMPARE(grupos()[0]->textoPill(), QStringLiteral("3 presentes"));  // the server's count, not the matches

        t->setBusca(QStringLiteral("x"));
        QVERIFY(grupos().isEmpty());

        // Cleared: every group back, in the server's order, the empty note too.
        t->setBusca(QString());
        QCOMPARE(grupos().size(), 3);
        // The layout gives the order on screen, while `findChildren` follows the order of the
        // child list. Comparing the two shows that restored cards went back to their proper
        // places.
        auto* gl = t->corpo()->conteudo()->findChild<QWidget*>(QStringLiteral("grupos-presentes"))->layout();
        QCOMPARE(gl->itemAt(0)->widget()->objectName(), grupos()[0]->objectName());
        QVERIFY(qobject_cast<GrupoCard*>(gl->itemAt(2)->widget())->mostraVazio());
        // Narrowed again from everyone: the cards that still match stay the same widgets.
        auto* primeiro = qobject_cast<GrupoCard*>(gl->itemAt(0)->widget());
        t->setBusca(QStringLiteral("ana"));
        QCOMPARE(gl->count(), 1);
        QCOMPARE(gl->itemAt(0)->widget(), primeiro);
        // The same widget now lists two of its three people, so its contents were narrowed in
        // place.
        QCOMPARE(primeiro->listadas().size(), size_t(2));
    }

    // The registry tab is created on its first selection only, with one load.
    void abaCadastroCriadaUmaVez() {
        auto* t = abrirPagina();
        // `cadastro()` stays null until the segment is first chosen, and no registry request has
        // gone out by then.
        QVERIFY(!t->cadastro());
        QVERIFY(pedidos("/api/pessoas/cadastro").isEmpty());
        clicar(t, "aba-pessoas-1");
        QVERIFY(t->cadastro());
        auto* tab = t->cadastro();
        aguardarCarga(tab);
        QCOMPARE(t->cabecalho()->subtitulo(), PessoasScreen::kSubtituloCadastro);
        QCOMPARE(t->abas()->segmento(1)->isChecked(), true);
        t->selecionarAba(0);
        t->selecionarAba(1);
        // Gives an unwanted second load time to reach the server; without the pause the count
        // below could pass simply because the request had not arrived yet.
        QTest::qWait(100);
        QCOMPARE(t->cadastro(), tab);
        QCOMPARE(pedidos("/api/pessoas/cadastro").size(), 1);
        QCOMPARE(t->cabecalho()->subtitulo(), PessoasScreen::kSubtituloCadastro);
        t->selecionarAba(0);
        QCOMPARE(t->cabecalho()->subtitulo(), QStringLiteral("Terça-feira, 15 de dezembro de 2026"));
    }

    // A live change reloads the segment in view; the hidden one reloads once
    // when it is shown again, and not at all when nothing changed.
    void recargaSoDoSegmentoVisivel() {
        auto* t = abrirPagina();
        ContadorRecarga contador;
        // From here on the page follows the counter. No increment happens before both segments
        // have loaded once, so the loads below can be put down to the increments.
        t->seguirRecarga(&contador);
        t->selecionarAba(1);
        auto* tab = t->cadastro();
        aguardarCarga(tab);
        t->selecionarAba(0);
        QVERIFY(!t->corpo()->rodando());

        contador.incrementar();
        // Checked with no wait in between: the reload has to start within `incrementar` itself.
        QVERIFY(t->corpo()->rodando());
        QVERIFY(!tab->corpo()->rodando());
        // A second change while the registry is hidden. It only remains marked as outdated, so two
        // changes cost one reload: the request count goes from 1 to 2 when the segment is shown,
        // not to 3.
        contador.incrementar();
        QVERIFY(!tab->corpo()->rodando());
        QVERIFY(esperar([t] { return !t->corpo()->rodando(); }));
        QCOMPARE(pedidos("/api/pessoas/cadastro").size(), 1);

        t->selecionarAba(1);
        QVERIFY(tab->corpo()->rodando());
        aguardarCarga(tab);
        QCOMPARE(pedidos("/api/pessoas/cadastro").size(), 2);
        contador.incrementar();
        QVERIFY(tab->corpo()->rodando());
        QVERIFY(!t->corpo()->rodando());
        aguardarCarga(tab);
        t->selecionarAba(0);
        // The increment above came while this segment was hidden, so it is its turn to catch up on
        // being shown. The registry loaded after that same increment, which is why it stays idle
        // at the end.
        QVERIFY(t->corpo()->rodando());
        QVERIFY(esperar([t] { return !t->corpo()->rodando(); }));
        t->selecionarAba(1);
        QVERIFY(!tab->corpo()->rodando());
    }

    // With the list's scroll bar showing, the search and the buttons end where
    // the cards do, not over the bar.
    void topoAlinhadoComOsCartoes() {
        auto* tab = abrirCadastro(QSize(1100, 360));
        auto* lista = tab->findChild<ListaPessoas*>();
        // At a height of 360 even two people do not fit. The wait ensures the scroll bar has a
        // range, since otherwise there would be nothing to align around.
        QVERIFY(esperar([lista] { return lista->verticalScrollBar()->maximum() > 0; }));
        auto* raiz = tab->findChild<QWidget*>(QStringLiteral("conteudo-cadastro"));
        // Right edge in the coordinates of a common ancestor, because the widgets have different
        // parents. The value is one pixel past the last column, equally for both sides of the
        // comparison.
        auto direita = [raiz](QWidget* w) { return w->mapTo(raiz, QPoint(w->width(), 0)).x(); };
        // The top row adapts only after the scroll bar has appeared, so the alignment is awaited
        // and not checked at once.
        QVERIFY(esperar([&] {
            return direita(tab->findChild<QWidget*>(QStringLiteral("campo-busca-cadastro"))) ==
                   direita(lista->viewport());
        }));
        QCOMPARE(direita(tab->findChild<QWidget*>(QStringLiteral("btn-adicionar-pessoa"))), direita(lista->viewport()));
    }

    // The "⋮" menu opens under its button, right edges aligned, inside the
    // window; above the button near the window's bottom.
    void posicaoDoMenu_data() {
        QTest::addColumn<QRect>("ancora");
        QTest::addColumn<QPoint>("esperado");
        // Window (100, 50) 1280 × 720; menu 160 × 90.
        QTest::newRow("no meio") << QRect(600, 300, 40, 40) << QPoint(480, 340);
        // The anchor ends at 1340 + 40 = 1380, exactly the window's right edge (100 + 1280), so
        // the menu starts at 1380 - 160 = 1220 and needs no shift.
        QTest::newRow("na borda direita") << QRect(1340, 300, 40, 40) << QPoint(1220, 340);
        // Aligning right edges would give 90 + 40 - 160 = -30, left of the window, so x is held at
        // the window's left edge, 100.
        QTest::newRow("botão mais largo que a janela à esquerda") << QRect(90, 300, 40, 40) << QPoint(100, 340);
        // Below the button the menu would run from 760 to 850, past the window's bottom at 770. It
        // goes above instead: 720 - 90 = 630.
        QTest::newRow("perto do fim") << QRect(600, 720, 40, 40) << QPoint(480, 630);
    }
    void posicaoDoMenu() {
        QFETCH(QRect, ancora);
        QFETCH(QPoint, esperado);
        const QRect janela(100, 50, 1280, 720);
        const QSize menu(160, 90);
        const QPoint p = CadastroPessoasTab::posicaoDoMenu(ancora, menu, janela);
        QCOMPARE(p, esperado);
        QVERIFY(janela.contains(QRect(p, menu)));
    }

    // ------------------------------------------------------------ registry

    void contagens_data() {
        // Only exactly 1 takes the singular, 0 takes the plural, and 1500 gets a point as
        // thousands separator.
        QTest::addColumn<int>("ativas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1") << 1 << "1 pessoa ativa · 1 sem cartão ativo";
        QTest::newRow("0") << 0 << "0 pessoas ativas · 1 sem cartão ativo";
        QTest::newRow("1500") << 1500 << "1.500 pessoas ativas · 1 sem cartão ativo";
    }
    void contagens() {
        QFETCH(int, ativas);
        QFETCH(QString, texto);
        // The list always holds the same two people, so the label can match these numbers only if
        // it uses the server's summary and does not count rows.
        cadastro_ = cadastro(true, kPessoas, ativas, 1);
        auto* tab = abrirCadastro();
        auto* rotulo = tab->findChild<QLabel*>(QStringLiteral("contagens-cadastro"));
        QCOMPARE(rotulo->accessibleName(), texto);
    }

    // Search over name, role, registration number and card UIDs, not the category.
    void buscaNoCadastro() {
        auto* tab = abrirCadastro();
        auto* lista = tab->lista();
        QCOMPARE(lista->linhas(), 2);
        auto buscar = [tab](const QString& s) { tab->campoBusca()->setTexto(s); };
        // Matches the start of Ana's UID 04A3B2C1 regardless of case.
        buscar(QStringLiteral("04a3"));
        QCOMPARE(lista->linhas(), 1);
        QCOMPARE(lista->pessoaDaLinha(0).id, 1);
        // Bruno has this word only in his category fields, which the search leaves out, so no row
        // remains and the empty state takes over.
        buscar(QStringLiteral("supervisor"));
        QCOMPARE(lista->linhas(), 0);
        QVERIFY(tab->findChild<QWidget*>(QStringLiteral("sem-pessoas"))->isVisible());
        QCOMPARE(tab->findChild<QLabel*>(QStringLiteral("titulo-sem-pessoas"))->text(),
                 QStringLiteral("Nenhuma pessoa encontrada"));
        // The spaces are ignored for matching, but the field keeps them as typed, as the last
        // check of this test shows after the reload.
        buscar(QStringLiteral(" PORTARIA "));
        QCOMPARE(lista->linhas(), 1);
        // A reload keeps the search.
        tab->recarregar();
        aguardarCarga(tab);
        QCOMPARE(tab->lista()->linhas(), 1);
        QCOMPARE(tab->campoBusca()->texto(), QStringLiteral(" PORTARIA "));
    }

    void estadosVazios_data() {
        QTest::addColumn<bool>("podeEditar");
        QTest::addColumn<QString>("texto");
        QTest::newRow("admin") << true << "Use “Adicionar pessoa” para começar.";
        QTest::newRow("leitura") << false << "O administrador da empresa cadastra as pessoas.";
    }
    void estadosVazios() {
        QFETCH(bool, podeEditar);
        QFETCH(QString, texto);
        // The summary still says 2 active people by default, so the empty state must depend on the
        // list and not on the counts.
        cadastro_ = cadastro(podeEditar, {});
        auto* tab = abrirCadastro();
        QCOMPARE(tab->findChild<QLabel*>(QStringLiteral("titulo-sem-pessoas"))->text(),
                 QStringLiteral("Nenhuma pessoa cadastrada ainda"));
        QCOMPARE(tab->findChild<QLabel*>(QStringLiteral("texto-sem-pessoas"))->text(), texto);
    }

    // A 404 from the registry route is shown as the tab's own fixed text, and the server's "Não
    // achei." is not used.
    void servidorAntigo() {
        statusCadastro_ = 404;
        cadastro_ = R"({"sucesso":false,"mensagem":"Não achei."})";
        auto* tab = abrirCadastro();
        QCOMPARE(tab->corpo()->estado(), AsyncBodyBase::Estado::Falha);
        auto* erro = tab->corpo()->findChild<ErrorState*>();
        QVERIFY(erro);
        QCOMPARE(erro->findChild<QLabel*>(QStringLiteral("mensagem-erro"))->text(),
                 CadastroPessoasTab::kServidorAntigo);
    }

    // Read-only: the notice, no buttons, no menus, chips that do nothing.
    void somenteLeitura() {
        cadastro_ = cadastro(false, kPessoas);
        auto* tab = abrirCadastro();
        QVERIFY(tab->findChild<QWidget*>(QStringLiteral("aviso-somente-leitura")));
        QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("btn-adicionar-pessoa")));
        QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("btn-importar-planilha")));
        auto* linha = tab->lista()->widgetDaLinha(0);
        QVERIFY(linha);
        QVERIFY(!linha->botaoMenu()->isVisible());
        // The link button may be missing or merely hidden; both count as unavailable here.
        QVERIFY(!linha->botaoVincular() || !linha->botaoVincular()->isVisible());
        auto* chip = linha->chips().front();
        QCOMPARE(chip->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(chip, Qt::LeftButton);
        // A sheet could open with a delay, so its absence is checked only after a pause.
        QTest::qWait(200);
        QVERIFY(!raiz_->findChild<Folha*>());
        // Asking for the menu directly must do nothing as well, so the read-only rule does not
        // depend on the hidden button. Null stands for having no anchor button.
        tab->abrirMenu(1, nullptr);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Person card: pills, details, chips struck through, colours by id.
    void cartaoDaPessoa() {
        auto* tab = abrirCadastro();
        auto* ana = tab->lista()->widgetDaLinha(0);
        QCOMPARE(ana->objectName(), QStringLiteral("pessoa-1"));
        QCOMPARE(LinhaPessoa::detalhes(*ana->pessoa()), QStringLiteral("Cozinha · Operador · Matrícula 77"));
        QCOMPARE(ana->chips().size(), size_t(2));
        QCOMPARE(ana->chips()[1]->accessibleName(), QStringLiteral("Cartão FF01, desativado"));
        QCOMPARE(ana->chips()[0]->objectName(), QStringLiteral("cartao-11"));
        QVERIFY(ana->accessibleDescription().contains(QStringLiteral("Presente agora")));
        auto* bruno = tab->lista()->widgetDaLinha(1);
        // The `%` of C++ would give -3 here, an invalid index, so the remainder must be brought
        // into 0 to 4: -3 + 5 = 2.
        QCOMPARE(LinhaPessoa::corAvatar(*bruno->pessoa()), QRgb(0xFFD97706));  // -3 mod 5 = 2
        QVERIFY(bruno->accessibleDescription().contains(QStringLiteral("Desativada")));
        QVERIFY(bruno->accessibleDescription().contains(QStringLiteral("Sem cartão")));
        // The two dashes are right: the name's own separator followed by the minus sign of id -3.
        QCOMPARE(bruno->botaoVincular()->objectName(), QStringLiteral("btn-vincular--3"));
    }

    // Deactivating asks first (cancel sends nothing); reactivating sends at once;
    // a success shows the server's message and reloads.
    void alternarPessoa() {
        auto* tab = abrirCadastro();
        // The task is kept while the dialog is open. Awaiting it here would block, because it
        // finishes only after the question is answered below.
        auto tarefa = tab->alternarPessoa(1);
        auto* dialogo = sobreposicao<DialogoConfirmacao>();
        QVERIFY(dialogo);
        QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("titulo-dialogo"))->text(),
                 QStringLiteral("Desativar Ana Souza?"));
        clicar(dialogo, "btn-cancelar-dialogo");
        aguardar(std::move(tarefa));
        QVERIFY(pedidos("/api/pessoas/ativo").isEmpty());

        auto outra = tab->alternarPessoa(1);
        clicar(sobreposicao<DialogoConfirmacao>(), "btn-confirmar-dialogo");
        aguardar(std::move(outra));
        QCOMPARE(pedidos("/api/pessoas/ativo").size(), 1);
        // The body is compared byte by byte, so the order of the keys and the absence of spaces
        // count too. The value sent is the wanted state, not the current one.
        QCOMPARE(pedidos("/api/pessoas/ativo")[0].corpo, QByteArray(R"({"id":1,"ativo":false})"));
        QCOMPARE(BarraMensagens::de(tab).texto(), QStringLiteral("Feito no servidor."));
        // The first load plus one reload make 2. The reload may still be on its way when the task
        // ends, so the count is awaited.
        QVERIFY(esperar([this] { return pedidos("/api/pessoas/cadastro").size() == 2; }));

        // Awaited directly, with nobody to answer a dialog: a question here would leave the task
        // unfinished.
        aguardar(tab->alternarPessoa(-3));  // inactive: no question
        QCOMPARE(pedidos("/api/pessoas/ativo").size(), 2);
        QCOMPARE(pedidos("/api/pessoas/ativo")[1].corpo, QByteArray(R"({"id":-3,"ativo":true})"));
    }

    // A card toggles at once; removing asks; a refused write shows the server's
    // text and does not reload.
    void acoesDoCartao() {
        auto* tab = abrirCadastro();
        // Card 12 is disabled in the data, so toggling it asks for `true`.
        auto alternar = tab->acoesDoCartao(1, 12);
        auto* folha = sobreposicao<Folha>();
        QVERIFY(folha);
        clicar(folha, "acao-cartao-alternar");
        aguardar(std::move(alternar));
        QCOMPARE(pedidos("/api/pessoas/cartao/ativo")[0].corpo, QByteArray(R"({"id":12,"ativo":true})"));
        // The reload after the successful toggle must be over before the baseline below is read,
        // or it would look like a reload caused by the refused write.
        aguardarCarga(tab);

        statusEscrita_ = 409;
        respostaEscrita_ = R"({"sucesso":false,"mensagem":"Cartão em uso."})";
        const int cargas = static_cast<int>(pedidos("/api/pessoas/cadastro").size());
        auto remover = tab->acoesDoCartao(1, 11);
        clicar(sobreposicao<Folha>(), "acao-cartao-remover");
        auto* dialogo = sobreposicao<DialogoConfirmacao>();
        QVERIFY(dialogo);
        QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("mensagem-dialogo"))->text(),
                 QStringLiteral("Ele deixa de funcionar para Ana Souza e o UID fica livre para outra pessoa."));
        clicar(dialogo, "btn-confirmar-dialogo");
        aguardar(std::move(remover));
        QCOMPARE(pedidos("/api/pessoas/cartao/remover")[0].corpo, QByteArray(R"({"id":11})"));
        QCOMPARE(BarraMensagens::de(tab).texto(), QStringLiteral("Cartão em uso."));
        // Leaves time for a wrong reload to arrive before the number of loads is compared with the
        // baseline.
        QTest::qWait(100);
        QCOMPARE(pedidos("/api/pessoas/cadastro").size(), cargas);

        // A sheet closed without a choice sends nothing.
        auto nada = tab->acoesDoCartao(1, 11);
        // The task has to finish on dismissal too. Both counts below stay at the 1 reached by the
        // earlier steps.
        sobreposicao<Folha>()->fechar();
        aguardar(std::move(nada));
        QCOMPARE(pedidos("/api/pessoas/cartao/remover").size(), 1);
        QCOMPARE(pedidos("/api/pessoas/cartao/ativo").size(), 1);
    }

    // Arrows move between people, Enter opens the person's menu, Tab reaches
    // the person's buttons and card chips.
    void teclado() {
        auto* tab = abrirCadastro();
        auto* lista = tab->lista();
        lista->setFocus(Qt::TabFocusReason);
        QVERIFY(esperar([lista] { return lista->linhaAtual() == 0; }, 1000));
        // Keys go to whichever widget has the focus, because the focus sits on the row and moves
        // along with the arrows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(lista->linhaAtual(), 1);
        QCOMPARE(QApplication::focusWidget(), lista->widgetDaLinha(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        auto* ana = lista->widgetDaLinha(0);
        QCOMPARE(QApplication::focusWidget(), ana);
        QTest::keyClick(ana, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ana->botaoMenu());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ana->chips()[0]);
        ana->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ana, Qt::Key_Return);
        // The menu is awaited because it need not be open yet when the key event returns.
        QVERIFY(esperar([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 1000));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList rotulos;
        for (auto* a : menu->actions()) rotulos << a->text();
        // "Desativar" appears because Ana is active. The comparison covers the order of the
        // entries as well.
        QCOMPARE(rotulos, (QStringList{QStringLiteral("Editar"), QStringLiteral("Desativar"),
                                       QStringLiteral("Passagens recentes")}));
        // An open popup would stay the application's active popup and take input meant for a later
        // test.
        menu->close();
    }

    // Ten thousand people: widgets only for the rows in view, reused when scrolling.
    void milhares() {
        QByteArray pessoas;
        for (int i = 1; i <= 10000; ++i) {
            if (i > 1) pessoas += ',';
            // The single `arg(i)` fills all four places, so person, card and UID share one number
            // and a row can be traced back to its id.
            pessoas += QStringLiteral(R"({"id":%1,"nome":"Pessoa %1","cargo":"Cargo","ativo":true,)"
                                      R"("cartoes":[{"id":%1,"uid":"UID%1","ativo":true}]})")
                           .arg(i)
                           .toUtf8();
        }
        cadastro_ = cadastro(true, pessoas);
        auto* tab = abrirCadastro(QSize(900, 700));
        auto* lista = tab->lista();
        QCOMPARE(lista->linhas(), 10000);
        // Counts every row widget under the viewport, hidden ones included, so rows kept aside for
        // reuse are part of the limit.
        const int widgets = static_cast<int>(lista->viewport()->findChildren<LinhaPessoa*>().size());
        QVERIFY2(widgets < 20, qPrintable(QString::number(widgets)));
        lista->verticalScrollBar()->setValue(lista->verticalScrollBar()->maximum());
        QVERIFY(lista->widgetDaLinha(9999));
        QCOMPARE(lista->widgetDaLinha(9999)->pessoa()->nome, QStringLiteral("Pessoa 10000"));
        // Jumping to the end may put slightly more rows partly in view, hence the margin of 2;
        // widgets piling up while scrolling would exceed it.
        QVERIFY(lista->viewport()->findChildren<LinhaPessoa*>().size() <= widgets + 2);
        // Only UID9999 contains this text: the one longer number in the list is 10000.
        tab->campoBusca()->setTexto(QStringLiteral("uid9999"));
        QCOMPARE(lista->linhas(), 1);
        QCOMPARE(lista->pessoaDaLinha(0).id, 9999);
    }
};

// Creates the QApplication that widgets need and runs the slots. The class is declared in a .cpp,
// so its moc code has to be included after it.
QTEST_MAIN(TstPessoasScreen)
#include "tst_pessoas_screen.moc"
