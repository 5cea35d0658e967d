/*
 * Drives the spreadsheet import sheet through a real window against a local fake server, with the
 * file chooser replaced by a stub. A test sets the server's answer, opens the sheet, hands it a
 * file and clicks; it then reads back button texts, notices, the request body and what the save
 * callback received. The stub takes its file from a global, so that has to be set before the
 * click. The opening is a coroutine that lasts as long as the sheet, and its task is kept in the
 * fixture so that a test, or the cleanup, can wait for the close.
 */
#include "core/api_client.h"
#include "core/config_service.h"
#include "core/salvar_arquivo.h"
#include "fake_server.h"
#include "screens/pessoas/importar_planilha.h"
#include "test_helpers.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/escolher_arquivo.h"
#include "widgets/rotulo.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace portiva;
using namespace portiva::testes;

namespace {

// The button shows this text whenever no file is held, so the tests compare against it to tell
// that a choice was refused or used up.
const QString kEscolher = QStringLiteral("Escolher arquivo (.csv)");
const QString kErroExtensao =
    QStringLiteral("Escolha um arquivo .csv (no Excel: Arquivo → Salvar como → CSV). Planilhas .xlsx não são aceitas.");

// What the stubbed chooser gives next (nothing: cancelled).
std::optional<ArquivoEscolhido> proximoArquivo;
// Ignores both arguments and finishes without suspending, so a click on the choose button has its
// full effect before mouseClick returns and the tests check the button without waiting. The global
// is copied, not emptied: another click gives the same file again.
QCoro::Task<std::optional<ArquivoEscolhido>> escolhaFalsa(QWidget*, bool) {
    co_return proximoArquivo;
}

// An answer of POST /pessoas/importar with `erros` lines left out (lines 2, 3…).
QByteArray resultado(int pessoas, int cartoes, int ignoradas, int erros) {
    QStringList lista;
    for (int k = 0; k < erros; ++k) lista << QStringLiteral(R"({"linha":%1,"motivo":"Cargo vazio"})").arg(k + 2);
    // The counts are independent of the length of the list; the caller keeps `ignoradas` and
    // `erros` in agreement.
    return QStringLiteral(R"({"pessoas":%1,"cartoes":%2,"ignoradas":%3,"erros":[%4]})")
        .arg(pessoas)
        .arg(cartoes)
        .arg(ignoradas)
        .arg(lista.join(QLatin1Char(',')))
        .toUtf8();
}

}  // namespace

// Each test gets its own server and an empty record of saves; the window and the sheet exist only
// after abrir(). Most helpers go through folha_, so they need abrir() first and a sheet that is
// still alive.
class TstImportarPlanilha : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    std::unique_ptr<QWidget> janela_;
    // Holds a value only while an opening is still to be waited for; cleanup() relies on that to
    // know whether to wait.
    std::optional<QCoro::Task<>> tarefa_;
    QStringList salvos_;  // what aoSalvar received
    // A QPointer because the sheet is not owned here: it turns null when the sheet is destroyed,
    // which fecharDuranteImportacao() waits for.
    QPointer<FolhaImportarPlanilha> folha_;

    void abrir() {
        janela_ = std::make_unique<QWidget>();
        janela_->resize(800, 900);
        janela_->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela_.get()));
        // The task runs at once up to its first suspension, so the sheet is already a child of the
        // window when the call returns and findChild can pick it up.
        tarefa_.emplace(abrirImportarPlanilha(
            janela_.get(), [this](const QString& s) { salvos_ << s; }, ConfigService(ApiClient(srv_->baseUrl()))));
        folha_ = janela_->findChild<FolhaImportarPlanilha*>();
        QVERIFY(folha_);
    }
    // Waits for the opening's task, which ends once the sheet has closed.
    void aguardarFechamento() {
        // Moving the task out leaves the optional still engaged, so the reset is needed to keep
        // cleanup() from waiting on a moved-from task.
        aguardar(std::move(*tarefa_));
        tarefa_.reset();
    }
    QAbstractButton* botao(const char* nome) const { return folha_->findChild<QAbstractButton*>(QLatin1String(nome)); }
    void escolher(const QString& nome, const QByteArray& bytes) {
        // Set before the click, since the stub reads it while the click is being handled.
        proximoArquivo = ArquivoEscolhido{bytes, nome};
        QTest::mouseClick(botao("btn-escolher-arquivo"), Qt::LeftButton);
    }
    void importar() {
        QTest::mouseClick(botao("btn-importar"), Qt::LeftButton);
        // Sending is already marked when the click returns, so this wait cannot pass before the
        // request has begun.
        QVERIFY(esperar([this] { return !folha_->importando(); }));
    }
    // Gives every notice in the sheet, so comparing the whole list also catches one left over or
    // one too many.
    QStringList avisos() const {
        QStringList textos;
        for (auto* a : folha_->findChildren<AvisoFormulario*>()) textos << a->texto();
        return textos;
    }
    // Finds the rows by object name; the closing "… e mais N." row carries the same name and is
    // counted too.
    QStringList linhasIgnoradas() const {
        QStringList textos;
        for (auto* r : folha_->findChildren<Rotulo*>(QStringLiteral("linha-ignorada"))) textos << r->text();
        return textos;
    }

