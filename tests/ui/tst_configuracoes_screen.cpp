/*
 * Drives the settings screen against a local fake HTTP server and checks what the user would see
 * and what the server received. Before each test, init() starts the server, signs a controller in
 * and forgets the sign-in traffic, so request counts start at zero. Tests then open the screen on
 * a chosen tab, look widgets up by type or object name, act on them and compare requests, the
 * stored address and the message bar. The sign-out test mounts the whole shell instead, because it
 * needs the page stack. Whatever window a test opens lives in the shared root widget, which has to
 * go before the controller, and the controller before the server.
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/abas.h"
#include "screens/configuracoes/aplicativo_tab.h"
#include "screens/configuracoes/configuracoes_screen.h"
#include "screens/configuracoes/folha_licencas.h"
#include "screens/configuracoes/seguranca_tab.h"
#include "screens/configuracoes/servidor_card.h"
#include "screens/configuracoes/sobre_card.h"
#include "sessao_teste.h"
#include "shell/app_scope.h"
#include "shell/app_shell.h"
#include "shell/navegacao.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/async_body.h"
#include "widgets/barra_mensagens.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/folha.h"
#include "widgets/portiva_logo.h"
#include "widgets/tema.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace portiva;
using namespace portiva::testes;

class TstConfiguracoesScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    // The screen keeps working on this controller, so it must outlive raiz_; declared earlier, it
    // is also destroyed later.
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;

    // Replaces raiz_, which deletes the previous window and every pointer taken from it. The
    // controller is attached to the root before the screen is built, so it is already there for
    // widgets that look for it while being constructed. The returned screen belongs to raiz_.
    ConfiguracoesScreen* abrir(AbaConfig aba) {
        raiz_ = std::make_unique<QWidget>();
        AppScope::definir(raiz_.get(), app_.get());
        auto* l = new QVBoxLayout(raiz_.get());
        auto* tela = new ConfiguracoesScreen(*app_, aba, raiz_.get());
        l->addWidget(tela);
        raiz_->resize(1100, 800);
        raiz_->show();
        return tela;
    }
    // Works because the tab passed to abrir() is built at once; on another initial tab the card
    // would not exist yet and the lookup would give null.
    ServidorCard* servidor() {
        auto* t = abrir(AbaConfig::aplicativo);
        return t->findChild<ServidorCard*>();
    }
    // An empty result covers both cases: no message bar was ever created for this window, or one
    // exists but is not showing.
    QString mensagem() {
        auto* b = BarraMensagens::existente(raiz_.get());
        return b && b->mostrando() ? b->texto() : QString();
    }

private Q_SLOTS:
    void init() {
        srv_ = std::make_unique<FakeServer>();
        // The login and profile replies must be in place before the controller connects. The later
        // limpar() drops the recorded requests but the replies stay usable: salvarNormalizado()
        // counts one /api/me from zero and still gets the success answer registered here.
        srv_->responderJson("POST", "/api/login", 200, kLoginAna);
        srv_->responderJson("GET", "/api/me", 200, R"({"usuario":{"id":1,"nome":"Ana"}})");
        app_ = controladorConectado(srv_->baseUrl());
        srv_->limpar();
    }
    // Users go before what they use: first the widgets, then the controller they refer to, then
    // the server it talks to.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // The address field warns as it is typed when the address is plain http,
    // as the sign-in screen does: "Testar e salvar" sends the token there.
    void avisoSemHttps_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("http") << "http://10.0.0.5" << true;
        // Leading spaces and capitals must not hide the scheme: this text still counts as plain
        // http.
        QTest::newRow("HTTP maiúsculo") << "  HTTP://servidor.local" << true;
        QTest::newRow("https") << "https://servidor.local" << false;
        // Without a scheme there is nothing to call insecure yet, so no warning is expected.
        QTest::newRow("sem esquema") << "servidor.local" << false;
    }
    void avisoSemHttps() {
        QFETCH(QString, endereco);
        QFETCH(bool, aviso);
        ServidorCard* card = servidor();
        card->campo()->clear();
        // An empty field shows no warning, so the result after typing comes from the typed text
        // alone. isVisibleTo(card) asks about the label's own state within the card and does not
        // depend on the window being exposed.
        QVERIFY(!card->avisoHttps()->isVisibleTo(card));
        QTest::keyClicks(card->campo(), endereco);
        QCOMPARE(card->avisoHttps()->isVisibleTo(card), aviso);
        // Checked in the rows without a warning too: the label keeps its accessible name while
        // hidden.
        QCOMPARE(card->avisoHttps()->accessibleName(), textos::kEnderecoSemHttps);
    }

    // Narrow, the tab row scrolls by the wheel and by a drag; a drag selects no
    // tab, a click still does. The divider runs under the tabs too.
    void linhaDeAbasRolaEDivisor() {
        auto* t = abrir(AbaConfig::perfil);
        raiz_->resize(600, 800);
        auto* rolagem = t->findChild<QScrollArea*>(QStringLiteral("linha-abas-config"));
        QScrollBar* barra = rolagem->horizontalScrollBar();
        // The scroll range is zero until the layout has run at the new width; without this wait
        // the wheel and the drag would have nothing to move.
        QVERIFY(esperar([barra] { return barra->maximum() > 0; }));
        barra->setValue(0);
        QWidget* aba = t->botaoAba(AbaConfig::aparencia);
        const QPoint meio = aba->rect().center();
        // One wheel notch down (-120) with no horizontal part: a plain vertical wheel has to move
        // the horizontal bar. The event goes to a tab button, not to the scroll area, since that
        // is what lies under the pointer.
        QWheelEvent roda(meio, aba->mapToGlobal(meio), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(aba, &roda);
        QVERIFY(barra->value() > 0);

        // Back to the start, so the distance measured after the drag owes nothing to the wheel.
        barra->setValue(0);
        QTest::mousePress(aba, Qt::LeftButton, {}, meio);
        // Twelve steps of 10 px to the left, ending 120 px from the press. Each event names no
        // button as its cause but the left one as held, which is how Qt tells a drag from a hover.
        for (int dx = 10; dx <= 120; dx += 10) {
            QMouseEvent mover(QEvent::MouseMove, QPointF(meio - QPoint(dx, 0)),
                              aba->mapToGlobal(QPointF(meio - QPoint(dx, 0))), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(aba, &mover);
        }
        QTest::mouseRelease(aba, Qt::LeftButton, {}, meio - QPoint(120, 0));
        // More than half of the 120 px dragged is enough; the exact distance is not part of the
        // contract.
        QVERIFY(barra->value() > 60);
        // The press and release were on the "aparencia" button, yet the tab must not change; the
        // plain click that follows shows that the button still works after a drag.
        QCOMPARE(t->aba(), AbaConfig::perfil);
        QTest::mouseClick(t->botaoAba(AbaConfig::aparencia), Qt::LeftButton);
        QCOMPARE(t->aba(), AbaConfig::aparencia);

        // The divider's row under the middle of the tab row.
        QWidget* linha = rolagem->parentWidget();
        const QImage img = linha->grab().toImage();
        // The grabbed image may have more pixels than the widget has units, so x is scaled: at a
        // ratio of 2, x = 299 becomes 598. The last image row is then read there, where the
        // divider is expected in the theme's border colour.
        const int meioX = rolagem->geometry().center().x() * img.width() / linha->width();
        QCOMPARE(QColor(img.pixel(meioX, img.height() - 1)), Tema::atual().pal().border);
    }

    // F5 refreshes every tab that loads, with the focus in the tab or on the tab row.
    void f5EmCadaAba_data() {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QByteArray>("caminho");
        QTest::newRow("Notificações") << int(AbaConfig::notificacoes) << QByteArray("/api/preferencias");
        // Two tabs load from the same address; each row has a fresh server, so their counts do not
        // mix.
        QTest::newRow("Sistema") << int(AbaConfig::sistema) << QByteArray("/api/preferencias");
        QTest::newRow("Integrações") << int(AbaConfig::integracoes) << QByteArray("/api/dispositivos");
        QTest::newRow("Segurança") << int(AbaConfig::seguranca) << QByteArray("/api/sessoes");
    }
    void f5EmCadaAba() {
        QFETCH(int, aba);
        QFETCH(QByteArray, caminho);
        // Every load fails with a 500, so F5 is tried on a tab showing an error, where a refresh
        // matters most.
        srv_->responderJson("GET", caminho, 500, R"({"mensagem":"Indisponível."})");
        auto* t = abrir(static_cast<AbaConfig>(aba));
        raiz_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(raiz_.get()));
        auto cargas = [&] { return srv_->requisicoesPara(caminho).size(); };
        // Tells whether the shown tab has finished loading. Tabs with an asynchronous body as
        // direct child are asked through it; the security tab has none and reports the state of
        // its sessions instead. A new row whose tab has neither needs its own branch here, because
        // the cast would give null.
        auto parado = [t] {
            QWidget* v = t->vista(t->aba());
            auto* corpo = v->findChild<AsyncBodyBase*>(QString(), Qt::FindDirectChildrenOnly);
            if (corpo) return !corpo->rodando();
            return qobject_cast<SegurancaTab*>(v)->estadoSessoes() != SegurancaTab::EstadoSessoes::Carregando;
        };
        // Waits for the count and for the idle state, so that the next F5 is not pressed while a
        // load is still running.
        QVERIFY(esperar([&] { return cargas() == 1 && parado(); }));
        t->botaoAba(t->aba())->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t->botaoAba(t->aba()), Qt::Key_F5);
        QVERIFY(esperar([&] { return cargas() == 2 && parado(); }));
        // Takes the first visible, enabled widget inside the tab that accepts Tab focus, so the
        // test does not depend on which controls a tab offers.
        QWidget* dentro = nullptr;
        for (QWidget* w : t->vista(t->aba())->findChildren<QWidget*>())
            if (!dentro && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) dentro = w;
        QVERIFY(dentro);
        dentro->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dentro, Qt::Key_F5);
        // The third load only has to start; no key follows it, so there is no need to wait for it
        // to end.
        QVERIFY(esperar([&] { return cargas() == 3; }));
    }

    // The initial tab is selected and built first; the others wait until shown.
    void abaInicial() {
        auto* t = abrir(AbaConfig::seguranca);
        QCOMPARE(t->aba(), AbaConfig::seguranca);
        QVERIFY(t->botaoAba(AbaConfig::seguranca)->isChecked());
        QCOMPARE(t->botaoAba(AbaConfig::seguranca)->objectName(), QStringLiteral("aba-seguranca"));
        QVERIFY(t->vista(AbaConfig::seguranca));
        // A tab that was not shown yet has no view, and vista() gives null for it.
        QVERIFY(!t->vista(AbaConfig::perfil));
        // Steps forward through the tab order: from "seguranca" to "aplicativo", the last one,
        // then round to "perfil", the first, whose view is built on arrival.
        t->passarAba(1);
        QCOMPARE(t->aba(), AbaConfig::aplicativo);
        t->passarAba(1);
        QCOMPARE(t->aba(), AbaConfig::perfil);
        QVERIFY(t->vista(AbaConfig::perfil));
    }

    // Opened narrow on the last tab, or narrowed later, the chosen tab is in view.
    void abaEscolhidaVisivelQuandoEstreito() {
        auto* t = abrir(AbaConfig::aplicativo);
        // Narrowed after the window is already shown, so the row has to bring the chosen tab back
        // into view on a resize, not just on opening.
        raiz_->resize(420, 800);
        QVERIFY(QTest::qWaitForWindowExposed(raiz_.get()));
        const auto visivel = [t](AbaConfig aba) {
            auto* area = t->findChild<QScrollArea*>(QStringLiteral("linha-abas-config"));
            QWidget* b = t->botaoAba(aba);
            // The button's rectangle is moved into viewport coordinates and must fit completely; a
            // tab cut at the edge counts as not visible.
            const QRect r(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
            return area->viewport()->rect().contains(r);
        };
        QTRY_VERIFY(visivel(AbaConfig::aplicativo));
        // "perfil" is at the other end of the row, so selecting it forces a scroll back.
        t->selecionar(AbaConfig::perfil);
        QTRY_VERIFY(visivel(AbaConfig::perfil));
    }

    // Only spaces count as no address: salvar() ends without a request and without a message.
    void enderecoEmBranco() {
        auto* card = servidor();
        card->campo()->setText(QStringLiteral("   "));
        aguardar(card->salvar());
        QVERIFY(srv_->requisicoes().isEmpty());
        QVERIFY(mensagem().isEmpty());
    }

    // The address typed with a trailing slash is stored normalised, after a
    // GET /me with the session's token on a client of its own.
    void salvarNormalizado() {
        auto* card = servidor();
        // The trailing slash and the two spaces must both go: what is stored, and what the field
        // shows afterwards, equals the plain base address.
        card->campo()->setText(srv_->baseUrl() + QStringLiteral("/  "));
        aguardar(card->salvar());
        QCOMPARE(srv_->requisicoesPara("/api/me").size(), 1);
        QVERIFY(srv_->requisicoesPara("/api/me")[0].cabecalho("Authorization").startsWith("Bearer "));
        QCOMPARE(app_->baseUrl(), srv_->baseUrl());
        QCOMPARE(card->campo()->text(), srv_->baseUrl());
        QCOMPARE(mensagem(), ServidorCard::kAtualizado);
        QVERIFY(!card->ocupado());
        // The same address again: tested again, the same message.
        aguardar(card->salvar());
        QCOMPARE(srv_->requisicoesPara("/api/me").size(), 2);
        QCOMPARE(mensagem(), ServidorCard::kAtualizado);
    }

    // A 401 from the tested server keeps the session and the stored address.
    void falhas() {
        // A second server, so the address under test differs from the one the session belongs to
        // and can refuse the token on its own.
        FakeServer outro;
        outro.responderJson("GET", "/api/me", 401, R"({"sucesso":false,"mensagem":"Token inválido."})");
        auto* card = servidor();
        const QString antes = app_->baseUrl();
        card->campo()->setText(outro.baseUrl());
        aguardar(card->salvar());
        QCOMPARE(mensagem(), ServidorCard::kSessaoDesconhecida);
        QCOMPARE(app_->baseUrl(), antes);
        // A 401 normally speaks of the session, but here it only concerns the candidate address,
        // so the user stays signed in.
        QVERIFY(app_->isLoggedIn());
        QCOMPARE(card->campo()->text(), outro.baseUrl());  // what the user typed stays

        // Nothing is expected to listen on port 1, so the connection is refused and the message is
        // the one for no connection, not the one for an unknown session. The stored address again
        // stays as it was.
        card->campo()->setText(QStringLiteral("http://127.0.0.1:1"));
        aguardar(card->salvar());
        QCOMPARE(mensagem(), textos::kSemConexao);
        QCOMPARE(app_->baseUrl(), antes);
    }

    // Signing out from the settings page leaves no page over the sign-in.
    void sairPelaConfiguracao() {
        // Uses the full shell instead of abrir(), since the check is about the page stacked over
        // the main screen.
        srv_->responderJson("POST", "/api/logout", 200, "{}");
        raiz_ = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(raiz_.get());
        auto* shell = new AppShell(*app_, fabricasPadrao(), raiz_.get());
        l->addWidget(shell);
        raiz_->resize(1200, 800);
        raiz_->show();
        shell->openConfig(AbaConfig::aplicativo);
        QVERIFY(shell->pilha()->temPaginaEmpilhada());
        auto* sair = shell->pilha()->topo()->findChild<QAbstractButton*>(QStringLiteral("btn-sair-config"));
        QVERIFY(sair);
        sair->click();
        DialogoConfirmacao* dialogo = nullptr;
        // The dialog is polled for, and the condition stores the pointer as it finds it, so
        // `dialogo` is set once the wait succeeds.
        QVERIFY(esperar([&] { return (dialogo = raiz_->findChild<DialogoConfirmacao*>()) != nullptr; }));
        dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-confirmar-dialogo"))->click();
        QVERIFY(esperar([this] { return !app_->isLoggedIn(); }));
        // Checked once the session has ended: the settings page must be gone from the stack by
        // then.
        QVERIFY(!shell->pilha()->temPaginaEmpilhada());
    }

    // The version comes from the build; every licence shipped is there.
    void sobreELicencas() {
        auto* t = abrir(AbaConfig::aplicativo);
        // A fixed literal, so this line has to change together with the version set in the build.
        QCOMPARE(SobreCard::versao(), QStringLiteral("1.2.0+3"));
        QVERIFY(t->findChild<QLabel*>(QStringLiteral("servidor-em-uso"))->text().contains(app_->baseUrl()));
        for (const auto& c : FolhaLicencas::componentes()) {
            // Opening proves that the file was shipped; more than 500 bytes rules out an empty or
            // stub text.
            QFile f(c.arquivo);
            QVERIFY2(f.open(QIODevice::ReadOnly) && f.size() > 500, qPrintable(c.arquivo));
        }
        t->findChild<QAbstractButton*>(QStringLiteral("btn-licencas"))->click();
        FolhaLicencas* folha = nullptr;
        QVERIFY(esperar([&] { return (folha = raiz_->findChild<FolhaLicencas*>()) != nullptr; }));
        // The sheet opens with a text already chosen; pressing another entry then replaces the
        // text in the same viewer.
        QVERIFY(folha->texto()->toPlainText().contains(QStringLiteral("LESSER GENERAL PUBLIC LICENSE")));
        folha->findChild<QAbstractButton*>(QStringLiteral("licenca-3"))->click();
        QVERIFY(folha->texto()->toPlainText().contains(QStringLiteral("Niels Lohmann")));
    }

    // The application tab's light parts stay readable: the sign-out button's
    // white text, and the logo's wordmark on the light card.
    void aplicativoLegivel() {
        // The theme is shared by the whole process, so it is set explicitly before the screen is
        // built.
        Tema::atual().aplicar(Brilho::Claro);
        auto* t = abrir(AbaConfig::aplicativo);
        QVERIFY(QTest::qWaitForWindowExposed(raiz_.get()));
        // Counts the pixels that meet a condition. Comparing the count with a small minimum
        // tolerates differences in fonts and antialiasing, which an exact image comparison would
        // not.
        const auto contar = [](const QImage& img, auto&& condicao) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) n += condicao(img.pixelColor(x, y)) ? 1 : 0;
            return n;
        };
        auto* sair = t->findChild<QWidget*>(QStringLiteral("btn-sair-config"));
        // Inside the rounded ends, where only the black fill, the amber icon and the text are.
        const QImage botao = sair->grab().toImage().copy(sair->rect().adjusted(20, 6, -20, -6));
        // Only near-white passes a lightness above 220, so more than 40 such pixels mean the label
        // really is drawn in white.
        QVERIFY(contar(botao, [](const QColor& c) { return c.lightness() > 220; }) > 40);
        auto* logo = t->findChild<QWidget*>(QStringLiteral("card-sobre"))->findChild<PortivaLogo*>();
        const QImage marca = logo->grab().toImage();
        // The alpha test is needed because a fully transparent pixel reads as black: without it,
        // an empty background would count as dark ink.
        QVERIFY(contar(marca, [](const QColor& c) { return c.alpha() > 200 && c.lightness() < 80; }) > 40);
    }
};

// Supplies main() with a QApplication. The .moc include after it is required because a Q_OBJECT
// class is defined in this source file rather than in a header.
QTEST_MAIN(TstConfiguracoesScreen)
#include "tst_configuracoes_screen.moc"
