// The registry against the real simulated server: a person added with a card
// picked from the recent reads, found by a fragment of the card's UID, the
// card switched off, and a spreadsheet saved in windows-1252 imported.
#include "core/app_state.h"
#include "screens/abas.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/lista_pessoas.h"
#include "screens/pessoas/pessoas_screen.h"
#include "sessao_teste.h"
#include "shell/app_shell.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/aviso_formulario.h"
#include "widgets/escolher_arquivo.h"
#include "widgets/folha.h"
#include "widgets/search_field.h"
#include "widgets/tema_aplicacao.h"

#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

// Runs one scenario through the real widgets against one simulator process started in
// initTestCase. A signed-in controller feeds the shell, and each step clicks or types and then
// waits until the registry tab has stopped loading and shows the expected rows. The steps build on
// each other: the person added is the row the search narrows to, that row's card is the one
// switched off, and the search text stays in place until the import is checked. Sheets come and go
// asynchronously, so the test follows them by object name and through semFolha instead of fixed
// delays.
class TstE2ePessoas : public QObject {
    Q_OBJECT

    SimuladorTeste simulador_;

    // Looks the child up again on each poll for up to 8 s. After a timeout the result is still
    // null, so the caller has to check it before the first use.
    template <typename T>
    static T* esperarFilho(QWidget* raiz, const QString& nome) {
        T* w = nullptr;
        esperar([&] { return (w = raiz->findChild<T*>(nome)) != nullptr; }, 8000);
        return w;
    }
    // A sheet that has begun to close counts as gone, so no caller waits for it to be destroyed.
    // With no sheet at all, all_of over the empty list is true as well.
    static bool semFolha(QWidget* raiz) {
        const auto folhas = raiz->findChildren<Folha*>();
        return std::all_of(folhas.begin(), folhas.end(), [](Folha* f) { return f->fechando(); });
    }

private Q_SLOTS:
    void initTestCase() {
        prepararTelas();
        // A skip in initTestCase keeps the other slots from running, so they may rely on a started
        // simulator.
        if (!SimuladorTeste::construido()) QSKIP("simulador not built");
        QVERIFY2(simulador_.iniciar(), simulador_.saida().constData());
    }

