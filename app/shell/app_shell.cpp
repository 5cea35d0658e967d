#include "shell/app_shell.h"

#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "core/eventos_sessao.h"
#include "core/tarefa.h"
#include "shell/app_scope.h"
#include "shell/barra_navegacao.h"
#include "shell/gaveta.h"
#include "shell/menu_lateral.h"
#include "shell/monitor_eventos.h"
#include "shell/navegacao.h"
#include "shell/pagina_dados.h"
#include "widgets/barra_mensagens.h"
#include "widgets/sobreposicao.h"
#include "widgets/tab_refresh.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace portiva {

namespace {

// Holds a tab's page. A switch puts the focus here (named after the tab, so a
// reader says which page is shown); Tab then goes on to the page's first
// control, wherever the page's widgets sit in the window's focus chain.
class SlotAba : public QWidget {
public:
    using QWidget::QWidget;

protected:
    bool focusNextPrevChild(bool next) override {
        if (next && hasFocus())
            for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
                if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    return true;
                }
        return QWidget::focusNextPrevChild(next);
    }
};

QCoro::Task<> atualizarAlertasSemEsperar(QPointer<AppController> app) {
    try {
        if (app) co_await app->atualizarAlertas();
    } catch (...) {
        // The list simply stays as it was.
    }
}

QCoro::Task<> sairDaConta(QPointer<AppController> app) {
    try {
        if (app) co_await app->logout();
    } catch (...) {
    }
}

}  // namespace

AppShell::AppShell(AppController& app, Fabricas fabricas, QWidget* parent)
    : QWidget(parent), app_(app), fabricas_(std::move(fabricas)) {
    setObjectName(QStringLiteral("app-shell"));
    // Views under the shell find the controller even when the shell stands alone.
    if (!AppScope::maybeOf(this)) AppScope::definir(this, &app_);
    for (auto& r : recarga_.valores) r = new ContadorRecarga(this);
    eventosSessao_ = new EventosSessao(EventosSessao::kCapacidade, this);
    construir();
    atalhos();

    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { atualizarPrimeiroPlano(); });
    connect(&app_, &AppController::aoVivoMudou, this, &AppShell::sincronizarAoVivo);
    connect(&app_, &AppController::sessaoMudou, this, &AppShell::sincronizarAoVivo);
    AoVivo& aoVivo = app_.aoVivo();
    connect(&aoVivo, &AoVivo::mudancasChanged, this, &AppShell::algoMudou);
    connect(&aoVivo, &AoVivo::eventos, this, &AppShell::avisarAcessos);
    atualizarPrimeiroPlano();  // runs the first sync, which starts polling
}

AppShell::~AppShell() {
    app_.aoVivo().pausar();
    if (mensagens_) mensagens_->esconder(avisoId_);
    if (gaveta_) gaveta_->fechar();
    if (janela_) janela_->removeEventFilter(this);
}

