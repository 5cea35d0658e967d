#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "core/eventos_sessao.h"
#include "fake_server.h"
#include "screens/abas.h"
#include "screens/pessoas/formulario_pessoa.h"
#include "sessao_teste.h"
#include "shell/app_shell.h"
#include "shell/modelo_eventos.h"
#include "shell/monitor_eventos.h"
#include "shell/page_header.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/chip_filtro.h"
#include "widgets/tema_aplicacao.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

EventoAcesso evento(const char* nome, const char* hora, bool negado = false, const char* uid = nullptr) {
    EventoAcesso e;
    if (nome) e.nome = QString::fromUtf8(nome);
    if (negado) e.resultado = QStringLiteral("negado");
    e.hora = QString::fromUtf8(hora);
    if (uid) e.uid = QString::fromUtf8(uid);
    return e;
}

QByteArray estado(int ultimoLog, int novos, const char* eventos = "[]") {
    return QStringLiteral(R"({"assinatura":"s","ultimoLog":%1,"novosAcessos":%2,"eventos":%3})")
        .arg(ultimoLog)
        .arg(novos)
        .arg(QLatin1String(eventos))
        .toUtf8();
}

// A tab page with a header and a text field.
class PaginaTeste : public QWidget {
public:
    explicit PaginaTeste(const AppShell::ContextoAba& c) {
        auto* l = new QVBoxLayout(this);
        cabecalho = new PageHeader(QStringLiteral("Aba"), QString(), c.onMenu, {}, true, this);
        l->addWidget(cabecalho);
        campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("campo-teste"));
        l->addWidget(campo);
    }
    PageHeader* cabecalho;
    QLineEdit* campo;
};

}  // namespace

class TstMonitorEventos : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    std::deque<QByteArray> aoVivo_;
    QByteArray cadastro_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> janela_;
    AppShell* shell_ = nullptr;

    // One poll answered with `corpo` (which carries events), returning once its
    // batch has been delivered: batches are queued after the poll's answer.
    void consultar(const QByteArray& corpo) {
        QSignalSpy entregue(&app_->aoVivo(), &AoVivo::eventos);
        aoVivo_.push_back(corpo);
        aguardar(app_->aoVivo().consultarAgora());
        QVERIFY(esperar([&] { return entregue.count() > 0; }));
    }

    void novoShell() {
        contarRespostas();  // before the shell's first poll
        AppShell::Fabricas f = fabricasPadrao();
        for (const Destino& d : destinos())
            f.abas[d.aba] = [](const AppShell::ContextoAba& c) { return new PaginaTeste(c); };
        janela_ = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela_.get());
        l->setContentsMargins(0, 0, 0, 0);
        shell_ = new AppShell(*app_, f, janela_.get());
        l->addWidget(shell_);
        janela_->resize(1280, 720);
        janela_->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela_.get()));
        QApplication::setActiveWindow(janela_.get());
        QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
        // The shell's own first poll sets the baseline; a poll asked for while it
        // is under way would be dropped, so its answer must have been handled.
        QVERIFY(esperar([this] { return respostasEntregues(srv_->baseUrl() + "/api/aovivo") >= 1; }));
        aguardar(app_->aoVivo().consultarAgora());
    }

    PaginaTeste* pagina() const { return static_cast<PaginaTeste*>(shell_->pagina(shell_->aba())); }