    void cadastroDePontaAPonta() {
        // Stored settings outlive the process, so they are cleared before the controller is built.
        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
        // Declared before janela and therefore destroyed after it: the widgets hold on to a
        // controller that is still alive while they go.
        const auto conectado = controladorNoSimulador(simulador_.endereco());
        AppController& app = *conectado;
        QVERIFY(app.isLoggedIn());

        // An unknown card passes a turnstile: it shows among the recent reads.
        const Json dispositivos = aguardar(app.api().get(QStringLiteral("/dispositivos")));
        qint64 catraca = 0;
        // There is no break, so the last device that is not a scale wins; 0 left over means that
        // none was found.
        for (const Json& d : dispositivos.at("dispositivos"))
            if (d.value("tipo", "") != "balanca") catraca = d.at("id").get<qint64>();
        QVERIFY(catraca > 0);
        const QString uid = QStringLiteral("E2E0A1B2");
        aguardar(app.api().post(QStringLiteral("/dispositivos/simular"), Json{{"id", catraca}, {"uid", toStd(uid)}}));

        QWidget janela;
        auto* shell = abrirShell(janela, app, {1280, 860});
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        shell->select(Aba::pessoas);
        auto* tela = static_cast<PessoasScreen*>(shell->pagina(Aba::pessoas));
        tela->selecionarAba(1);
        CadastroPessoasTab* tab = tela->cadastro();
        QVERIFY(esperar([tab] { return tab->corpo()->estado() == AsyncBodyBase::Estado::Dados; }, 8000));
        // The baseline for the row count after saving. It is only meaningful because the wait
        // above has seen the tab with its data loaded.
        const int antes = tab->lista()->linhas();

        // Add a person with the card picked from the reads.
        tab->adicionar();
        auto* nome = esperarFilho<QLineEdit>(&janela, QStringLiteral("campo-nome"));
        QVERIFY(nome);
        // Typed with two spaces on purpose: the saved name is compared below with a single one,
        // "Teste Ponta".
        QTest::keyClicks(nome, QStringLiteral("Teste  Ponta"));
        QTest::keyClicks(janela.findChild<QLineEdit*>(QStringLiteral("campo-cargo")), QStringLiteral("Cozinha"));
        auto* leitura = esperarFilho<QAbstractButton>(&janela, QStringLiteral("leitura-") + uid);
        QVERIFY(leitura);
        leitura->click();
        QCOMPARE(janela.findChild<QLineEdit*>(QStringLiteral("campo-uid"))->text(), uid);
        janela.findChild<QAbstractButton*>(QStringLiteral("btn-salvar-pessoa"))->click();
        QVERIFY(esperar([&] { return semFolha(&janela); }, 8000));
        QVERIFY(
            esperar([tab, antes] { return !tab->corpo()->rodando() && tab->lista()->linhas() == antes + 1; }, 8000));

        // Found by a fragment of its card.
        tab->campoBusca()->setTexto(QStringLiteral("0a1b"));
        // Read with no wait, so the search has to narrow the list before setTexto returns. "0a1b"
        // matches characters four to seven of E2E0A1B2, whatever their case.
        QCOMPARE(tab->lista()->linhas(), 1);
        const PessoaCadastro pessoa = tab->lista()->pessoaDaLinha(0);
        QCOMPARE(pessoa.nome, QStringLiteral("Teste Ponta"));
        QCOMPARE(pessoa.cartoes.size(), size_t(1));
        QVERIFY(pessoa.cartoes[0].ativo);

        // Switch the card off from its sheet.
        tab->acoesDoCartao(pessoa.id, pessoa.cartoes[0].id);
        auto* alternar = esperarFilho<QAbstractButton>(&janela, QStringLiteral("acao-cartao-alternar"));
        QVERIFY(alternar);
        alternar->click();
        // The search is still set, so the reloaded list keeps one row. The row count is tested
        // before row 0 is read.
        QVERIFY(esperar(
            [tab] {
                return !tab->corpo()->rodando() && tab->lista()->linhas() == 1 &&
                       !tab->lista()->pessoaDaLinha(0).cartoes[0].ativo;
            },
            8000));

        // Import a spreadsheet saved in windows-1252.
        escolherArquivo() = [](QWidget*, bool) -> QCoro::Task<std::optional<ArquivoEscolhido>> {
            // The escapes are the single windows-1252 bytes for é, ç and ã; 0xE9 followed by a
            // space is not valid UTF-8. A C++ hex escape swallows every hex digit after it, so
            // each one here is followed by a space, a backslash or an "o".
            co_return ArquivoEscolhido{
                QByteArray("nome;cargo;categoria\r\nJos\xe9 Concei\xe7\xe3o;Padeiro;operador\r\n"),
                QStringLiteral("equipe.csv")};
        };
        tab->importar();
        auto* escolher = esperarFilho<QAbstractButton>(&janela, QStringLiteral("btn-escolher-arquivo"));
        QVERIFY(escolher);
        escolher->click();
        auto* importar = janela.findChild<QAbstractButton*>(QStringLiteral("btn-importar"));
        QVERIFY(esperar([importar] { return importar->isEnabled(); }, 2000));
        importar->click();
        auto* concluir = esperarFilho<QAbstractButton>(&janela, QStringLiteral("btn-concluir-importacao"));
        QVERIFY(esperar([concluir] { return concluir && concluir->isVisible(); }, 8000));
        const auto avisos = janela.findChildren<AvisoFormulario*>();
        QVERIFY(!avisos.isEmpty());
        // One data row under the header makes one person, and the sheet has no card column, hence
        // zero cards.
        QCOMPARE(avisos.last()->texto(), QStringLiteral("1 pessoa cadastrada e 0 cartões vinculados."));
        concluir->click();
        QVERIFY(esperar([&] { return semFolha(&janela); }, 8000));
        tab->campoBusca()->setTexto(QStringLiteral("conceição"));
        QVERIFY(esperar([tab] { return !tab->corpo()->rodando() && tab->lista()->linhas() == 1; }, 8000));
        QCOMPARE(tab->lista()->pessoaDaLinha(0).nome, QStringLiteral("José Conceição"));
        escolherArquivo() = escolherArquivoDoSistema;
    }
};

QTEST_MAIN(TstE2ePessoas)
#include "tst_e2e_pessoas.moc"
