/*
 * Exercises the sheets for adding or editing a person and for linking a card, and the panel of
 * recent card reads they build on. A fake server answers from a handler that looks at the test
 * object's fields on every request, so a test changes the next answer by assigning a field. Tests
 * open a sheet, keep its pending task, type and press as a user would, and compare the exact
 * request bodies with what the sheet shows. The task is awaited before the test ends, after a
 * successful save or an explicit close. The last tests watch the panel alone: which reads are new,
 * its connection status and when it polls.
 */
#include "core/app_state.h"
#include "core/cadastro_service.h"
#include "fake_server.h"
#include "screens/pessoas/formulario_pessoa.h"
#include "screens/pessoas/leituras_recentes.h"
#include "screens/pessoas/vincular_cartao_folha.h"
#include "sessao_teste.h"
#include "test_helpers.h"
#include "widgets/aviso_formulario.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/uid_formatter.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// The fixed values, such as id 7 and matricula 77, reappear in the request bodies the tests
// compare; changing one here means changing those too.
PessoaCadastro pessoa(const QString& categoria) {
    PessoaCadastro p;
    p.id = 7;
    p.nome = QStringLiteral("Ana Souza");
    p.cargo = QStringLiteral("Cozinha");
    p.categoria = categoria;
    p.matricula = QStringLiteral("77");
    return p;
}

// Builds the server's answer from pairs of UID and read count. Commas go before every item but the
// first, so an empty list still gives valid JSON. Device and time are the same for all items,
// which makes the chip texts predictable.
QByteArray leituras(const QList<std::pair<const char*, int>>& lista) {
    QByteArray itens;
    for (const auto& [uid, n] : lista) {
        if (!itens.isEmpty()) itens += ',';
        itens += QStringLiteral(R"({"uid":"%1","leituras":%2,"dispositivo":"Catraca 1","quando":"hoje às 10:00"})")
                     .arg(QString::fromLatin1(uid))
                     .arg(n)
                     .toUtf8();
    }
    return R"({"leituras":[)" + itens + "]}";
}

}  // namespace

class TstFormulariosPessoa : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // The answer for recent reads. The handler looks at it on each request, so a new value takes
    // effect from the next fetch on.
    QByteArray leituras_ = R"({"leituras":[]})";
    // The answer to every request other than the recent reads, hence to create, edit and link
    // alike.
    RespostaFalsa escrita_ = RespostaFalsa::json(200, R"({"mensagem":"Salvo."})");
    int atrasoLeituras_ = 0;

    QList<RequisicaoCrua> pedidos(const char* caminho) const { return srv_->requisicoesPara(caminho); }
    // Replaces raiz_ and so deletes the previous window with its sheets; pointers into it are dead
    // afterwards. The result is shown but not activated, so tests that need real focus activate it
    // themselves.
    QWidget* janela() {
        raiz_ = std::make_unique<QWidget>();
        raiz_->resize(900, 900);
        raiz_->show();
        return raiz_.get();
    }
    // Looks in the current window only and gives null when nothing matches, which lets the wait
    // conditions use the result as "not there yet".
    template <typename T>
    T* achar(const char* nome) {
        return raiz_->findChild<T*>(QLatin1String(nome));
    }
    QLineEdit* campo(const char* nome) { return achar<QLineEdit>(nome); }
    // The field sits two levels below its decoration, so this depends on that nesting. The field
    // must exist: a wrong name fails here before any cast.
    CampoDecorado* decoracaoDe(const char* nome) {
        return qobject_cast<CampoDecorado*>(campo(nome)->parentWidget()->parentWidget());
    }