private Q_SLOTS:
    // The chooser is reached through a reference, so this one assignment replaces it for all the
    // tests.
    void initTestCase() { escolherArquivo() = escolhaFalsa; }
    void init() {
        srv_ = std::make_unique<FakeServer>();
        // The default answer registers one person, which counts as a success; tests that need
        // another answer register the same route again.
        srv_->responderJson("POST", "/api/pessoas/importar", 200, resultado(1, 0, 0, 0));
        salvos_.clear();
        proximoArquivo.reset();
    }
    void cleanup() {
        // The window goes first and takes the sheet with it, so a task left pending by a test that
        // did not close the sheet can end. The server goes last, so it is still there while that
        // happens.
        janela_.reset();
        if (tarefa_) aguardarFechamento();
        srv_.reset();
    }

    // Each choice replaces the file chosen before, or refuses it and leaves none.
    void escolha_data() {
        QTest::addColumn<QString>("nome");  // null: the chooser was cancelled
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("textoBotao");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QByteArray>("inicio");  // the file's first bytes
        const QString grande = QStringLiteral("O arquivo passa de 1 MB. Divida a planilha em partes menores.");
        // 12800 / 1024 = 12.5, shown with a decimal comma; the extension is accepted in capitals.
        QTest::newRow("maiúsculas") << "DADOS.CSV" << 12800 << "DADOS.CSV · 12,5 KB" << QString() << QByteArray();
        QTest::newRow(".txt") << "lista.TXT" << 10 << "lista.TXT · 0,0 KB" << QString() << QByteArray();
        QTest::newRow(".xlsx") << "planilha.xlsx" << 100 << kEscolher << kErroExtensao << QByteArray();
        // A name shorter than the extension itself must get the extension error too.
        QTest::newRow("nome curto") << "ab" << 100 << kEscolher << kErroExtensao << QByteArray();
        // 1048576 is 1024 × 1024: the limit itself is accepted, and one byte more, in the next
        // row, is refused.
        QTest::newRow("1 MB exato") << "limite.csv" << 1048576 << "limite.csv · 1.024,0 KB" << QString()
                                    << QByteArray();
        QTest::newRow("1 byte além") << "grande.csv" << 1048577 << kEscolher << grande << QByteArray();
        QTest::newRow("vazio") << "vazio.csv" << 0 << kEscolher << "O arquivo está vazio." << QByteArray();
        const QString binaria = QStringLiteral(
            "Este arquivo é uma planilha do Excel, não um CSV. Abra-o no Excel e use Arquivo → Salvar como → CSV.");
        // The name passes, so only the content can give this file away; the refusal has its own
        // text, different from the extension error.
        QTest::newRow(".xlsx renomeado") << "pessoas.csv" << 100 << kEscolher << binaria << QByteArray("PK\x03\x04");
        QTest::newRow(".xls renomeado") << "pessoas.csv" << 100 << kEscolher << binaria
                                        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
        // The letters PK alone are not enough to refuse: without the two bytes that follow them in
        // the renamed .xlsx row, this is an ordinary CSV.
        QTest::newRow("começa com PK") << "pk.csv" << 10 << "pk.csv · 0,0 KB" << QString() << QByteArray("PK;nome\n");
        // A null name makes the test leave the stub empty. Cancelling is the one case where the
        // earlier file stays, hence its name and 2,0 KB.
        QTest::newRow("cancelado") << QString() << 0 << "anterior.csv · 2,0 KB" << QString() << QByteArray();
    }
    void escolha() {
        QFETCH(QString, nome);
        QFETCH(int, tamanho);
        QFETCH(QString, textoBotao);
        QFETCH(QString, erro);
        QFETCH(QByteArray, inicio);
        abrir();
        auto* arquivo = botao("btn-escolher-arquivo");
        QCOMPARE(arquivo->text(), kEscolher);
        QVERIFY(!botao("btn-importar")->isEnabled());
        // A valid file is held first, so a refused row proves that the old file was dropped and
        // not merely that none was taken. 2048 / 1024 gives 2,0 KB.
        escolher(QStringLiteral("anterior.csv"), QByteArray(2048, 'a'));
        QCOMPARE(arquivo->text(), QStringLiteral("anterior.csv · 2,0 KB"));

        proximoArquivo.reset();
        // Pads the first bytes up to the wanted size: 100 with a 4-byte start adds 96 letters. The
        // test is isNull, not isEmpty, because null is what marks the cancelled row.
        if (!nome.isNull()) proximoArquivo = ArquivoEscolhido{inicio + QByteArray(tamanho - inicio.size(), 'a'), nome};
        QTest::mouseClick(arquivo, Qt::LeftButton);
        QCOMPARE(arquivo->text(), textoBotao);
        QCOMPARE(arquivo->accessibleName(), textoBotao);
        QCOMPARE(avisos(), erro.isEmpty() ? QStringList() : QStringList{erro});
        // One expected error decides everything: with it there is a notice, no import and no file;
        // without it, the reverse.
        QCOMPARE(botao("btn-importar")->isEnabled(), erro.isEmpty());
        QCOMPARE(folha_->arquivo().has_value(), erro.isEmpty());
    }

    // The text sent is the file decoded (windows-1252 or UTF-8 without its BOM), as UTF-8 JSON.
    void corpoEnviado_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("csv");
        // The lone E9 before a semicolon is not valid UTF-8, so these bytes can only be read as
        // windows-1252. The CRLF line ends must arrive unchanged.
        QTest::newRow("windows-1252") << QByteArray("nome;cargo\r\nJos\xE9;Concei\xE7\xE3o\r\n")
                                      << QStringLiteral("nome;cargo\r\nJosé;Conceição\r\n");
        QTest::newRow("UTF-8 com BOM") << QByteArray("\xEF\xBB\xBFnome;cargo\nJos\xC3\xA9;Concei\xC3\xA7\xC3\xA3o\n")
                                       << QStringLiteral("nome;cargo\nJosé;Conceição\n");
    }
    void corpoEnviado() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, csv);
        abrir();
        escolher(QStringLiteral("pessoas.csv"), bytes);
        importar();
        const auto pedidos = srv_->requisicoesPara("/api/pessoas/importar");
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].metodo(), QByteArray("POST"));
        const QByteArray corpo = pedidos[0].corpo;
        // fromUtf8 puts a replacement character in place of malformed bytes, so a bad body would
        // not come back equal.
        QCOMPARE(QString::fromUtf8(corpo).toUtf8(), corpo);  // well-formed UTF-8
        QJsonParseError falha;
        const QJsonDocument doc = QJsonDocument::fromJson(corpo, &falha);
        QCOMPARE(falha.error, QJsonParseError::NoError);
        QCOMPARE(doc.object().value(QStringLiteral("csv")).toString(), csv);
    }

    // The answer: the summary in the right look, the lines left out (30 at
    // most), "Concluir"; a new file brings "Importar" back.
    void resultadoMostrado_data() {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<bool>("positivo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("ultimaLinha");
        QTest::newRow("nada entrou") << resultado(0, 0, 3, 3)
                                     << "0 pessoas cadastradas e 0 cartões vinculados. 3 linhas ignoradas." << false
                                     << 3 << "Linha 4: Cargo vazio";
        QTest::newRow("um de cada") << resultado(1, 1, 0, 0) << "1 pessoa cadastrada e 1 cartão vinculado." << true << 0
                                    << QString();
        // Covers the thousands dot and the singular "1 linha ignorada" together.
        QTest::newRow("uma ignorada") << resultado(1200, 2, 1, 1)
                                      << "1.200 pessoas cadastradas e 2 cartões vinculados. 1 linha ignorada." << true
                                      << 1 << "Linha 2: Cargo vazio";
        QTest::newRow("30 de fora") << resultado(0, 0, 30, 30)
                                    << "0 pessoas cadastradas e 0 cartões vinculados. 30 linhas ignoradas." << false
                                    << 30 << "Linha 31: Cargo vazio";
        // 45 − 30 leaves 15 for the closing row, so 31 rows are found. Ignored lines do not spoil
        // the positive look when someone was registered.
        QTest::newRow("45 de fora") << resultado(5, 0, 45, 45)
                                    << "5 pessoas cadastradas e 0 cartões vinculados. 45 linhas ignoradas." << true
                                    << 31 << "… e mais 15.";
    }
    void resultadoMostrado() {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, aviso);
        QFETCH(bool, positivo);
        QFETCH(int, linhas);
        QFETCH(QString, ultimaLinha);
        srv_->responderJson("POST", "/api/pessoas/importar", 200, resposta);
        abrir();
        escolher(QStringLiteral("pessoas.csv"), "nome;cargo\nAna;Caixa\n");
        importar();

        const auto* notice = folha_->findChild<AvisoFormulario*>();
        QVERIFY(notice);
        QCOMPARE(notice->texto(), aviso);
        QCOMPARE(notice->positivo(), positivo);
        // aoSalvar only when someone entered, with the summary without the ignored lines.
        const QString resumo = folha_->resumo(*folha_->resultado());
        QCOMPARE(salvos_, positivo ? QStringList{resumo} : QStringList());
        QVERIFY(aviso.startsWith(resumo));
        const QStringList lista = linhasIgnoradas();
        QCOMPARE(lista.size(), linhas);
        QCOMPARE(folha_->findChild<QLabel*>(QStringLiteral("titulo-linhas-ignoradas")) != nullptr, linhas > 0);
        if (linhas > 0) {
            QCOMPARE(lista.first(), QStringLiteral("Linha 2: Cargo vazio"));
            QCOMPARE(lista.last(), ultimaLinha);
        }
        // A finished import lets go of its file, so the same one cannot be sent twice by a second
        // click.
        QCOMPARE(botao("btn-escolher-arquivo")->text(), kEscolher);
        QVERIFY(!botao("btn-importar")->isVisible());
        QVERIFY(botao("btn-concluir-importacao")->isVisible());
        QVERIFY(botao("btn-concluir-importacao")->isEnabled());

        // A new choice must also clear the earlier summary and rows, or they would seem to belong
        // to the new file.
        escolher(QStringLiteral("outra.csv"), "nome;cargo\nBia;Caixa\n");
        QVERIFY(botao("btn-importar")->isVisible());
        QVERIFY(botao("btn-importar")->isEnabled());
        QVERIFY(!botao("btn-concluir-importacao")->isVisible());
        QCOMPARE(avisos(), QStringList());
        QCOMPARE(linhasIgnoradas(), QStringList());

        // The finish button is hidden again by the new choice, so a second import is needed before
        // it can be clicked to close the sheet.
        importar();
        QTest::mouseClick(botao("btn-concluir-importacao"), Qt::LeftButton);
        aguardarFechamento();
    }

    // A failure keeps the file for another try; an outdated server gets the update sentence.
    void falhaDoServidor() {
        srv_->responderJson("POST", "/api/pessoas/importar", 404, R"({"mensagem":"Rota não encontrada."})");
        abrir();
        escolher(QStringLiteral("pessoas.csv"), "nome;cargo\nAna;Caixa\n");
        importar();
        // On a 404 the sheet shows the client's own sentence, not the `mensagem` sent by the
        // server.
        QCOMPARE(avisos(), QStringList{textos::kServidorDesatualizado});
        QVERIFY(botao("btn-importar")->isVisible());
        QVERIFY(botao("btn-importar")->isEnabled());
        QVERIFY(botao("btn-escolher-arquivo")->isEnabled());
        QCOMPARE(botao("btn-escolher-arquivo")->text(), QStringLiteral("pessoas.csv · 0,0 KB"));
        QVERIFY(salvos_.isEmpty());
    }

    // Closing while the request runs does not cancel it: its success still reaches aoSalvar.
    void fecharDuranteImportacao() {
        // The answer has to arrive after Escape: if it came sooner, salvos_ would already be
        // filled at the isEmpty check.
        srv_->responder("POST", "/api/pessoas/importar",
                        {RespostaFalsa::Modo::Normal, 200, resultado(2, 0, 0, 0), "application/json", 600});
        abrir();
        escolher(QStringLiteral("pessoas.csv"), "nome;cargo\nAna;Caixa\nBia;Caixa\n");
        QTest::mouseClick(botao("btn-importar"), Qt::LeftButton);
        QVERIFY(folha_->importando());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        aguardarFechamento();
        QVERIFY(salvos_.isEmpty());
        // Two separate waits: the sheet is destroyed and the callback gets its summary, with no
        // order required between them.
        QVERIFY(esperar([this] { return !folha_; }));
        QVERIFY(esperar([this] { return !salvos_.isEmpty(); }));
        QCOMPARE(salvos_, QStringList{QStringLiteral("2 pessoas cadastradas e 0 cartões vinculados.")});
    }

    // The template goes to Downloads; it and the import each have their own busy state.
    void modelo() {
        QTemporaryDir casa;
        const QByteArray homeAntes = qgetenv("HOME");
        const QByteArray perfilAntes = qgetenv("USERPROFILE");
        // With USERPROFILE gone and HOME pointing at the temporary folder, the download lands
        // there and not in the real user's Downloads.
        qunsetenv("USERPROFILE");
        qputenv("HOME", casa.path().toLocal8Bit());
        srv_->responder("GET", "/api/pessoas/modelo",
                        {RespostaFalsa::Modo::Normal, 200, "nome;cargo;categoria\n", "text/csv", 100});
        // Answers later than the template does, so the checks below can see the download finished
        // while the import is still running.
        srv_->responder("POST", "/api/pessoas/importar",
                        {RespostaFalsa::Modo::Normal, 200, resultado(1, 0, 0, 0), "application/json", 800});
        abrir();
        auto* baixar = qobject_cast<BotaoPintado*>(botao("btn-baixar-modelo"));
        QVERIFY(baixar);
        QCOMPARE(baixar->accessibleName(), QStringLiteral("Baixar o modelo da planilha"));
        escolher(QStringLiteral("pessoas.csv"), "nome;cargo\nAna;Caixa\n");

        QTest::mouseClick(baixar, Qt::LeftButton);
        QVERIFY(baixar->ocupado());
        QVERIFY(!baixar->isEnabled());
        // The download blocks only its own button, while the import below also locks the file
        // chooser.
        QVERIFY(botao("btn-escolher-arquivo")->isEnabled());
        QVERIFY(botao("btn-importar")->isEnabled());
        QTest::mouseClick(botao("btn-importar"), Qt::LeftButton);
        QVERIFY(folha_->importando());
        QVERIFY(!botao("btn-escolher-arquivo")->isEnabled());

        QVERIFY(esperar([this] { return !folha_->baixandoModelo(); }));
        QVERIFY(folha_->importando());  // still sending
        QVERIFY(baixar->isEnabled());
        QVERIFY(!baixar->ocupado());
        QFile f(casa.filePath(QStringLiteral("Downloads/modelo-importacao-pessoas.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file starts with a UTF-8 BOM that the server's answer did not have: it is added when
        // saving.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBFnome;cargo;categoria\n"));
        QCOMPARE(BarraMensagens::existente(janela_.get())->texto(),
                 QStringLiteral("modelo-importacao-pessoas.csv salvo na pasta Downloads."));
        QVERIFY(esperar([this] { return !folha_->importando(); }));

        // Nowhere to save: the file error shows in the sheet.
        qunsetenv("HOME");
        QTest::mouseClick(baixar, Qt::LeftButton);
        QVERIFY(esperar([this] { return !folha_->baixandoModelo(); }));
        // Put back before the last checks, because a failed QVERIFY returns from the test at once.
        qputenv("HOME", homeAntes);
        if (!perfilAntes.isNull()) qputenv("USERPROFILE", perfilAntes);
        // Looks for the text among the notices, since the import that just ended may have its
        // summary there as well.
        QVERIFY(avisos().contains(kSemPastaDoUsuario));
        QVERIFY(baixar->isEnabled());
    }

    // Every control is named and reached with Tab; the focus of a busy main
    // button comes back on the one that follows; Escape closes.
    void teclado() {
        abrir();
        janela_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
        escolher(QStringLiteral("pessoas.csv"), "nome;cargo\nAna;Caixa\n");
        // A click leaves the focus where it was (on the sheet): count what Tab reaches.
        QList<QWidget*> alcancados;
        // One Tab more than there are controls; repeated stops are skipped, and focus must never
        // leave the sheet.
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w && folha_->isAncestorOf(w));
            if (!alcancados.contains(w)) alcancados << w;
        }
        const QList<QWidget*> esperados{botao("btn-baixar-modelo"), botao("btn-escolher-arquivo"),
                                        botao("btn-importar")};
        // Same count plus every expected control present means exactly these three, in any order.
        QCOMPARE(alcancados.size(), esperados.size());
        for (QWidget* w : esperados) {
            QVERIFY(alcancados.contains(w));
            QVERIFY(!w->accessibleName().isEmpty());
        }

        // Here the import is started from the keyboard, with focus on a button that hides on
        // success; focus must move to the finish button and not be lost.
        botao("btn-importar")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(botao("btn-importar"), Qt::Key_Space);
        QVERIFY(esperar([this] { return !folha_->importando(); }));
        QCOMPARE(QApplication::focusWidget(), botao("btn-concluir-importacao"));
        QVERIFY(!botao("btn-concluir-importacao")->accessibleName().isEmpty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        aguardarFechamento();
        // Closing after a finished import must not report it a second time.
        QCOMPARE(salvos_.size(), 1);
    }
};

// Creates the QApplication that the widgets need; the class is declared in a .cpp, so its moc
// output is included after it.
QTEST_MAIN(TstImportarPlanilha)
#include "tst_importar_planilha.moc"