void AppShell::construir() {
    conteudo_ = new QWidget;
    conteudo_->setObjectName(QStringLiteral("shell-conteudo"));
    QPointer<AppShell> self(this);
    nav_ = new ShellNavegacao(
        conteudo_,
        [self](const QString& link) {
            if (self) self->abrirLink(link);
        },
        [self](AbaConfig aba) {
            if (self) self->openConfig(aba);
        });
    nav_->setAbrirMonitor([self] {
        if (self) self->abrirMonitor();
    });

    auto* linha = new QHBoxLayout(conteudo_);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    menu_ = new MenuLateral(app_, false, conteudo_);
    menu_->setFixedWidth(MenuLateral::kLargura);
    connect(menu_, &MenuLateral::abaEscolhida, this, &AppShell::select);
    connect(menu_, &MenuLateral::configuracoesEscolhidas, this, [this] { openConfig(); });
    connect(menu_, &MenuLateral::saidaConfirmada, this, &AppShell::sair);
    linha->addWidget(menu_);

    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    pilhaAbas_ = new QStackedWidget;
    pilhaAbas_->setObjectName(QStringLiteral("paginas-abas"));
    for (const Destino& d : destinos()) {
        // Empty until the tab is first visited; then it holds the page for good.
        auto* slot = new SlotAba;
        slot->setObjectName(QStringLiteral("aba-slot-%1").arg(indice(d.aba)));
        // Named after its tab: a reader says where the focus landed after a switch.
        slot->setAccessibleName(d.rotulo);
        auto* l = new QVBoxLayout(slot);
        l->setContentsMargins(0, 0, 0, 0);
        slots_[d.aba] = slot;
        pilhaAbas_->addWidget(slot);
    }
    // Pages span the page area; each keeps its content in the page column
    // (ColunaPagina), so their scroll bars sit at the window's right edge.
    coluna->addWidget(pilhaAbas_, 1);
    barra_ = new BarraNavegacao(conteudo_);
    connect(barra_, &BarraNavegacao::abaEscolhida, this, &AppShell::select);
    coluna->addWidget(barra_);
    linha->addLayout(coluna, 1);

    pilha_ = new PilhaPaginas(conteudo_, this);
    connect(pilha_, &PilhaPaginas::mudou, this, &AppShell::atualizarMargemMensagens);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(pilha_);

    garantirPagina(Aba::painel);
    pilhaAbas_->setCurrentWidget(slots_[Aba::painel]);
    atualizarLayout();
}

void AppShell::atalhos() {
    for (const Destino& d : destinos()) {
        const int i = indice(d.aba);
        auto* s = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), this);
        s->setObjectName(QStringLiteral("atalho-aba-%1").arg(i));
        connect(s, &QShortcut::activated, this, [this, aba = d.aba] {
            if (!sobreposicaoAberta() && !pilha_->temPaginaEmpilhada()) select(aba);
        });
    }
    // Ctrl+E, not F6: F6 is the platform's key for moving between a window's
    // panes (browsers, file managers; screen-reader users rely on it). Only
    // X11 text fields know Ctrl+E ("end of line", which End also does): the
    // field under the focus lets it through to this shortcut (eventFilter).
    auto* monitor = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    monitor->setObjectName(QStringLiteral("atalho-monitor"));
    connect(monitor, &QShortcut::activated, this, [this] {
        if (!sobreposicaoAberta()) abrirMonitor();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && isAncestorOf(agora)) agora->installEventFilter(this);
    });
    // F5 belongs to the visible data page (PaginaDados), not to the shell.
    auto* voltar = new QShortcut(QKeySequence::Back, this);
    connect(voltar, &QShortcut::activated, this, [this] {
        if (!sobreposicaoAberta()) pilha_->voltar();
    });
}

QWidget* AppShell::pagina(Aba aba) const {
    return paginas_[aba].data();
}

void AppShell::garantirPagina(Aba aba) {
    if (paginas_[aba] || !fabricas_.abas[aba]) return;
    QPointer<AppShell> self(this);
    ContextoAba c{app_, *nav_,
                  [self] {
                      if (self) self->openMenu();
                  },
                  destino(aba).recarrega ? recarga_[aba] : nullptr};
    QWidget* p = fabricas_.abas[aba](c);
    if (!p) return;
    paginas_[aba] = p;
    slots_[aba]->layout()->addWidget(p);
}

void AppShell::select(Aba aba) {
    // Re-selecting a tab already opened (the current one included) reloads it.
    if (visitadas_[aba]) recarga_[aba]->incrementar();
    visitadas_[aba] = true;
    aba_ = aba;
    garantirPagina(aba);
    pilhaAbas_->setCurrentWidget(slots_[aba]);
    menu_->setAtual(aba);
    barra_->setAtual(aba);
    if (gaveta_) gaveta_->menu()->setAtual(aba);
    // A live notice belongs to the page it came on: it does not follow to another tab.
    if (auto* mensagens = BarraMensagens::existente(this)) mensagens->esconderAoVivo();
    focarPagina();
    Q_EMIT abaMudou(aba);
}

void AppShell::focarPagina() {
    // The user's attention moves to the page just shown; the focus follows,
    // so Space or Enter never acts on the menu item or link that led here.
    QWidget* p = paginas_[aba_];
    if (!p || !p->isVisible() || pilha_->temPaginaEmpilhada()) return;
    if (auto* base = qobject_cast<PaginaBase*>(p))
        base->focarCorpo();
    else
        p->setFocus(Qt::OtherFocusReason);
}

