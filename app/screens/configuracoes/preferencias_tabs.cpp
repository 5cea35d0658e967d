/*
 * Builds three settings pages: theme choice, per-event notification switches, and report defaults
 * with a live-update switch. The theme page reads its state straight from the controller, while
 * the other two share a base that loads PreferenciasData through an AsyncBody and hands it to the
 * derived montar to build the widgets. User choices are kept in the tab object, not in the
 * widgets, so a page rebuilt by a reload still shows them. Clicks start coroutines that hold
 * QPointer guards, because the tab or the controller can be destroyed while a request is pending.
 * When a request ends, the tab updates its own state first and then brings the widgets in line
 * with it.
 */
#include "screens/configuracoes/preferencias_tabs.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "widgets/acessibilidade.h"
#include "widgets/app_card.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_base.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/etiqueta_em_breve.h"
#include "widgets/fluxo_layout.h"
#include "widgets/icones.h"
#include "widgets/interruptor.h"
#include "widgets/nota_config.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace portiva {

namespace {

QColor misturar(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// The label is created without a parent; the layout it is added to gives it one. Word wrap lets
// long explanations grow in height instead of forcing the card wider.
Rotulo* textoMudo(const QString& texto, double tamanho = 13) {
    auto* r = new Rotulo(texto, AppText::muted(tamanho), papel(&AppPalette::muted));
    r->setWordWrap(true);
    return r;
}

// ---------------------------------------------------------------- theme tiles

struct InfoTema {
    // Converted to int, this is also the key of the tile in AparenciaTab::blocos_, so two entries
    // with the same mode would replace one another there.
    ThemeMode modo;
    const char* rotulo;
    const char* icone;
    const char* nome;
};

// The order here is the order in which the tiles are added to the row.
const InfoTema kTemas[] = {
    {ThemeMode::Light, "Claro", "light_mode_rounded", "tema-claro"},
    {ThemeMode::Dark, "Escuro", "dark_mode_rounded", "tema-escuro"},
    {ThemeMode::System, "Sistema", "brightness_auto_rounded", "tema-sistema"},
};

// One theme: icon over label in a rounded tile. Selected: amber-soft fill,
// amber border and icon; the change fades over kDuracaoMs.
class BlocoTema : public BotaoBase {
public:
    // In milliseconds, for a full fade and for one that starts partway.
    static constexpr int kDuracaoMs = 180;

    // The constructor leaves the tile unselected with selecao_ at 0; AparenciaTab::sincronizar
    // gives it its real state. The animation only moves selecao_ and asks for a repaint, and
    // paintEvent derives the colours and the border width from that one number.
    BlocoTema(const InfoTema& info, QWidget* parent) : BotaoBase(parent), icone_(QString::fromLatin1(info.icone)) {
        definirPapel(this, QAccessible::RadioButton);
        setObjectName(QString::fromLatin1(info.nome));
        setText(QString::fromUtf8(info.rotulo));
        setAccessibleName(text());
        setAccessibleDescription(QStringLiteral("Tema do aplicativo"));
        // Checked only follows the controller (a click on the chosen tile keeps it chosen).
        setCheckable(true);
        // With sibling exclusivity Qt refuses to uncheck the currently checked button, which is
        // what setSelecionado does when sincronizar reaches the old tile before the new one.
        setAutoExclusive(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        anim_.setDuration(kDuracaoMs);
        connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            selecao_ = v.toDouble();
            update();
        });
    }

    // Sets the checked state at once and lets the drawing follow. The checked state is what
    // accessibility and isChecked report, so it does not wait for the fade.
    void setSelecionado(bool sim) {
        // Nothing to do only when the state matches, no fade is running and the drawing has
        // reached its end value. Without the last two tests a tile whose drawing stopped halfway
        // would be taken as finished.
        if (sim == isChecked() && anim_.state() != QAbstractAnimation::Running && selecao_ == (sim ? 1.0 : 0.0)) return;
        setChecked(sim);
        anim_.stop();
        // A hidden tile jumps to its end value, so a tab built or changed out of sight appears
        // already settled instead of fading when it is shown.
        if (!isVisible()) {
            selecao_ = sim ? 1 : 0;
            update();
            return;
        }
        // Starting from the present value avoids a jump when the choice is reversed midway: a tile
        // at 0.4 that loses the selection fades from 0.4 to 0, not from 1.
        anim_.setStartValue(selecao_);
        anim_.setEndValue(sim ? 1.0 : 0.0);
        anim_.start();
    }

    QSize sizeHint() const override { return {96, 88}; }
    // Text width plus 16 is more than the 8 pixels paintEvent takes off for its side margins, so
    // at the minimum width the label is not elided.
    QSize minimumSizeHint() const override {
        const QFontMetricsF fm(AppText::strong(13));
        return {qCeil(fm.horizontalAdvance(text()) + 16), 88};
    }

protected:
    // Qt calls this on a click before emitting clicked, and the default would toggle the tile.
    // Left empty, the click is still reported but the checked state waits for setSelecionado.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        const QColor ambar = QColor::fromRgba(cores::amber);
        const double t = selecao_;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The border grows from 1 to 2 pixels with the selection. The pen is centred on the
        // outline, so the box is inset by half its width to keep the stroke inside the widget: at
        // t = 0.5 the pen is 1.5 wide and the inset 0.75.
        const double largura = 1 + t;
        const QRectF caixa = QRectF(rect()).adjusted(largura / 2, largura / 2, -largura / 2, -largura / 2);
        constexpr double kRaio = 14;
        p.setPen(QPen(misturar(pal.border, ambar, t), largura));
        p.setBrush(misturar(pal.surfaceAlt, pal.amberSoft, t));
        p.drawRoundedRect(caixa, kRaio, kRaio);
        // Drawn over the fill but before icon and text, so the tint does not dull them. A fully
        // transparent colour means there is no state to show.
        if (const QColor veu = veuDeEstado(pal.text, 0.04, 0.08); veu.alpha()) {
            p.setPen(Qt::NoPen);
            p.setBrush(veu);
            p.drawRoundedRect(caixa, kRaio, kRaio);
        }
        const QFont fonte = AppText::strong(13);
        const QFontMetricsF fm(fonte);
        constexpr double kIcone = 26, kVao = 8;
        // Centres icon, gap and text as one block: with a height of 88 and a text line of 18, the
        // icon starts at (88 - 26 - 8 - 18) / 2 = 18 and the text at 18 + 26 + 8 = 52.
        const double topo = (height() - kIcone - kVao - fm.height()) / 2;
        desenharIcone(p, QRectF((width() - kIcone) / 2, topo, kIcone, kIcone), icone_, misturar(pal.muted, ambar, t));
        p.setFont(fonte);
        p.setPen(pal.text);
        p.drawText(QRectF(4, topo + kIcone + kVao, width() - 8, fm.height()), Qt::AlignCenter,
                   fm.elidedText(text(), Qt::ElideRight, width() - 8));
        if (mostrarAnel()) anelDeFoco(p, QRectF(rect()).adjusted(-0.5, -0.5, 0.5, 0.5), kRaio + 1, pal.text);
    }

private:
    QString icone_;
    QVariantAnimation anim_;
    // Drawn selection from 0 to 1; it lags behind isChecked during a fade.
    double selecao_ = 0;
};