private Q_SLOTS:
    void initTestCase() { prepararTelas(); }

    void init() {
        srv_ = std::make_unique<FakeServer>();
        aoVivo_.clear();
        cadastro_ = R"({"podeEditar":true,"resumo":{"ativas":0,"semCartaoAtivo":0},"pessoas":[]})";
        srv_->manipulador = [this](const RequisicaoCrua& q) {
            if (q.caminho() == "/api/login") return RespostaFalsa::json(200, kLoginAna);
            if (q.caminho() == "/api/aovivo") {
                QByteArray r = estado(100, 0);
                if (!aoVivo_.empty()) {
                    r = aoVivo_.front();
                    aoVivo_.pop_front();
                }
                return RespostaFalsa::json(200, r);
            }
            if (q.caminho() == "/api/notificacoes") return RespostaFalsa::json(200, R"({"alertas":[]})");
            if (q.caminho() == "/api/pessoas/cadastro") return RespostaFalsa::json(200, cadastro_);
            if (q.caminho() == "/api/pessoas/leituras") return RespostaFalsa::json(200, R"({"leituras":[]})");
            return RespostaFalsa::json(404, R"({"mensagem":"?"})");
        };
        app_ = controladorConectado(srv_->baseUrl());
    }

    void cleanup() {
        janela_.reset();
        shell_ = nullptr;
        app_.reset();
        srv_.reset();
    }

    // Newest first; a new batch goes on top and the current event stays
    // current; the store's evictions leave at the bottom.
    void listaAoVivo() {
        EventosSessao eventos(5);
        eventos.adicionar({evento("Ana", "10:00"), evento(nullptr, "10:01", true, "04A3B2C1")});
        MonitorEventos m(&eventos);
        m.resize(800, 600);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        auto* lista = m.lista();
        QCOMPARE(m.modelo()->rowCount(), 2);
        QCOMPARE(m.eventoAtual()->evento.hora, QStringLiteral("10:01"));  // the newest
        lista->setCurrentIndex(m.modelo()->index(1, 0));                  // Ana
        QCOMPARE(m.modelo()->index(0, 0).data().toString(),
                 QStringLiteral("Acesso negado · cartão não cadastrado · 10:01 · cartão 04A3B2C1"));

        eventos.adicionar({evento("Bia", "10:02"), evento("Caio", "10:03"), evento("Davi", "10:04")});
        QCOMPARE(m.modelo()->rowCount(), 5);
        QCOMPARE(m.modelo()->index(0, 0).data().toString(), QStringLiteral("Entrada · Davi · 10:04"));
        QCOMPARE(m.eventoAtual()->evento.nome, std::optional<QString>("Ana"));  // still current
        eventos.adicionar({evento("Eva", "10:05")});                            // Ana is evicted
        QCOMPARE(m.modelo()->rowCount(), 5);
        QCOMPARE(m.modelo()->index(4, 0).data().toString(),
                 QStringLiteral("Acesso negado · cartão não cadastrado · 10:01 · cartão 04A3B2C1"));
        QVERIFY(m.eventoAtual());

        // Painted rows: an image of the list is drawn, not a widget per row.
        QVERIFY(lista->viewport()->findChildren<QWidget*>().isEmpty());
        QImage img(lista->viewport()->size(), QImage::Format_ARGB32);
        lista->viewport()->render(&img);

        // A screen reader reads the rows' texts.
        QAccessibleInterface* ia = QAccessible::queryAccessibleInterface(lista);
        QVERIFY(ia);
        QVERIFY(ia->childCount() >= 4);
        bool achou = false;
        for (int i = 0; i < ia->childCount(); ++i)
            if (QAccessibleInterface* c = ia->child(i))
                achou = achou || c->text(QAccessible::Name) == QStringLiteral("Entrada · Eva · 10:05");
        QVERIFY(achou);
    }

    // The denied filter, by click and by a screen reader's toggle; the chips
    // count; an event the filter hides is shown with all of them.
    void filtroNegados() {
        EventosSessao eventos;
        const quint64 ana = eventos.adicionar({evento("Ana", "09:00")});
        eventos.adicionar({evento(nullptr, "09:01", true), evento("Bia", "09:02"), evento("Caio", "09:03", true)});
        MonitorEventos m(&eventos);
        m.show();
        QCOMPARE(m.filtroTodos()->text(), QStringLiteral("Todos (4)"));
        QCOMPARE(m.filtroNegados()->text(), QStringLiteral("Negados (2)"));
        m.filtroNegados()->toggle();  // what the accessibility action does
        QVERIFY(m.soNegados());
        QCOMPARE(m.modelo()->rowCount(), 2);
        QVERIFY(m.eventoAtual()->evento.negado());
        eventos.adicionar({evento("Davi", "09:04"), evento(nullptr, "09:05", true)});
        QCOMPARE(m.modelo()->rowCount(), 3);
        QCOMPARE(m.filtroNegados()->text(), QStringLiteral("Negados (3)"));
        QTest::mouseClick(m.filtroTodos(), Qt::LeftButton);
        QVERIFY(!m.soNegados());
        QCOMPARE(m.modelo()->rowCount(), 6);

        m.setSoNegados(true);
        m.mostrarEvento(ana);
        QVERIFY(!m.soNegados());
        QCOMPARE(m.eventoAtual()->numero, ana);

        // Nothing denied: the note says so.
        EventosSessao poucos;
        poucos.adicionar({evento("Ana", "09:00")});
        MonitorEventos n(&poucos);
        n.show();
        n.setSoNegados(true);
        QVERIFY(!n.lista()->isVisible());
        QVERIFY(n.findChild<QLabel*>(QStringLiteral("monitor-vazio"))->isVisible());
    }

    // An unknown card offers the person form; a named person's denial does not.
    void cadastroDoCartao() {
        EventosSessao eventos;
        eventos.adicionar({evento("Ana", "09:00", true), evento(nullptr, "09:01", true, "04A3B2C1")});
        MonitorEventos m(&eventos);
        m.show();
        QSignalSpy pedido(&m, &MonitorEventos::cadastroPedido);
        QVERIFY(m.botaoCadastrar()->isVisible());
        QCOMPARE(m.botaoCadastrar()->text(), QStringLiteral("Cadastrar pessoa com este cartão"));
        m.lista()->setFocus();
        QTest::keyClick(m.lista(), Qt::Key_Return);
        QCOMPARE(pedido.count(), 1);
        QCOMPARE(pedido.at(0).at(0).toString(), QStringLiteral("04A3B2C1"));
        QVERIFY2(semNomeAcessivel(&m).isEmpty(), qPrintable(semNomeAcessivel(&m).join(QLatin1Char(' '))));
        QTest::keyClick(m.lista(), Qt::Key_Down);  // Ana, denied but known
        QVERIFY(!m.botaoCadastrar()->isVisible());
        QTest::keyClick(m.lista(), Qt::Key_Return);
        QCOMPARE(pedido.count(), 1);
    }

    // In the shell: every delivered event is kept; the header button and
    // Ctrl+E (also from inside a text field) open the monitor; a denied
    // notice's "Ver" opens it at that event; sign-out empties it.
    void noShell() {
        novoShell();
        consultar(estado(103, 3,
                         R"([{"nome":"Ana","hora":"10:00"},{"resultado":"negado","hora":"10:01","uid":"04A3B2C1"},)"
                         R"({"nome":"Bia","direcao":"saida","hora":"10:02"}])"));
        QCOMPARE(shell_->eventosSessao()->tamanho(), 3);

        auto* botao = pagina()->cabecalho->atalhoMonitor();
        QVERIFY(botao && botao->isVisible());
        QCOMPARE(botao->accessibleName(), QStringLiteral("Monitor de acessos (Ctrl+E)"));
        botao->click();
        QVERIFY(shell_->monitor() && shell_->pilha()->topo() == shell_->monitor());
        QCOMPARE(shell_->monitor()->eventoAtual()->evento.hora, QStringLiteral("10:02"));
        QVERIFY(shell_->monitor()->lista()->hasFocus());
        shell_->pilha()->voltar();

        pagina()->campo->setFocus();
        QTest::keyClick(pagina()->campo, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(shell_->pilha()->topo() == shell_->monitor());
        shell_->pilha()->voltar();

        // A later denied pass: its notice leads to it, though newer ones came in the same batch.
        consultar(estado(105, 2, R"([{"resultado":"negado","hora":"10:03"},{"nome":"Caio","hora":"10:04"}])"));
        consultar(estado(106, 1, R"([{"resultado":"negado","hora":"10:05"}])"));
        BarraMensagens* barra = BarraMensagens::existente(janela_.get());
        QVERIFY(barra && barra->mostrando());
        barra->acionar();
        QCOMPARE(shell_->monitor()->eventoAtual()->evento.hora, QStringLiteral("10:05"));
        QCOMPARE(shell_->eventosSessao()->tamanho(), 6);

        aguardar(app_->logout());
        QCOMPARE(shell_->eventosSessao()->tamanho(), 0);
    }

    // "Cadastrar pessoa com este cartão" opens the person form with the card
    // filled in; a user who cannot edit gets the notice instead.
    void formularioComCartao() {
        novoShell();
        consultar(estado(101, 1, R"([{"resultado":"negado","hora":"10:01","uid":"04a3b2c1"}])"));
        shell_->abrirMonitor();
        shell_->monitor()->botaoCadastrar()->click();
        QVERIFY(esperar([this] { return janela_->findChild<FormularioPessoa*>() != nullptr; }));
        auto* form = janela_->findChild<FormularioPessoa*>();
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("campo-uid"))->text(), QStringLiteral("04A3B2C1"));
        form->fechar();
        QVERIFY(esperar([this] { return janela_->findChild<FormularioPessoa*>() == nullptr; }));

        cadastro_ = R"({"podeEditar":false,"pessoas":[]})";
        shell_->monitor()->botaoCadastrar()->click();
        QVERIFY(esperar([this] {
            auto* b = BarraMensagens::existente(janela_.get());
            return b && b->texto() == QStringLiteral("Somente o administrador da empresa altera o cadastro.");
        }));
        QVERIFY(!janela_->findChild<FormularioPessoa*>());
    }
};

QTEST_MAIN(TstMonitorEventos)
#include "tst_monitor_eventos.moc"