void AppShell::openConfig(AbaConfig aba) {
    if (!fabricas_.config) return;
    // One settings page at a time: a new request replaces the open one.
    pilha_->fecharAcimaDaBase();
    QWidget* pagina = fabricas_.config(app_, aba);
    if (pagina) pilha_->empilhar(pagina);
}

void AppShell::openMenu() {
    if (amplo_ || gaveta_) return;
    auto* menu = new MenuLateral(app_, true);
    menu->setAtual(aba_);
    connect(menu, &MenuLateral::abaEscolhida, this, [this](Aba aba) {
        fecharGaveta();
        select(aba);
    });
    connect(menu, &MenuLateral::configuracoesEscolhidas, this, [this] {
        fecharGaveta();
        openConfig();
    });
    connect(menu, &MenuLateral::saidaConfirmada, this, [this] {
        fecharGaveta();
        sair();
    });
    gaveta_ = new Gaveta(this, menu);
}

void AppShell::fecharGaveta() {
    if (gaveta_) gaveta_->fechar();
    gaveta_ = nullptr;
}

void AppShell::sair() {
    semAguardar(sairDaConta(&app_), "shell: sairDaConta");
}

void AppShell::abrirLink(const QString& link) {
    const QString caminho = caminhoDoLink(link);
    if (const std::optional<Aba> aba = abaDoCaminho(caminho)) {
        // A tab link from over the settings page must show that tab.
        pilha_->fecharAcimaDaBase();
        select(*aba);
    } else if (caminho == QLatin1String("/configuracoes")) {
        openConfig(abaDoLink(link));
    }
}

void AppShell::abrirMonitor(std::optional<quint64> numero) {
    if (!monitor_ || pilha_->topo() != monitor_) {
        // Over the tabs, in place of whatever page was pushed.
        pilha_->fecharAcimaDaBase();
        auto* m = new MonitorEventos(eventosSessao_);
        QPointer<AppShell> self(this);
        connect(m, &MonitorEventos::cadastroPedido, this, [self](const QString& uid) {
            if (self && self->fabricas_.cadastroComCartao) self->fabricas_.cadastroComCartao(self, self->app_, uid);
        });
        monitor_ = m;
        pilha_->empilhar(m);
    }
    if (numero)
        monitor_->mostrarEvento(*numero);
    else if (eventosSessao_->tamanho() > 0)
        monitor_->mostrarEvento(eventosSessao_->recente(0).numero);
    else
        monitor_->mostrarEvento(0);
}

bool AppShell::sobreposicaoAberta() const {
    return Sobreposicao::abertaSobre(this);
}

// ---------------------------------------------------------------- layout

void AppShell::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    atualizarLayout();
}

void AppShell::atualizarLayout() {
    const bool amplo = isWide(width());
    // The permanent menu is about to hide: a focus inside it goes to the page,
    // not to whatever control Qt would pick next.
    if (!amplo && amplo_ && menu_->isAncestorOf(QApplication::focusWidget())) focarPagina();
    amplo_ = amplo;
    menu_->setVisible(amplo_);
    barra_->setVisible(!amplo_);
    if (amplo_) fecharGaveta();
    atualizarMargemMensagens();
}

void AppShell::atualizarMargemMensagens() {
    if (!mensagens_) mensagens_ = BarraMensagens::existente(this);
    // Message bars float above the bottom bar while it is on screen.
    if (mensagens_)
        mensagens_->setMargemInferior(!amplo_ && !pilha_->temPaginaEmpilhada() ? BarraNavegacao::kAltura : 0);
}

// ---------------------------------------------------------------- lifecycle

void AppShell::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    vigiarJanela();
    // Created now so that it knows about the bottom bar from its first message.
    if (!mensagens_) mensagens_ = &BarraMensagens::de(this);
    atualizarMargemMensagens();
    atualizarPrimeiroPlano();
    // Just signed in, the focus is nowhere (the form that had it is gone): it
    // goes to the page shown, so a reader says where the user has arrived.
    QTimer::singleShot(0, this, [this] {
        QWidget* foco = QApplication::focusWidget();
        if (isVisible() && (!foco || !window()->isAncestorOf(foco))) focarPagina();
    });
}