// A free coroutine with its arguments by value: they live in the coroutine frame, so the request
// does not depend on the tab that started it.
QCoro::Task<> trocarTema(QPointer<AppController> app, ThemeMode modo) {
    if (app) co_await app->setThemeMode(modo);
}

QCoro::Task<> trocarAoVivo(QPointer<AppController> app, bool valor) {
    if (app) co_await app->setAoVivoAtivo(valor);
}

// ---------------------------------------------------------------- notification line

// One kind of notification: label (with "Em breve" when not available) and
// description, then its switch. `aoAlternar` empty: the switch is inert.
QWidget* itemNotificacao(const PreferenciaNotificacao& n, bool valor, bool salvando, Interruptor*& interruptor,
                         std::function<void(bool)> aoAlternar) {
    auto* linha = new QWidget;
    linha->setObjectName(QStringLiteral("item-notificacao-") + n.chave);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);

    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(3);
    auto* cabeca = new QWidget;
    auto* fluxo = new FluxoLayout(cabeca, 8, 4);
    auto* rotulo = new Rotulo(n.label, AppText::strong(14.5), papel(&AppPalette::text));
    rotulo->setObjectName(QStringLiteral("rotulo-notificacao"));
    fluxo->addWidget(rotulo);
    if (!n.disponivel) fluxo->addWidget(new EtiquetaEmBreve);
    coluna->addWidget(cabeca);
    if (!n.descricao.isEmpty()) coluna->addWidget(textoMudo(n.descricao, 12.5));
    h->addLayout(coluna, 1);

    // Handed back through the reference parameter, so the caller can register the switch by key
    // while the row widget owns it.
    interruptor = new Interruptor(n.label);
    interruptor->setObjectName(QStringLiteral("notificacao-") + n.chave);
    if (!n.descricao.isEmpty()) interruptor->setAccessibleDescription(n.descricao);
    interruptor->setChecked(valor);
    // Must be evaluated before the move on the next line, which leaves aoAlternar in an
    // unspecified state.
    interruptor->setEnabled(aoAlternar && !salvando);
    // clicked is not emitted by setChecked, so setting the value here or in sincronizar does not
    // start a save. The switch is also the context object, so the connection ends with it.
    if (aoAlternar) QObject::connect(interruptor, &QAbstractButton::clicked, interruptor, std::move(aoAlternar));
    h->addWidget(interruptor, 0, Qt::AlignVCenter);
    return linha;
}