private Q_SLOTS:
    void init() {
        srv_ = std::make_unique<FakeServer>();
        srv_->responderJson("POST", "/api/login", 200, kLoginAna);
        app_ = controladorConectado(srv_->baseUrl());
        // The test object is shared by all tests, so what an earlier one assigned has to be put
        // back here; initialising the members once is not enough.
        leituras_ = R"({"leituras":[]})";
        escrita_ = RespostaFalsa::json(200, R"({"mensagem":"Salvo."})");
        atrasoLeituras_ = 0;
        // Installed after the sign-in, which needs the login reply and not `escrita_`. It captures
        // `this` and reads the fields on each call, not their values at this moment.
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            if (r.caminho() == "/api/pessoas/leituras") {
                RespostaFalsa resp = RespostaFalsa::json(200, leituras_);
                resp.atrasoMs = atrasoLeituras_;
                return resp;
            }
            return escrita_;
        };
        // Drops the sign-in request, so the tests count only their own traffic.
        srv_->limpar();
    }
    // The sheets and panels go first, while the controller and the server they use still exist.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // Typing a separator or a lower-case letter never throws the cursor to the end.
    void formatadorUid_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cursorFinal");
        // A separator typed at position 2 is removed and the cursor stays at 2. In the next row
        // "x" becomes "X" and the cursor moves to 3; in the last, only the four digits of " 12: 34
        // " remain, so it goes from 2 to 6.
        QTest::newRow("dois-pontos no meio") << "ABCD" << 2 << ":"
                                             << "ABCD" << 2;
        QTest::newRow("minúscula no meio") << "ABCD" << 2 << "x"
                                           << "ABXCD" << 3;
        QTest::newRow("espaços e dígitos no fim") << "AB" << 2 << " 12: 34 "
                                                  << "AB1234" << 6;
    }
    void formatadorUid() {
        QFETCH(QString, inicial);
        QFETCH(int, cursor);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QFETCH(int, cursorFinal);
        QLineEdit campo(inicial);
        new UidFormatter(&campo);
        campo.setCursorPosition(cursor);
        // Typed key by key, so the formatter corrects the text after each character, as with a
        // real keyboard.
        QTest::keyClicks(&campo, digitado);
        QCOMPARE(campo.text(), texto);
        QCOMPARE(campo.cursorPosition(), cursorFinal);
        // A paste is one edit.
        campo.setCursorPosition(0);
        // "a:b " arrives in one change at the start of the text: it has to become "AB" with the
        // cursor at 2, behind what was pasted and not at the end of the field.
        campo.insert(QStringLiteral("a:b "));
        Q_EMIT campo.textEdited(campo.text());
        QVERIFY(campo.text().startsWith(QStringLiteral("AB")));
        QCOMPARE(campo.cursorPosition(), 2);
    }

    // Adding: Operador preselected; a name of spaces and an invalid UID are
    // refused; inner spaces are collapsed and the UID normalised while typed.
    void adicionarPessoa() {
        // The callback writes here by reference, so the task has to finish before this variable
        // goes out of scope.
        QString salvo;
        // No person is passed, which makes this the adding form.
        auto tarefa = abrirFormularioPessoa(
            janela(), CadastroData::categoriasPadrao(), [&](const QString& m) { salvo = m; },
            CadastroService(app_->api()), std::nullopt, 3s);
        auto* form = raiz_->findChild<FormularioPessoa*>();
        QVERIFY(form);
        QCOMPARE(form->categoria(), QStringLiteral("operador"));
        QVERIFY(achar<QAbstractButton>("categoria-operador")->isChecked());
        // The focus is set some time after the sheet opens, so it is polled for.
        QVERIFY(esperar([this] { return campo("campo-nome")->hasFocus(); }, 1000));

        // Typed spaces alone count as no name, and "abc" has 3 characters where at least 4 are
        // needed. The role was not touched; all three problems must be reported by a single
        // attempt.
        QTest::keyClicks(campo("campo-nome"), QStringLiteral("   "));
        QTest::keyClicks(campo("campo-uid"), QStringLiteral("abc"));
        aguardar(form->enviar());
        QCOMPARE(decoracaoDe("campo-nome")->erro(), QStringLiteral("Informe o nome."));
        QCOMPARE(decoracaoDe("campo-cargo")->erro(), QStringLiteral("Informe o cargo ou a função."));
        QCOMPARE(
            decoracaoDe("campo-uid")->erro(),
            QStringLiteral("Cartão inválido. Use só letras, números, hífen ou sublinhado (de 4 a 100 caracteres)."));
        // The refusal happens in the form: nothing may reach the server.
        QVERIFY(pedidos("/api/pessoas/criar").isEmpty());

        campo("campo-nome")->clear();
        QTest::keyClicks(campo("campo-nome"), QStringLiteral("  Ana   Maria \t Souza "));
        QTest::keyClicks(campo("campo-cargo"), QStringLiteral("Cozinha"));
        campo("campo-uid")->clear();
        QTest::keyClicks(campo("campo-uid"), QStringLiteral("04 a3:1b 22"));
        // The UID is already clean before sending: separators are gone and letters are capitals.
        QCOMPARE(campo("campo-uid")->text(), QStringLiteral("04A31B22"));
        achar<QAbstractButton>("categoria-prestador")->click();
        aguardar(form->enviar());
        QCOMPARE(pedidos("/api/pessoas/criar").size(), 1);
        // Compares the raw bytes, so key order counts, and so does sending the empty matricula as
        // "". The name's outer spaces are gone and each inner run, the one with a tab included,
        // has become one space.
        QCOMPARE(pedidos("/api/pessoas/criar")[0].corpo,
                 QByteArray(R"({"nome":"Ana Maria Souza","cargo":"Cozinha","categoria":"prestador","matricula":"",)"
                            R"("uid":"04A31B22"})"));
        QCOMPARE(salvo, QStringLiteral("Salvo."));
        // No explicit close: after a successful save the sheet must close by itself, or this wait
        // would not end as expected.
        aguardar(std::move(tarefa));
    }

    // Editing keeps a category the server no longer offers unless another is picked;
    // a refusal stays in the sheet with every field as typed.
    void editarPessoa() {
        escrita_ = RespostaFalsa::json(409, R"({"sucesso":false,"mensagem":"A matrícula 77 já é de Bruno."})");
        // Passing a person makes this the editing form. The category "antiga" is not among the
        // default ones offered.
        auto tarefa = abrirFormularioPessoa(janela(), CadastroData::categoriasPadrao(), {},
                                            CadastroService(app_->api()), pessoa(QStringLiteral("antiga")), 3s);
        auto* form = raiz_->findChild<FormularioPessoa*>();
        QVERIFY(!campo("campo-uid"));  // no card when editing
        // With an unknown category no chip may appear chosen, since that would suggest a change
        // the user did not make.
        for (auto* chip : raiz_->findChildren<BotaoPintado*>())
            if (chip->objectName().startsWith(QStringLiteral("categoria-"))) QVERIFY(!chip->isChecked());
        aguardar(form->enviar());
        // The old category goes back unchanged, and there is no "uid" key, matching the missing
        // card field.
        QCOMPARE(pedidos("/api/pessoas/editar")[0].corpo,
                 QByteArray(R"({"id":7,"nome":"Ana Souza","cargo":"Cozinha","categoria":"antiga","matricula":"77"})"));
        QCOMPARE(form->erro(), QStringLiteral("A matrícula 77 já é de Bruno."));
        // After the refusal the form is usable again: no longer busy, and not on its way out.
        QVERIFY(!form->enviando());
        QVERIFY(!form->fechando());
        QCOMPARE(campo("campo-nome")->text(), QStringLiteral("Ana Souza"));
        // The refused sheet stays open, so the test has to close it for the task to end.
        form->fechar();
        aguardar(std::move(tarefa));
    }

    // Enter on the last field of a sheet that scrolls: a refusal shows in view,
    // the focus stays in the sheet and Escape still closes it; a field left
    // empty takes the focus and is scrolled to.
    void recusaNoUltimoCampo() {
        escrita_ =
            RespostaFalsa::json(409, R"({"sucesso":false,"mensagem":"O cartão 04A31B22 já está vinculado a Bruno."})");
        QWidget* j = janela();
        // Low enough that the sheet's content does not fit; without scrolling, the visibility
        // checks below would prove nothing.
        j->resize(600, 430);
        j->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j));
        auto tarefa = abrirFormularioPessoa(j, CadastroData::categoriasPadrao(), {}, CadastroService(app_->api()),
                                            std::nullopt, 3s);
        auto* form = raiz_->findChild<FormularioPessoa*>();
        // Only the name is left empty, so it is the one field that can be refused at first.
        QTest::keyClicks(campo("campo-cargo"), QStringLiteral("Cozinha"));
        campo("campo-uid")->setFocus();
        QTest::keyClicks(campo("campo-uid"), QStringLiteral("04A31B22"));
        QTest::keyClick(campo("campo-uid"), Qt::Key_Return);
        // Checked with no wait: the form validates on Enter itself, before any request.
        QCOMPARE(decoracaoDe("campo-nome")->erro(), QStringLiteral("Informe o nome."));
        QVERIFY(campo("campo-nome")->hasFocus());
        auto* area = form->findChild<QScrollArea*>();
        // True only if the whole widget lies inside the scroll area's viewport; a partly cut field
        // or box does not count.
        auto visivel = [area](QWidget* w) {
            const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
            return area->viewport()->rect().contains(r);
        };
        QVERIFY(area->verticalScrollBar()->maximum() > 0);  // the sheet does scroll here
        QVERIFY(visivel(campo("campo-nome")));

        QTest::keyClicks(campo("campo-nome"), QStringLiteral("Ana"));
        campo("campo-uid")->setFocus();
        // All fields are valid now, so this Enter reaches the server and brings back the 409;
        // hence the wait for the message.
        QTest::keyClick(campo("campo-uid"), Qt::Key_Return);
        QVERIFY(esperar([form] { return !form->erro().isEmpty(); }));
        QCOMPARE(form->erro(), QStringLiteral("O cartão 04A31B22 já está vinculado a Bruno."));
        auto* caixa = form->findChild<AvisoFormulario*>(QStringLiteral("erro-formulario"));
        QVERIFY(caixa);
        // Scrolling to the notice may follow its text, so visibility is polled for separately.
        QVERIFY(esperar([&] { return visivel(caixa); }));
        // The sheet's error look: red fill at 12 %, the same red at 50 % around it, red text.
        QCOMPARE(caixa->corFundo().rgb(), QColor::fromRgba(cores::erro).rgb());
        // Alpha is compared as a whole percentage, because QColor stores it as an integer and 0.12
        // does not come back exactly.
        QCOMPARE(qRound(caixa->corFundo().alphaF() * 100), 12);
        QCOMPARE(caixa->corContorno().rgb(), QColor::fromRgba(cores::erro).rgb());
        QCOMPARE(qRound(caixa->corContorno().alphaF() * 100), 50);
        QCOMPARE(caixa->corTexto().rgba(), QColor(0xB9, 0x1C, 0x1C).rgba());
        // The open notice has to follow a theme change without being rebuilt. The light theme is
        // restored afterwards because init() does not reset it for later tests.
        Tema::atual().aplicar(Brilho::Escuro);
        QCOMPARE(caixa->corTexto().rgba(), QColor(0xFF, 0xB4, 0xB4).rgba());
        Tema::atual().aplicar(Brilho::Claro);
        QWidget* foco = QApplication::focusWidget();
        // If the focus were left on a disabled widget or outside the sheet, the Escape key below
        // would not reach it.
        QVERIFY(foco && form->isAncestorOf(foco) && foco->isEnabled());
        QTest::keyClick(foco, Qt::Key_Escape);
        QVERIFY(esperar([form] { return form->fechando(); }));
        aguardar(std::move(tarefa));
    }

    // The link-card sheet needs a UID; a tap on a recent read fills it.
    void vincularCartao() {
        leituras_ = leituras({{"7F3A22C1", 2}});
        QString salvo;
        auto tarefa = abrirVincularCartao(
            janela(), [&](const QString& m) { salvo = m; }, pessoa(QStringLiteral("operador")),
            CadastroService(app_->api()), 3s);
        auto* folha = raiz_->findChild<VincularCartaoFolha*>();
        // Sent with the field still empty: the sheet must ask for a card instead of calling the
        // server.
        aguardar(folha->enviar());
        QCOMPARE(decoracaoDe("campo-uid")->erro(), QStringLiteral("Escolha um cartão acima ou digite o UID."));
        // The reads arrive asynchronously; each chip is named after its UID, which is how the test
        // finds it.
        QVERIFY(esperar([this] { return achar<QAbstractButton>("leitura-7F3A22C1"); }));
        achar<QAbstractButton>("leitura-7F3A22C1")->click();
        QCOMPARE(campo("campo-uid")->text(), QStringLiteral("7F3A22C1"));
        // The cursor goes to the end of the 8 characters filled in, so typing can continue there.
        QCOMPARE(campo("campo-uid")->cursorPosition(), 8);
        // The chip whose UID equals the field's text is marked as the chosen one.
        QVERIFY(esperar([this] { return achar<QAbstractButton>("leitura-7F3A22C1")->isChecked(); }));
        aguardar(folha->enviar());
        // The person's id travels under another key than in the edit request, and this is the
        // first request to the address: the empty attempt sent none.
        QCOMPARE(pedidos("/api/pessoas/cartao")[0].corpo, QByteArray(R"({"funcionario_id":7,"uid":"7F3A22C1"})"));
        QCOMPARE(salvo, QStringLiteral("Salvo."));
        aguardar(std::move(tarefa));
    }

    // With many recent reads the sheet still fits the window, at the default
    // size and 600 px wide: the body scrolls and the buttons stay in view.
    void folhaCabeNaJanela_data() {
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("600x720") << QSize(600, 720);
    }
    void folhaCabeNaJanela() {
        QFETCH(QSize, tamanho);
        QList<std::pair<const char*, int>> muitas;
        // Twelve reads, enough to make the list outgrow the sheet. The list keeps bare pointers,
        // so the texts must outlive it, as literals do.
        static const char* uids[] = {"AAAA0001", "AAAA0002", "AAAA0003", "AAAA0004", "AAAA0005", "AAAA0006",
                                     "AAAA0007", "AAAA0008", "AAAA0009", "AAAA0010", "AAAA0011", "AAAA0012"};
        for (const char* u : uids) muitas.append({u, 1});
        leituras_ = leituras(muitas);
        QWidget* j = janela();
        j->resize(tamanho);
        auto tarefa = abrirVincularCartao(
            j, [](const QString&) {}, pessoa(QStringLiteral("operador")), CadastroService(app_->api()), 3s);
        auto* folha = raiz_->findChild<VincularCartaoFolha*>();
        // The last of the twelve chips being there means the whole list has been built.
        QVERIFY(esperar([this] { return achar<QAbstractButton>("leitura-AAAA0012"); }));
        // The sheet follows its grown content on the next layout.
        QVERIFY(esperar([&] {
            auto* b = achar<QAbstractButton>("btn-confirmar-vinculo");
            return b && j->rect().contains(QRect(b->mapTo(j, QPoint(0, 0)), b->size()));
        }));
        // Both buttons are checked in full against the window; on failure the message gives the
        // vertical position, which shows by how much one fell outside.
        for (const char* nome : {"btn-confirmar-vinculo", "btn-cancelar-formulario"}) {
            auto* b = achar<QAbstractButton>(nome);
            QVERIFY2(b && b->isVisible(), nome);
            const QRect r(b->mapTo(j, QPoint(0, 0)), b->size());
            QVERIFY2(j->rect().contains(r), qPrintable(QStringLiteral("%1 at %2,%3").arg(nome).arg(r.y()).arg(r.bottom())));
        }
        // The panel itself must stay within the window as well: scrolling belongs inside the
        // sheet.
        QVERIFY(j->rect().contains(QRect(folha->painelFolha()->mapTo(j, QPoint(0, 0)), folha->painelFolha()->size())));
        folha->fechar();
        aguardar(std::move(tarefa));
    }

    // Enter in the UID field sends what was typed and nothing else: while the
    // request runs and after the server refuses it, no recent-read chip is
    // pressed by the same key (it would replace the UID with a card nobody chose).
    void vincularComEnterDepoisDaRecusa() {
        leituras_ = leituras({{"7F3A22C1", 2}});
        escrita_ = RespostaFalsa::json(409, R"({"sucesso":false,"mensagem":"O cartão ABCD1234 já é de Bruno."})");
        auto tarefa = abrirVincularCartao(
            janela(), [](const QString&) {}, pessoa(QStringLiteral("operador")), CadastroService(app_->api()), 3s);
        auto* folha = raiz_->findChild<VincularCartaoFolha*>();
        QVERIFY(esperar([this] { return achar<QAbstractButton>("leitura-7F3A22C1"); }));
        QLineEdit* uid = campo("campo-uid");
        // Typing starts only when the field has the focus, because the keys below go to the
        // focused widget, not to the field by name.
        QVERIFY(esperar([uid] { return uid->hasFocus(); }));
        QTest::keyClicks(uid, QStringLiteral("ABCD1234"));
        // The second round matters most: it starts from the state the first refusal left, so focus
        // handed to a chip would make this Enter press it and change the UID.
        for (int vez = 1; vez <= 2; ++vez) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(esperar([folha] { return !folha->erro().isEmpty() && !folha->enviando(); }));
            QCOMPARE(uid->text(), QStringLiteral("ABCD1234"));
            QCOMPARE(QApplication::focusWidget(), uid);
            QVERIFY(!achar<QAbstractButton>("leitura-7F3A22C1")->isChecked());
        }
        const auto enviados = pedidos("/api/pessoas/cartao");
        // One request per Enter, both with the typed UID: nothing was sent twice and no read
        // replaced it.
        QCOMPARE(enviados.size(), 2);
        for (const auto& p : enviados) QCOMPARE(p.corpo, QByteArray(R"({"funcionario_id":7,"uid":"ABCD1234"})"));
        folha->fechar();
        aguardar(std::move(tarefa));
    }

    // "novo" counts from the first answer: a card read before is new only when
    // read again; a card never seen before is new.
    void leiturasNovas() {
        leituras_ = leituras({{"AAAA1111", 1}});
        // With an interval of an hour, the timer stays out of the test: after the first load, the
        // fetches are the explicit buscar() calls.
        auto* painel =
            new LeiturasRecentes(CadastroService(app_->api()), QStringLiteral("Cartões"), {}, 3600s, janela());
        raiz_->setLayout(new QVBoxLayout);
        raiz_->layout()->addWidget(painel);
        QVERIFY(esperar([painel] { return painel->carregou(); }));
        // The first answer sets the baseline, here AAAA1111 with 1 read, so nothing in it is new.
        QVERIFY(!painel->novo(painel->leituras()[0]));
        QCOMPARE(painel->situacao(), QStringLiteral("atualiza sozinha"));
        leituras_ = leituras({{"AAAA1111", 1}, {"BBBB2222", 1}});
        aguardar(painel->buscar());
        // AAAA1111 still has 1 read and is not new; BBBB2222 is missing from the baseline and is.
        QVERIFY(!painel->novo(painel->leituras()[0]));
        QVERIFY(painel->novo(painel->leituras()[1]));
        leituras_ = leituras({{"AAAA1111", 3}});
        aguardar(painel->buscar());
        // The count went from 1 in the baseline to 3, so the same card is now new.
        QVERIFY(painel->novo(painel->leituras()[0]));
        // Takes the first chip found, which is unambiguous because the last answer holds a single
        // read.
        auto* chip = painel->findChild<ChipLeitura*>();
        QCOMPARE(chip->segundaLinha(), QStringLiteral("Catraca 1 · hoje às 10:00 · 3×"));
        QCOMPARE(chip->accessibleName(),
                 QStringLiteral("Cartão AAAA1111, lido em Catraca 1 · hoje às 10:00 · 3×, novo"));
    }

    // Unreachable at first: "sem conexão" and the invitation to type; then the reads.
    void semConexaoDepoisVolta() {
        // Closes the connection without an answer, which the panel must report differently from a
        // server that answers with an error.
        srv_->manipulador = [](const RequisicaoCrua&) { return RespostaFalsa::fechar(); };
        auto* painel =
            new LeiturasRecentes(CadastroService(app_->api()), QStringLiteral("Cartões"), {}, 3600s, janela());
        QVERIFY(esperar([painel] { return !painel->situacao().isEmpty(); }));
        QCOMPARE(painel->situacao(), QStringLiteral("sem conexão"));
        QVERIFY(painel->findChild<QWidget*>(QStringLiteral("leituras-vazio")));
        srv_->manipulador = [](const RequisicaoCrua&) { return RespostaFalsa::json(500, R"({"mensagem":"x"})"); };
        // A 500 is an answer, so the status changes from "sem conexão" to "indisponível".
        aguardar(painel->buscar());
        QCOMPARE(painel->situacao(), QStringLiteral("indisponível"));
        srv_->manipulador = [](const RequisicaoCrua&) { return RespostaFalsa::json(200, leituras({{"CCCC3333", 1}})); };
        aguardar(painel->buscar());
        // One good answer clears the failure: the status returns to normal and the chip appears.
        QCOMPARE(painel->situacao(), QStringLiteral("atualiza sozinha"));
        QVERIFY(painel->findChild<ChipLeitura*>(QStringLiteral("leitura-CCCC3333")));
    }

    // A slow answer and a short interval: fetches never overlap.
    void semSobreposicao() {
        // The answer takes 600 ms and the interval is 50 ms: after 450 ms, nine intervals have
        // passed while the first fetch is still running. One request so far shows that those ticks
        // did not start another.
        atrasoLeituras_ = 600;
        auto* painel =
            new LeiturasRecentes(CadastroService(app_->api()), QStringLiteral("Cartões"), {}, 50ms, janela());
        QTest::qWait(450);
        QCOMPARE(pedidos("/api/pessoas/leituras").size(), 1);
        QVERIFY(painel->buscando());
    }

    // Minimised or hidden: nothing is sent; on return one request goes at once.
    void pausaMinimizado() {
        auto* painel =
            new LeiturasRecentes(CadastroService(app_->api()), QStringLiteral("Cartões"), {}, 200ms, janela());
        painel->show();
        QVERIFY(esperar([painel] { return painel->carregou(); }));
        raiz_->showMinimized();
        QVERIFY(esperar([painel] { return painel->pausado(); }, 1000));
        // A fetch that was under way when the window was minimised may still finish; the count is
        // taken after that, so it is not mistaken for new traffic.
        QVERIFY(esperar([painel] { return !painel->buscando(); }, 2000));
        const auto antes = pedidos("/api/pessoas/leituras").size();
        // More than three intervals of 200 ms, so a timer still running would show up in the
        // count.
        QTest::qWait(700);
        QCOMPARE(pedidos("/api/pessoas/leituras").size(), antes);
        raiz_->showNormal();
        // The limit of 150 ms is below the 200 ms interval: a panel that merely restarted its
        // timer would be too late.
        QVERIFY(esperar([this, antes] { return pedidos("/api/pessoas/leituras").size() > antes; }, 150));
        // Hiding the window has to pause the panel just as minimising does.
        raiz_->hide();
        QVERIFY(esperar([painel] { return painel->pausado(); }, 1000));
    }
};

QTEST_MAIN(TstFormulariosPessoa)
#include "tst_formularios_pessoa.moc"