void AppShell::vigiarJanela() {
    QWidget* janela = window();
    if (janela == janela_) return;
    if (janela_) janela_->removeEventFilter(this);
    janela_ = janela;
    janela->installEventFilter(this);
}

bool AppShell::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && o != janela_ && !sobreposicaoAberta()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
            e->ignore();
            return true;
        }
    }
    if (o == janela_) {
        switch (e->type()) {
            case QEvent::Hide:
                janelaOculta_ = true;
                atualizarPrimeiroPlano();
                break;
            case QEvent::Show:
                janelaOculta_ = false;
                atualizarPrimeiroPlano();
                break;
            case QEvent::WindowStateChange:
                atualizarPrimeiroPlano();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(o, e);
}

void AppShell::atualizarPrimeiroPlano() {
    const Qt::ApplicationState estado = QGuiApplication::applicationState();
    const bool appNaFrente = estado == Qt::ApplicationActive || estado == Qt::ApplicationInactive;
    const bool minimizada = window()->windowState() & Qt::WindowMinimized;
    emPrimeiroPlano_ = appNaFrente && !minimizada && !janelaOculta_;
    sincronizarAoVivo();
}

void AppShell::sincronizarAoVivo() {
    // What one user saw at the turnstiles is not the next one's to read.
    if (!app_.isLoggedIn()) eventosSessao_->limpar();
    if (app_.aoVivoAtivo() && emPrimeiroPlano_ && app_.isLoggedIn())
        app_.aoVivo().retomar();
    else
        app_.aoVivo().pausar();
}

void AppShell::algoMudou() {
    if (!isVisible()) return;
    recarga_[aba_]->incrementar();
    semAguardar(atualizarAlertasSemEsperar(&app_), "shell: atualizarAlertasSemEsperar");
}

QString AppShell::textoDoAviso(const EventoAcesso& ultimo, int total) {
    const QString texto = ultimo.texto();
    if (total <= 1) return texto;
    return QStringLiteral("%1 (+%2 %3)")
        .arg(texto)
        .arg(total - 1)
        .arg(total == 2 ? QStringLiteral("acesso") : QStringLiteral("acessos"));
}

QString AppShell::iconeDoAviso(const EventoAcesso& ultimo) {
    if (ultimo.negado()) return QStringLiteral("block_rounded");
    return ultimo.direcao == QLatin1String("saida") ? QStringLiteral("logout_rounded")
                                                    : QStringLiteral("login_rounded");
}

void AppShell::avisarAcessos(const std::vector<EventoAcesso>& eventos, int total) {
    // Kept whatever happens to the notice: the monitor shows every one.
    const quint64 numero = eventosSessao_->adicionar(eventos);
    if (!isVisible() || eventos.empty() || aba_ == Aba::assistente) return;
    const EventoAcesso ultimo = eventos.back();
    BarraMensagens& barra = BarraMensagens::de(this);
    mensagens_ = &barra;
    atualizarMargemMensagens();
    Mensagem m;
    m.aoVivo = true;  // waits while the user's own result is shown
    m.texto = textoDoAviso(ultimo, total);
    m.icone = iconeDoAviso(ultimo);
    m.corIcone = QColor::fromRgba(ultimo.negado() ? cores::negadoSobreEscuro : cores::amber);
    m.acao = QStringLiteral("Ver");
    m.duracaoMs = 0;  // stays until dismissed or replaced
    QPointer<AppShell> self(this);
    // The reports list people's entries and exits only: a denied pass is shown by the monitor.
    if (ultimo.negado())
        m.aoAcionar = [self, numero] {
            if (self) self->abrirMonitor(numero);
        };
    else
        m.aoAcionar = [self] {
            if (self) self->abrirLink(QStringLiteral("/pessoas"));
        };
    avisoId_ = barra.mostrar(std::move(m));
}

}  // namespace portiva