// QString::number adds no group separators: 1000 is shown as "1000".
QString textoItens(qint64 n) {
    return QString::number(n);
}

}  // namespace

// ---------------------------------------------------------------- AparenciaTab

AparenciaTab::AparenciaTab(AppController& app, QWidget* parent) : QWidget(parent), app_(&app) {
    setObjectName(QStringLiteral("aba-aparencia"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* lista = new PageList;
    l->addWidget(lista);

    auto* card = cartaoComTitulo(QStringLiteral("card-aparencia"), QStringLiteral("Aparência"));
    card->corpo()->addWidget(textoMudo(QStringLiteral("Tema do aplicativo neste aparelho.")));
    card->corpo()->addSpacing(16);
    auto* linha = new QWidget;
    linha->setObjectName(QStringLiteral("blocos-tema"));
    definirPapel(linha, QAccessible::Grouping);
    linha->setAccessibleName(QStringLiteral("Tema do aplicativo"));
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    for (const InfoTema& info : kTemas) {
        auto* bloco = new BlocoTema(info, linha);
        const ThemeMode modo = info.modo;
        // The click only asks the controller for the mode. The tiles change when temaMudou runs
        // sincronizar, so a change that does not go through leaves the old tile selected.
        connect(bloco, &QAbstractButton::clicked, this,
                [this, modo] { semAguardar(trocarTema(app_, modo), "preferências: trocarTema"); });
        h->addWidget(bloco, 1);
        blocos_.insert(static_cast<int>(modo), bloco);
    }
    card->corpo()->addWidget(linha);
    lista->adicionar(card);

    connect(&app, &AppController::temaMudou, this, &AparenciaTab::sincronizar);
    // Sets the initial selection. The tiles are not visible yet, so it is applied without a fade.
    sincronizar();
}

BotaoBase* AparenciaTab::bloco(ThemeMode modo) const {
    return blocos_.value(static_cast<int>(modo));
}

// Goes over every tile, so the old one is cleared in the same pass that marks the new one. The
// cast holds because the constructor inserts nothing but BlocoTema into blocos_.
void AparenciaTab::sincronizar() {
    if (!app_) return;
    for (auto it = blocos_.cbegin(); it != blocos_.cend(); ++it)
        static_cast<BlocoTema*>(it.value())->setSelecionado(it.key() == static_cast<int>(app_->themeMode()));
}

// ---------------------------------------------------------------- CarregaPreferencias

CarregaPreferencias::CarregaPreferencias(AppController& app, const QString& nome, QWidget* parent)
    : QWidget(parent), app_(&app) {
    setObjectName(nome);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The body gets two callbacks: one turns loaded data into a page, the other fetches the data.
    // Both capture this, and the body is placed in this widget's own layout.
    corpo_ = new AsyncBody<PreferenciasData>([this](const PreferenciasData& d) { return montar(d); },
                                             [this] { return carregar(); });
    l->addWidget(corpo_);
}

// Called by the derived constructors rather than by the base one: montar is implemented in the
// derived class, and a load started earlier could reach it before that class exists.
void CarregaPreferencias::iniciar() {
    corpo_->recarregar();
}

void CarregaPreferencias::recarregar() {
    corpo_->recarregar();
}

QCoro::Task<> CarregaPreferencias::puxarParaAtualizar() {
    return corpo_->atualizar();
}

// Throws instead of returning an empty service when the controller is gone. Callers therefore call
// it inside a coroutine or a try block, where it is handled like a failed request.
ConfigService CarregaPreferencias::servico() const {
    if (!app_) throw ApiException(ErrorState::kGenerica);
    return ConfigService(app_->api());
}

QCoro::Task<PreferenciasData> CarregaPreferencias::carregar() {
    const ConfigService s = servico();
    // The lambda keeps its own copy of the service and passes on the call itself, not a task
    // already started, so the wrapper decides when to run it.
    std::function<QCoro::Task<PreferenciasData>()> carga = [s] { return s.preferencias(); };
    co_return co_await comAvisoDeServidorAntigo<PreferenciasData>(std::move(carga));
}

// ---------------------------------------------------------------- NotificacoesTab

NotificacoesTab::NotificacoesTab(AppController& app, QWidget* parent)
    : CarregaPreferencias(app, QStringLiteral("aba-notificacoes"), parent) {
    iniciar();
}

// The user's choice in this tab wins over the loaded value: with n.ativo true and a stored choice
// of false, the switch shows off even if the page is rebuilt from data read before the save. An
// unavailable kind shows off whatever was stored.
bool NotificacoesTab::valorMostrado(const PreferenciaNotificacao& n) const {
    if (!n.disponivel) return false;
    return escolhidos_.value(n.chave, n.ativo);
}

QWidget* NotificacoesTab::montar(const PreferenciasData& dados) {
    auto* lista = new PageList;
    auto* card = cartaoComTitulo(QStringLiteral("card-notificacoes"), QStringLiteral("Notificações"));
    card->corpo()->addWidget(
        textoMudo(QStringLiteral("Escolha quais eventos aparecem no sino e na lista de alertas do Painel. Vale só "
                                 "para a sua conta, no aplicativo e no site.")));
    // The maps must describe the page being built; sincronizar looks up switches by key and would
    // otherwise find those of the previous page.
    interruptores_.clear();
    entradas_.clear();
    for (const PreferenciaNotificacao& n : dados.notificacoes) {
        card->corpo()->addSpacing(18);
        std::function<void(bool)> acao;
        // The entry is captured by copy because the click comes long after dados has gone out of
        // scope. For an unavailable kind the action stays empty.
        if (n.disponivel) acao = [this, n](bool valor) { semAguardar(alternar(n, valor), "preferências: alternar"); };
        Interruptor* sw = nullptr;
        card->corpo()->addWidget(itemNotificacao(n, valorMostrado(n), salvando(n.chave), sw, std::move(acao)));
        interruptores_.insert(n.chave, sw);
        entradas_.insert(n.chave, n);
    }
    lista->adicionar(card);
    return lista;
}

// Brings one switch in line with escolhidos_ and salvando_, and does nothing for a key the current
// page does not have. A switch is enabled only while its kind is available and no save for it is
// pending.
void NotificacoesTab::sincronizar(const QString& chave) {
    Interruptor* sw = interruptores_.value(chave);
    if (!sw) return;
    const auto n = entradas_.constFind(chave);
    if (n == entradas_.cend()) return;
    sw->setChecked(valorMostrado(*n));
    const bool ativo = n->disponivel && !salvando(chave);
    // The focus handling below is for real changes of the enabled state. After a failed save, for
    // example, the first call only puts the old value back, as the switch is still disabled, and
    // the second call enables it.
    if (ativo == sw->isEnabled()) return;
    // A disabled switch hands its focus on; it takes it back when it returns,
    // unless the user has moved on meanwhile.
    if (!ativo) {
        FocoPassado f;
        // Focus and ring must be read before setEnabled(false), because Qt moves the focus away as
        // the widget is disabled. The widget focused afterwards is the one that received it.
        const bool tinhaFoco = sw->hasFocus();
        f.teclado = sw->mostrarAnel();
        sw->setEnabled(false);
        if (tinhaFoco) {
            f.para = QApplication::focusWidget();
            focoPassado_.insert(chave, f);
        }
        return;
    }
    sw->setEnabled(true);
    // take also removes the record, so an old one cannot pull the focus back later. Without a
    // record f.para is null and the focus stays where it is. The focus reason tells whether the
    // ring was showing before.
    const FocoPassado f = focoPassado_.take(chave);
    if (f.para && QApplication::focusWidget() == f.para)
        sw->setFocus(f.teclado ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

// Shows the new value at once, saves it, and puts the old one back on failure. The entry is taken
// by value because the coroutine outlives the click that started it. The key stays in salvando_
// until the end, so the switch remains disabled through both requests and a second toggle cannot
// overlap the first.
QCoro::Task<> NotificacoesTab::alternar(PreferenciaNotificacao n, bool valor) {
    QPointer<NotificacoesTab> self(this);
    // Local guards, since members cannot be read once the tab is gone. With them the bell is still
    // refreshed, or the error still shown in the window, after the tab has been closed.
    QPointer<AppController> app = app_;
    QPointer<QWidget> janela = window();
    const QString chave = n.chave;
    escolhidos_.insert(chave, valor);
    salvando_.insert(chave);
    sincronizar(chave);

    std::exception_ptr erro;
    try {
        const ConfigService s = servico();
        co_await s.salvarNotificacao(chave, valor);
    } catch (...) {
        // Kept for later so that the success and failure paths meet in one place, where each guard
        // is tested after the last suspension.
        erro = std::current_exception();
    }
    if (!erro && app) {
        // The bell follows the new choice; a failure there leaves it as it was.
        try {
            co_await app->atualizarAlertas();
        } catch (...) {
        }
    }
    if (erro) {
        if (self) {
            // The switch has two states, so the value before the click is the opposite of the one
            // sent.
            self->escolhidos_.insert(chave, !valor);
            self->sincronizar(chave);
        }
        if (janela) mostrarMensagem(janela, mensagemDoErro(erro));
    }
    if (!self) co_return;
    // The key must leave salvando_ before sincronizar, which would otherwise keep the switch
    // disabled.
    self->salvando_.remove(chave);
    self->sincronizar(chave);
}

// ---------------------------------------------------------------- SistemaTab

SistemaTab::SistemaTab(AppController& app, QWidget* parent)
    : CarregaPreferencias(app, QStringLiteral("aba-sistema"), parent) {
    connect(&app, &AppController::aoVivoMudou, this, &SistemaTab::sincronizarAoVivo);
    iniciar();
}

// Runs again on each reload and points avisos_, botao_ and aoVivo_ at the new widgets. What must
// survive a rebuild is held in periodo_, itens_, enviando_, erro_ and sucesso_, and is applied to
// the new page here.
QWidget* SistemaTab::montar(const PreferenciasData& dados) {
    auto* lista = new PageList;

    // Reports.
    auto* card = cartaoComTitulo(QStringLiteral("card-relatorios"), QStringLiteral("Relatórios"));
    auto* c = card->corpo();
    c->addWidget(textoMudo(QStringLiteral("Como os Relatórios abrem para você, no aplicativo e no site.")));
    c->addSpacing(14);

    auto* periodo = new QComboBox;
    periodo->setObjectName(QStringLiteral("periodo-padrao"));
    for (const OpcaoValor& o : dados.periodos) periodo->addItem(o.rotulo, o.valor);
    // A stored value that is not among the options shows the first one; it is
    // still what a save sends until the user picks another.
    const int iPeriodo = periodo->findData(periodo_.value_or(dados.periodoPadrao));
    periodo->setCurrentIndex(iPeriodo >= 0 ? iPeriodo : 0);
    // activated fires for a choice made by the user, not for setCurrentIndex, so the default set
    // above is not recorded as a choice. A new choice also removes the success notice, which spoke
    // of the earlier values.
    connect(periodo, &QComboBox::activated, this, [this, periodo](int i) {
        periodo_ = periodo->itemData(i).toString();
        sucesso_.reset();
        mostrarAvisos();
    });
    c->addWidget(
        decoracaoCampo(periodo, QStringLiteral("Período padrão dos relatórios"), QStringLiteral("date_range_rounded")));
    c->addSpacing(12);

    auto* itens = new QComboBox;
    itens->setObjectName(QStringLiteral("itens-pagina"));
    for (qint64 n : dados.opcoesItensPagina) itens->addItem(textoItens(n), n);
    // With options 10, 20 and 50 and a stored value of 30, findData gives -1 and the list shows
    // 10, yet salvar sends 30 until the user picks something.
    const int iItens = itens->findData(itens_.value_or(dados.itensPorPagina));
    itens->setCurrentIndex(iItens >= 0 ? iItens : 0);
    connect(itens, &QComboBox::activated, this, [this, itens](int i) {
        itens_ = itens->itemData(i).toLongLong();
        sucesso_.reset();
        mostrarAvisos();
    });
    c->addWidget(decoracaoCampo(itens, QStringLiteral("Itens por página nos relatórios"),
                                QStringLiteral("format_list_numbered_rounded")));
    c->addSpacing(12);

    auto* fuso = new QLineEdit(dados.fuso);
    fuso->setObjectName(QStringLiteral("fuso-horario"));
    fuso->setReadOnly(true);
    // Shows the start of the text when it is longer than the field.
    fuso->setCursorPosition(0);
    c->addWidget(decoracaoCampo(fuso, QStringLiteral("Fuso horário"), QStringLiteral("public_rounded")));

    auto* caixaAvisos = new QWidget;
    caixaAvisos->setObjectName(QStringLiteral("avisos-sistema"));
    avisos_ = new QVBoxLayout(caixaAvisos);
    avisos_->setContentsMargins(0, 0, 0, 0);
    avisos_->setSpacing(8);
    c->addWidget(caixaAvisos);
    c->addSpacing(16);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    botao_ = new BotaoEnviar(QStringLiteral("Salvar alterações"), QStringLiteral("save_outlined"));
    botao_->setObjectName(QStringLiteral("btn-salvar-sistema"));
    // The loaded data is copied into the callback, as salvar needs its stored values as fallbacks
    // long after montar has returned.
    botao_->setAoPressionar([this, dados] { semAguardar(salvar(dados), "preferências: salvar"); });
    // A page rebuilt during a save gets its button in the sending state.
    botao_->setEnviando(enviando_);
    rodape->addWidget(botao_);
    c->addLayout(rodape);
    c->addSpacing(14);
    c->addWidget(new NotaConfig(QStringLiteral("O fuso é fixo: as catracas gravam os horários dos acessos no horário "
                                               "de Brasília, e os relatórios e a previsão leem no mesmo horário."),
                                QStringLiteral("info_outline_rounded")));
    lista->adicionar(card);
    // Needs avisos_ from above; it puts back the notices of an earlier save on the rebuilt page.
    mostrarAvisos();

    // Live updates on this computer.
    auto* vivo = new AppCard;
    vivo->setObjectName(QStringLiteral("card-tempo-real"));
    auto* h = new QHBoxLayout;
    h->setSpacing(16);
    auto* col = new QVBoxLayout;
    col->setSpacing(3);
    const QString titulo = QStringLiteral("Atualizar em tempo real");
    const QString explica = QStringLiteral(
        "As telas se atualizam sozinhas quando alguém passa na catraca, chega uma pesagem ou um cadastro muda, e os "
        "acessos novos aparecem num aviso rápido. Vale para este aparelho.");
    auto* t = new Rotulo(titulo, AppText::strong(14.5), papel(&AppPalette::text));
    t->setWordWrap(true);
    col->addWidget(t);
    col->addWidget(textoMudo(explica, 12.5));
    h->addLayout(col, 1);
    aoVivo_ = new Interruptor(titulo);
    aoVivo_->setObjectName(QStringLiteral("switch-tempo-real"));
    aoVivo_->setAccessibleDescription(explica);
    aoVivo_->setChecked(app_ && app_->aoVivoAtivo());
    connect(aoVivo_, &QAbstractButton::clicked, this,
            [this](bool valor) { semAguardar(trocarAoVivo(app_, valor), "preferências: trocarAoVivo"); });
    h->addWidget(aoVivo_, 0, Qt::AlignVCenter);
    vivo->corpo()->addLayout(h);
    lista->adicionar(vivo);
    return lista;
}

// Rebuilds the notices from erro_ and sucesso_; before the first page exists there is no layout
// and the call does nothing.
void SistemaTab::mostrarAvisos() {
    if (!avisos_) return;
    // takeAt hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted.
    while (QLayoutItem* item = avisos_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (erro_) avisos_->addWidget(new AvisoFormulario(*erro_, false));
    if (sucesso_) avisos_->addWidget(new AvisoFormulario(*sucesso_, true));
    // Room above the notices only when there are any.
    avisos_->setContentsMargins(0, erro_ || sucesso_ ? 14 : 0, 0, 0);
}

// Follows the controller when the setting changes, wherever the change came from. setChecked does
// not emit clicked, so this does not start another request.
void SistemaTab::sincronizarAoVivo() {
    if (aoVivo_ && app_ && aoVivo_->isChecked() != app_->aoVivoAtivo()) aoVivo_->setChecked(app_->aoVivoAtivo());
}

// Clears the earlier notices, sends both values together and shows the outcome inside the form.
// The values are read before the first suspension, so a selection changed while the request runs
// goes out with the next save.
QCoro::Task<> SistemaTab::salvar(PreferenciasData dados) {
    QPointer<SistemaTab> self(this);
    enviando_ = true;
    erro_.reset();
    sucesso_.reset();
    if (botao_) botao_->setEnviando(true);
    mostrarAvisos();
    // The stored values, not what the selectors show in their place.
    const QString periodo = periodo_.value_or(dados.periodoPadrao);
    const qint64 itens = itens_.value_or(dados.itensPorPagina);

    // Stays empty when the request throws. A reply without text is also possible, and then a fixed
    // confirmation is shown instead.
    std::optional<QString> mensagem;
    std::exception_ptr erro;
    try {
        const ConfigService s = servico();
        mensagem = co_await s.salvarSistema(itens, periodo);
    } catch (...) {
        erro = std::current_exception();
    }
    // Everything after this point touches members, so the outcome is dropped if the tab was
    // destroyed during the request.
    if (!self) co_return;
    if (erro)
        erro_ = mensagemDoErro(erro);
    else
        sucesso_ = mensagem && !mensagem->isEmpty() ? *mensagem : QStringLiteral("Pronto.");
    // Reset after success and failure alike. The button is tested separately because the flag must
    // be right even when there is no button to update.
    enviando_ = false;
    if (botao_) botao_->setEnviando(false);
    mostrarAvisos();
}

// ---------------------------------------------------------------- factories

QWidget* criarAparenciaTab(AppController& app) {
    // Created without a parent, like the two below: whoever receives the widget has to place it in
    // a parent or delete it.
    return new AparenciaTab(app);
}
QWidget* criarNotificacoesTab(AppController& app) {
    return new NotificacoesTab(app);
}
QWidget* criarSistemaTab(AppController& app) {
    return new SistemaTab(app);
}

}  // namespace portiva
