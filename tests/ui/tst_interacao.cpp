// How the shared elements behave under the user's hands: where the focus goes
// and when a ring shows, room under the message bar, the page column, the
// month sheet's selected row, sheets closing before a link is followed, and
// the motion of overlays (off in tests, on when asked).

#include "core/app_state.h"
#include "entry/portiva_app.h"
#include "fake_server.h"
#include "screens/abas.h"
#include "screens/analise/folha_meses.h"
#include "screens/login/login_screen.h"
#include "sessao_teste.h"
#include "shell/alert_tile.h"
#include "shell/app_shell.h"
#include "shell/folha_notificacoes.h"
#include "shell/menu_lateral.h"
#include "shell/page_header.h"
#include "shell/pagina_dados.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_base.h"
#include "widgets/coluna_pagina.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/folha.h"
#include "widgets/movimento.h"
#include "widgets/page_list.h"
#include "widgets/regra_roda.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace portiva;
using namespace portiva::testes;

namespace {

const QByteArray kPainel = R"({"mesReferencia":"Março de 2025",)"
                           R"("cardsResumo":[{"chave":"usuarios","label":"Pessoas no local","valor":12}],)"
                           R"("graficoDemanda":{"labels":["01/03","02/03"],"previsto":[100,120],"realizado":[95]},)"
                           R"("graficoDistribuicao":{"labels":["Almoço"],"valores":[100],"cores":["#FFC107"]},)"
                           R"("previsaoProximasHoras":[],)"
                           R"("alertas":[{"tipo":"aviso","titulo":"Estoque baixo","descricao":"Arroz"}]})";

const QByteArray kAlertas =
    R"({"alertas":[{"tipo":"aviso","titulo":"Fila","descricao":"No refeitório","link":"/relatorios"}]})";

const QByteArray kFalha = R"({"mensagem":"Servidor fora do ar."})";

// Every custom button of the window that shows its keyboard ring.
QStringList comAnel(QWidget* janela) {
    QStringList nomes;
    for (auto* b : janela->findChildren<BotaoBase*>())
        if (b->mostrarAnel()) nomes << b->objectName();
    return nomes;
}

QString nomeDoFoco() {
    QWidget* f = QApplication::focusWidget();
    return f ? QString::fromLatin1(f->metaObject()->className()) + QLatin1Char('/') + f->objectName()
             : QStringLiteral("(none)");
}

}  // namespace

class TstInteracao : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> janela_;
    AppShell* shell_ = nullptr;
    bool painelFalha_ = false;

    void novoShell(int largura) {
        janela_ = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela_.get());
        l->setContentsMargins(0, 0, 0, 0);
        shell_ = new AppShell(*app_, fabricasPadrao(), janela_.get());
        l->addWidget(shell_);
        janela_->resize(largura, 800);
        janela_->show();
        janela_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
    }
    PaginaBase* pagina(Aba aba) const { return qobject_cast<PaginaBase*>(shell_->pagina(aba)); }
    void aguardarCarga(Aba aba) { QTRY_VERIFY_WITH_TIMEOUT(!pagina(aba)->corpoBase()->rodando(), 5000); }
    // The focus is in the body of the page shown, nowhere else.
    bool focoNoCorpo(Aba aba) const {
        QWidget* corpo = pagina(aba)->corpoBase();
        QWidget* f = QApplication::focusWidget();
        return f && (f == corpo || corpo->isAncestorOf(f));
    }
    // Space lands on whatever holds the focus; the tab must stay.
    void espacoNaoMudaDeAba() {
        const Aba antes = shell_->aba();
        if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Space);
        QCOMPARE(shell_->aba(), antes);
    }
    void mostrarAviso() {
        Mensagem m;
        m.texto = QStringLiteral("Entrada: Ana");
        m.acao = QStringLiteral("Ver");
        m.duracaoMs = 0;
        QPointer<AppShell> sh = shell_;
        m.aoAcionar = [sh] {
            if (sh) sh->abrirLink(QStringLiteral("/acessos"));
        };
        BarraMensagens::de(shell_).mostrar(std::move(m));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(portiva::movimento::reduzido(), "the tests run without motion (PORTIVA_MOVIMENTO=0)");
    }

    void init() {
        portiva::movimento::forcarReduzido(std::nullopt);
        painelFalha_ = false;
        srv_ = std::make_unique<FakeServer>();
        srv_->manipulador = [this](const RequisicaoCrua& r) {
            const QByteArray c = r.caminho();
            if (c == "/api/login") return RespostaFalsa::json(200, kLoginAna);
            if (c == "/api/painel")
                return painelFalha_ ? RespostaFalsa::json(500, kFalha) : RespostaFalsa::json(200, kPainel);
            if (c == "/api/notificacoes") return RespostaFalsa::json(200, kAlertas);
            if (c == "/api/aovivo")
                return RespostaFalsa::json(200, R"({"assinatura":"s","ultimoLog":1,"novosAcessos":0})");
            return RespostaFalsa::json(500, kFalha);
        };
        app_ = controladorConectado(srv_->baseUrl());
    }

    void cleanup() {
        portiva::movimento::forcarReduzido(std::nullopt);
        janela_.reset();
        shell_ = nullptr;
        app_.reset();
        srv_.reset();
    }

    // Mouse clicks never leave a ring behind, nor hand the focus (and Space)
    // to the menu or the header: after a retry, a notice's "Ver" and close,
    // a tab chosen in the menu and the window narrowing below 900.
    void focoDepoisDoMouse() {
        painelFalha_ = true;
        novoShell(1280);
        aguardarCarga(Aba::painel);
        auto* tentar = pagina(Aba::painel)->findChild<QAbstractButton*>(QStringLiteral("btn-tentar-novamente"));
        QVERIFY(tentar);
        painelFalha_ = false;
        QTest::mouseClick(tentar, Qt::LeftButton);
        aguardarCarga(Aba::painel);
        QCOMPARE(pagina(Aba::painel)->corpoBase()->estado(), AsyncBodyBase::Estado::Dados);
        QVERIFY2(focoNoCorpo(Aba::painel), qPrintable(nomeDoFoco()));
        QCOMPARE(comAnel(janela_.get()), QStringList());
        espacoNaoMudaDeAba();

        mostrarAviso();
        QTest::mouseClick(BarraMensagens::de(shell_).findChild<QWidget*>(QStringLiteral("barra-mensagens-acao")),
                          Qt::LeftButton);
        QCOMPARE(shell_->aba(), Aba::analise);
        QVERIFY2(focoNoCorpo(Aba::analise), qPrintable(nomeDoFoco()));
        QCOMPARE(comAnel(janela_.get()), QStringList());

        mostrarAviso();
        QTest::mouseClick(BarraMensagens::de(shell_).findChild<QWidget*>(QStringLiteral("barra-mensagens-fechar")),
                          Qt::LeftButton);
        QVERIFY(!BarraMensagens::de(shell_).mostrando());
        QVERIFY2(focoNoCorpo(Aba::analise), qPrintable(nomeDoFoco()));
        QCOMPARE(comAnel(janela_.get()), QStringList());
        espacoNaoMudaDeAba();

        QTest::mouseClick(shell_->menu()->findChild<QWidget*>(QStringLiteral("menu-aba-0")), Qt::LeftButton);
        QCOMPARE(shell_->aba(), Aba::painel);
        QVERIFY2(focoNoCorpo(Aba::painel), qPrintable(nomeDoFoco()));

        janela_->resize(800, 800);
        QTRY_VERIFY(!shell_->amplo());
        QCOMPARE(comAnel(janela_.get()), QStringList());
        QVERIFY2(focoNoCorpo(Aba::painel), qPrintable(nomeDoFoco()));
        espacoNaoMudaDeAba();
    }

    // The keyboard keeps its rings; a focus in the menu moves to the page
    // when the menu goes away with the window narrowing.
    void focoDoTeclado() {
        novoShell(1280);
        aguardarCarga(Aba::painel);
        QWidget* item = shell_->menu()->findChild<QWidget*>(QStringLiteral("menu-aba-1"));
        for (int i = 0; i < 40 && QApplication::focusWidget() != item; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : janela_.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), item);
        QCOMPARE(comAnel(janela_.get()), QStringList{QStringLiteral("menu-aba-1")});

        janela_->resize(800, 800);
        QTRY_VERIFY(!shell_->amplo());
        QVERIFY2(focoNoCorpo(Aba::painel), qPrintable(nomeDoFoco()));
        QCOMPARE(comAnel(janela_.get()), QStringList());

        // Tab from the body reaches the controls, ringed.
        for (int i = 0; i < 20 && !qobject_cast<BotaoBase*>(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(qobject_cast<BotaoBase*>(QApplication::focusWidget()));
        QCOMPARE(comAnel(janela_.get()), QStringList{QApplication::focusWidget()->objectName()});
    }

    // A mouse submit that fails leaves no ring on the login button.
    void loginSemAnelDepoisDoMouse() {
        QSettings("Tarvo", "PORTIVA").clear();
        QSettings("Tarvo", "PORTIVA").setValue("base_url", srv_->baseUrl());
        AppController::Opcoes op;
        op.tokens = std::make_unique<MemoryTokenStore>();
        op.timeout = std::chrono::milliseconds(3000);
        AppController app(std::move(op));
        srv_->manipulador = [](const RequisicaoCrua&) {
            return RespostaFalsa::json(401, R"({"mensagem":"E-mail ou senha incorretos."})");
        };
        PortivaApp raiz(app);
        raiz.resize(1280, 720);
        raiz.show();
        raiz.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&raiz));
        aguardar(app.init());
        auto* tela = qobject_cast<LoginScreen*>(raiz.paginaAtual());
        QVERIFY(tela);
        tela->findChild<QLineEdit*>(QStringLiteral("campo-email"))->setText(QStringLiteral("ana@tarvo.com"));
        tela->findChild<QLineEdit*>(QStringLiteral("campo-senha"))->setText(QStringLiteral("errada"));
        auto* entrar = tela->findChild<BotaoBase*>(QStringLiteral("btn-entrar"));
        QTest::mouseClick(entrar, Qt::LeftButton);
        QTRY_VERIFY(tela->findChild<QWidget*>(QStringLiteral("erro-login"))->isVisible());
        QTRY_VERIFY(entrar->isEnabled());
        QCOMPARE(comAnel(&raiz), QStringList());
    }

    // While the message bar covers a list's end, the list gets room to scroll
    // its last item above the bar; the room goes with the bar.
    void espacoSobAMensagem() {
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        l->setContentsMargins(0, 0, 0, 0);
        auto* lista = new PageList;
        QLabel* ultimo = nullptr;
        for (int i = 0; i < 30; ++i) lista->adicionar(ultimo = new QLabel(QStringLiteral("Item %1").arg(i)));
        l->addWidget(lista);
        janela.resize(700, 500);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(lista->espacoMensagens(), 0);
        QScrollBar* sb = lista->verticalScrollBar();
        QTRY_VERIFY(sb->maximum() > 0);
        const int semAviso = sb->maximum();

        Mensagem m = Mensagem::simples(QStringLiteral("Entrada: Ana"), 0);
        m.acao = QStringLiteral("Ver");
        BarraMensagens& barra = BarraMensagens::de(&janela);
        barra.mostrar(m);
        QVERIFY(lista->espacoMensagens() > 0);
        QTRY_VERIFY(sb->maximum() > semAviso);
        sb->setValue(sb->maximum());
        QTRY_VERIFY(ultimo->mapTo(&janela, QPoint(0, ultimo->height())).y() <= barra.geometry().top());

        const int comAviso = sb->maximum();
        barra.esconder();
        QCOMPARE(lista->espacoMensagens(), 0);
        QTRY_COMPARE(sb->maximum(), semAviso);
        QVERIFY(comAviso > semAviso);
    }

    // A montagem on the same list keeps the sections whose version did not
    // change (same widgets, the focus and the typed text in them), replaces a
    // changed one (the focus goes to the control of the same name in the new
    // one), deletes the ones no longer declared and follows the new order.
    void secoesPorChave() {
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        auto* lista = new PageList;
        l->addWidget(lista);
        const auto secao = [](const QString& nome) {
            auto* w = new QWidget;
            w->setObjectName(nome);
            auto* campo = new QLineEdit(w);
            campo->setObjectName(QStringLiteral("campo"));
            w->setMinimumHeight(300);
            return w;
        };
        const auto montar = [&](const QList<std::pair<QString, int>>& secoes) {
            lista->montarNoLugar([&] {
                for (const auto& [chave, versao] : secoes) lista->secao(chave, versao, [&] { return secao(chave); });
            });
        };
        montar({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 1}});
        QCOMPARE(lista->secoesCriadas(), 3);
        janela.resize(400, 400);
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QPointer<QWidget> a = lista->findChild<QWidget*>(QStringLiteral("a"));
        QPointer<QWidget> b = lista->findChild<QWidget*>(QStringLiteral("b"));
        auto* campoB = b->findChild<QLineEdit*>();
        campoB->setFocus();
        QTest::keyClicks(campoB, QStringLiteral("digitado"));

        montar({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 1}});
        QCOMPARE(lista->secoesCriadas(), 0);
        QVERIFY(a && b);
        QCOMPARE(QApplication::focusWidget(), campoB);
        QCOMPARE(campoB->text(), QStringLiteral("digitado"));

        montar({{QStringLiteral("c"), 1}, {QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}});
        QCOMPARE(lista->secoesCriadas(), 1);
        QVERIFY(!b);  // replaced
        auto* novoB = lista->findChild<QWidget*>(QStringLiteral("b"));
        QCOMPARE(QApplication::focusWidget(), novoB->findChild<QLineEdit*>());
        QCOMPARE(lista->lista()->indexOf(lista->findChild<QWidget*>(QStringLiteral("c"))), 0);
        QCOMPARE(lista->lista()->indexOf(a), 1);

        montar({{QStringLiteral("c"), 1}, {QStringLiteral("b"), 2}});
        QVERIFY(!a);  // no longer declared
        QCOMPARE(lista->secoesCriadas(), 0);
    }

    // The wheel over a drop-down or a spin box without the focus scrolls the
    // page and leaves the value alone; with the focus it changes the value.
    void rodaSoComFoco() {
        instalarRegraDaRoda();
        auto* lista = new PageList;
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("Últimos 7 dias"), QStringLiteral("Últimos 30 dias"),
                         QStringLiteral("Últimos 90 dias")});
        auto* spin = new QSpinBox;
        auto* campo = new QLineEdit;
        auto* alto = new QWidget;
        alto->setMinimumHeight(2000);
        for (QWidget* w : {static_cast<QWidget*>(campo), static_cast<QWidget*>(combo), static_cast<QWidget*>(spin), alto})
            lista->adicionar(w);
        lista->resize(400, 300);
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista));
        QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);
        campo->setFocus();
        const auto rodar = [](QWidget* w) {
            const QPointF centro = QPointF(w->rect().center());
            QWheelEvent e(centro, w->mapToGlobal(centro), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
        };
        for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(spin)}) {
            const int antes = lista->verticalScrollBar()->value();
            rodar(w);
            rodar(w);
            QVERIFY2(lista->verticalScrollBar()->value() > antes, qPrintable(w->metaObject()->className()));
            QVERIFY(campo->hasFocus());
        }
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(spin->value(), 0);
        spin->setFocus();
        spin->setValue(5);
        rodar(spin);
        QCOMPARE(spin->value(), 4);
        combo->setFocus();
        const int rolagem = lista->verticalScrollBar()->value();
        rodar(combo);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(lista->verticalScrollBar()->value(), rolagem);
        delete lista;
    }

    // On a window wider than the page column the list's content and the
    // header's text share the column's left edge, while the list's scroll bar
    // sits at the window's edge; a hairline shows once the list is scrolled.
    void colunaDaPagina_data() {
        QTest::addColumn<int>("largura");
        QTest::newRow("mais larga que a coluna") << 1600;
        QTest::newRow("mais estreita") << 960;
    }
    void colunaDaPagina() {
        QFETCH(int, largura);
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        auto* cabecalho = new PageHeader(
            QStringLiteral("Painel Geral"), QStringLiteral("Visão geral"), [] {}, {}, false);
        l->addWidget(cabecalho);
        auto* lista = new PageList;
        QWidget* primeiro = nullptr;
        for (int i = 0; i < 40; ++i) {
            auto* item = new QLabel(QStringLiteral("Seção %1").arg(i));
            lista->adicionar(item);
            if (!primeiro) primeiro = item;
        }
        l->addWidget(lista);
        janela.resize(largura, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        const int esquerda = qMax(0, (largura - kLarguraColuna) / 2) + kMargemPagina;
        auto* titulo = cabecalho->findChild<QWidget*>(QStringLiteral("cabecalho-titulo"));
        QTRY_COMPARE(primeiro->mapTo(&janela, QPoint(0, 0)).x(), esquerda);
        QCOMPARE(titulo->mapTo(&janela, QPoint(0, 0)).x(), esquerda);
        QVERIFY(primeiro->width() <= kLarguraColuna - 2 * kMargemPagina);
        QScrollBar* sb = lista->verticalScrollBar();
        QVERIFY(sb->isVisible());
        QCOMPARE(sb->mapTo(&janela, QPoint(sb->width() - 1, 0)).x(), largura - 1);

        QVERIFY(!lista->divisorVisivel());
        sb->setValue(40);
        QVERIFY(lista->divisorVisivel());
        sb->setValue(0);
        QVERIFY(!lista->divisorVisivel());

        // The column's margins never hold a window that narrows in one step.
        janela.resize(360, 700);
        QTRY_COMPARE(janela.width(), 360);
        auto* menu = cabecalho->findChild<QWidget*>(QStringLiteral("btn-menu"));
        QTRY_VERIFY(menu->isVisible());
        QTRY_COMPARE(menu->mapTo(&janela, QPoint(0, 0)).x(), kMargemPagina);
    }

    // The checked month is the sheet's selected row, in view and with the
    // focus (no other row is marked), even far down the list.
    void folhaMesesMostraOMarcado() {
        QWidget janela;
        janela.resize(800, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        std::vector<MesOpcao> meses;
        for (int i = 1; i <= 12; ++i)
            meses.push_back(
                {QStringLiteral("2024-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Mês %1").arg(i)});
        auto escolha = FolhaMeses::escolher(&janela, meses, QStringLiteral("2024-11"));
        auto* folha = janela.findChild<FolhaMeses*>();
        QVERIFY(folha);
        auto* marcado = folha->findChild<LinhaMes*>(QStringLiteral("mes-2024-11"));
        auto* primeiro = folha->findChild<LinhaMes*>(QStringLiteral("mes-2024-01"));
        QVERIFY(marcado->marcado());
        QVERIFY(!primeiro->marcado());
        QCOMPARE(QApplication::focusWidget(), marcado);
        QVERIFY(!marcado->mostrarAnel());
        // The sheet is shorter than its twelve rows: the checked one is scrolled into view.
        QVERIFY(folha->painel()->height() < 12 * marcado->height());
        QTRY_COMPARE(marcado->visibleRegion().boundingRect(), marcado->rect());
        QVERIFY(primeiro->visibleRegion().isEmpty());

        QTest::keyClick(marcado, Qt::Key_Space);
        QCOMPARE(aguardar(std::move(escolha)).toString(), QStringLiteral("2024-11"));
    }

    // Following an alert's link closes the notifications sheet before the tab
    // changes: the new tab never shows under the sheet.
    void linkDaNotificacaoFechaAFolhaAntes() {
        novoShell(1280);
        aguardarCarga(Aba::painel);
        abrirNotificacoes(pagina(Aba::painel)->cabecalho());
        auto* folha = janela_->findChild<FolhaNotificacoes*>();
        QVERIFY(folha);
        auto* progresso = folha->findChild<QWidget*>(QStringLiteral("notificacoes-progresso"));
        QVERIFY(esperar([progresso] { return progresso->isHidden(); }));
        const QList<AlertTile*> tiles = folha->findChildren<AlertTile*>();
        QVERIFY(!tiles.isEmpty());
        QPointer<FolhaNotificacoes> f = folha;
        bool folhaNaTroca = true;
        connect(shell_, &AppShell::abaMudou, this, [&] { folhaNaTroca = f && f->isVisible(); });
        QTest::mouseClick(tiles.last(), Qt::LeftButton);
        QCOMPARE(shell_->aba(), Aba::relatorios);
        QVERIFY(!folhaNaTroca);
        QVERIFY(esperar([&f] { return f.isNull(); }));
    }

    // With motion asked for, a sheet slides in and out (the close reversing
    // from where the opening got to) and a dialog fades in in its place; with
    // reduced motion both are in place at once and gone at once.
    void movimentoDasSobreposicoes() {
        QWidget janela;
        janela.resize(800, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto conteudo = [](Folha&) -> QWidget* {
            auto* w = new QLabel(QStringLiteral("Conteúdo"));
            w->setMinimumHeight(200);
            return w;
        };

        portiva::movimento::forcarReduzido(true);
        auto semMovimento = mostrarFolha(&janela, conteudo);
        QPointer<Folha> f1 = janela.findChild<Folha*>();
        QVERIFY(!f1->animando());
        QCOMPARE(f1->progresso(), 1.0);
        QCOMPARE(f1->painel()->geometry().bottom(), janela.rect().bottom());
        f1->fechar();
        QVERIFY(!f1->isVisible());
        aguardar(std::move(semMovimento));
        QVERIFY(esperar([&f1] { return f1.isNull(); }));

        portiva::movimento::forcarReduzido(false);
        auto comMovimento = mostrarFolha(&janela, conteudo);
        QPointer<Folha> f2 = janela.findChild<Folha*>();
        QVERIFY(f2->animando());
        QVERIFY(f2->progresso() < 1.0);
        QVERIFY(f2->painel()->geometry().top() > janela.height() - f2->painel()->height());
        QVERIFY(esperar([&f2] { return f2->progresso() > 0.3; }));
        const double noFechar = f2->progresso();
        f2->fechar();
        double anterior = noFechar;
        bool sempreDescendo = true;
        QVERIFY(esperar([&] {
            if (!f2) return true;
            sempreDescendo = sempreDescendo && f2->progresso() <= anterior;
            anterior = f2->progresso();
            return false;
        }));
        QVERIFY(sempreDescendo);
        aguardar(std::move(comMovimento));

        auto dialogo = confirmar(&janela, QStringLiteral("Sair"), QStringLiteral("Texto"), QStringLiteral("Título"));
        QPointer<DialogoConfirmacao> d = janela.findChild<DialogoConfirmacao*>();
        const QRect lugar = d->painel()->geometry();
        QVERIFY(d->animando());
        QVERIFY(d->painel()->graphicsEffect());
        QVERIFY(esperar([&d] { return !d->animando(); }));
        QCOMPARE(d->painel()->geometry(), lugar);
        QVERIFY(!d->painel()->graphicsEffect());
        d->fechar(true);
        QVERIFY(aguardar(std::move(dialogo)));
    }
};

QTEST_MAIN(TstInteracao)
#include "tst_interacao.moc"
