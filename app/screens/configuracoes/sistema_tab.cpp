/*
 * Shows the report preferences, saved on the server by a button, and the live-update switch, which
 * goes to AppController as soon as it is clicked. montar() builds the view from the loaded
 * PreferenciasData, while the user's picks stay in periodo_ and itens_, outside the widgets.
 * salvar() sends those picks, or the loaded values where nothing was picked, and leaves its
 * outcome in erro_ or sucesso_ for mostrarAvisos() to turn into notices. The pointers to parts of
 * the view are QPointers, because a view can be deleted while the tab or a save lives on.
 */
#include "screens/configuracoes/sistema_tab.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "widgets/app_card.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/fluxo_layout.h"
#include "widgets/interruptor.h"
#include "widgets/medidas.h"
#include "widgets/nota_config.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace portiva {

namespace {

// A free function with its own QPointer copy in the coroutine frame, so a change in progress does
// not depend on the tab still existing.
QCoro::Task<> trocarAoVivo(QPointer<AppController> app, bool valor) {
    if (app) co_await app->setAoVivoAtivo(valor);
}

QString textoItens(qint64 n) {
    return QString::number(n);
}

}  // namespace

SistemaTab::SistemaTab(AppController& app, QWidget* parent)
    : CarregaPreferencias(app, QStringLiteral("aba-sistema"), parent) {
    // Connected before any view is known to exist, which is why sincronizarAoVivo() accepts a null
    // aoVivo_.
    connect(&app, &AppController::aoVivoMudou, this, &SistemaTab::sincronizarAoVivo);
    iniciar();
}

// Assumes no first build: selectors, button and notices all take their state from the members, so
// picks and a running save carry over into a new view.
QWidget* SistemaTab::montar(const PreferenciasData& dados) {
    auto* lista = new PageList;

    // Reports.
    auto* card = cartaoComTitulo(QStringLiteral("card-relatorios"), QStringLiteral("Relatórios"));
    auto* c = card->corpo();
    c->addWidget(textoMudo(QStringLiteral("Como os Relatórios abrem para você, no aplicativo e no site.")));
    c->addSpacing(espaco::amplo);

    auto* periodo = new QComboBox;
    periodo->setObjectName(QStringLiteral("periodo-padrao"));
    for (const OpcaoValor& o : dados.periodos) periodo->addItem(o.rotulo, o.valor);
    // A stored value that is not among the options shows the first one; it is
    // still what a save sends until the user picks another.
    const int iPeriodo = periodo->findData(periodo_.value_or(dados.periodoPadrao));
    periodo->setCurrentIndex(iPeriodo >= 0 ? iPeriodo : 0);
    // activated reports the user's choices and not setCurrentIndex(), so the initial selection
    // above does not count as a pick. It also fires when the item already shown is chosen again,
    // which lets the user really pick the first option when it only stands in for another value.
    connect(periodo, &QComboBox::activated, this, [this, periodo](int i) {
        periodo_ = periodo->itemData(i).toString();
        // A new pick makes the last success notice out of date; an error stays until the next
        // save.
        sucesso_.reset();
        mostrarAvisos();
    });
    c->addWidget(
        decoracaoCampo(periodo, QStringLiteral("Período padrão dos relatórios"), QStringLiteral("date_range_rounded")));
    c->addSpacing(espaco::padrao);

    auto* itens = new QComboBox;
    itens->setObjectName(QStringLiteral("itens-pagina"));
    for (qint64 n : dados.opcoesItensPagina) itens->addItem(textoItens(n), n);
    // For example, with options 10, 25 and 50 and a stored 30, findData() gives -1 and the
    // selector shows 10, yet itens_ stays empty and salvar() sends 30.
    const int iItens = itens->findData(itens_.value_or(dados.itensPorPagina));
    itens->setCurrentIndex(iItens >= 0 ? iItens : 0);
    connect(itens, &QComboBox::activated, this, [this, itens](int i) {
        itens_ = itens->itemData(i).toLongLong();
        sucesso_.reset();
        mostrarAvisos();
    });
    c->addWidget(decoracaoCampo(itens, QStringLiteral("Itens por página nos relatórios"),
                                QStringLiteral("format_list_numbered_rounded")));
    c->addSpacing(espaco::padrao);

    auto* fuso = new QLineEdit(dados.fuso);
    fuso->setObjectName(QStringLiteral("fuso-horario"));
    fuso->setReadOnly(true);
    // Shows a long text from its beginning instead of its end.
    fuso->setCursorPosition(0);
    c->addWidget(decoracaoCampo(fuso, QStringLiteral("Fuso horário"), QStringLiteral("public_rounded")));

    auto* caixaAvisos = new QWidget;
    caixaAvisos->setObjectName(QStringLiteral("avisos-sistema"));
    avisos_ = new QVBoxLayout(caixaAvisos);
    avisos_->setContentsMargins(0, 0, 0, 0);
    avisos_->setSpacing(espaco::pequeno);
    c->addWidget(caixaAvisos);
    c->addSpacing(espaco::grande);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    botao_ = new BotaoEnviar(QStringLiteral("Salvar alterações"), QStringLiteral("save_outlined"));
    botao_->setObjectName(QStringLiteral("btn-salvar-sistema"));
    // dados is captured by copy, because the reference belongs to montar()'s caller and the button
    // can be pressed long after montar() has returned.
    botao_->setAoPressionar([this, dados] { semAguardar(salvar(dados), "preferências: salvar"); });
    // A button built while a save is still running starts out busy.
    botao_->setEnviando(enviando_);
    rodape->addWidget(botao_);
    c->addLayout(rodape);
    c->addSpacing(espaco::amplo);
    c->addWidget(new NotaConfig(QStringLiteral("O fuso é fixo: as catracas gravam os horários dos acessos no horário "
                                               "de Brasília, e os relatórios e a previsão leem no mesmo horário."),
                                QStringLiteral("info_outline_rounded")));
    lista->adicionar(card);
    // Puts the notices held in erro_ and sucesso_ into the new, still empty layout.
    mostrarAvisos();

    // Live updates on this computer.
    auto* vivo = new AppCard;
    vivo->setObjectName(QStringLiteral("card-tempo-real"));
    auto* h = new QHBoxLayout;
    h->setSpacing(espaco::grande);
    auto* col = new QVBoxLayout;
    col->setSpacing(espaco::junto);
    const QString titulo = QStringLiteral("Atualizar em tempo real");
    const QString explica = QStringLiteral(
        "As telas se atualizam sozinhas quando alguém passa na catraca, chega uma pesagem ou um cadastro muda, e os "
        "acessos novos aparecem num aviso rápido. Vale para este aparelho.");
    auto* t = new Rotulo(titulo, AppText::strong(tipo::corpoMaior), papel(&AppPalette::text));
    t->setWordWrap(true);
    col->addWidget(t);
    col->addWidget(textoMudo(explica, tipo::apoio));
    h->addLayout(col, 1);
    aoVivo_ = new Interruptor(titulo);
    aoVivo_->setObjectName(QStringLiteral("switch-tempo-real"));
    aoVivo_->setAccessibleDescription(explica);
    aoVivo_->setChecked(app_ && app_->aoVivoAtivo());
    // clicked comes from the user, while setChecked() emits only toggled. The update made by
    // sincronizarAoVivo() therefore does not travel back to the controller as a new request.
    connect(aoVivo_, &QAbstractButton::clicked, this,
            [this](bool valor) { semAguardar(trocarAoVivo(app_, valor), "preferências: trocarAoVivo"); });
    h->addWidget(aoVivo_, 0, Qt::AlignVCenter);
    vivo->corpo()->addLayout(h);
    lista->adicionar(vivo);
    return lista;
}

void SistemaTab::mostrarAvisos() {
    if (!avisos_) return;
    // takeAt() only detaches the layout item; the notice widget belongs to its parent and has to
    // be deleted separately, or it would stay on screen.
    while (QLayoutItem* item = avisos_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (erro_) avisos_->addWidget(new AvisoFormulario(*erro_, false));
    if (sucesso_) avisos_->addWidget(new AvisoFormulario(*sucesso_, true));
    // Room above the notices only when there are any.
    avisos_->setContentsMargins(0, erro_ || sucesso_ ? 14 : 0, 0, 0);
}

// Brings the switch in line with the controller's value when that changes by any route, including
// this switch's own click.
void SistemaTab::sincronizarAoVivo() {
    if (aoVivo_ && app_ && aoVivo_->isChecked() != app_->aoVivoAtivo()) aoVivo_->setChecked(app_->aoVivoAtivo());
}

// Takes dados by value so that the coroutine frame owns it: the save can outlast the view and the
// button's callback that supplied it.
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

    std::optional<QString> mensagem;
    std::exception_ptr erro;
    try {
        const ConfigService s = servico();
        mensagem = co_await s.salvarSistema(itens, periodo);
    } catch (...) {
        // Only kept here: writing erro_ at this point could touch a tab destroyed during the
        // request, so that waits for the self check.
        erro = std::current_exception();
    }
    if (!self) co_return;
    // A missing or empty reply from the server still counts as success and shows "Pronto.".
    if (erro)
        erro_ = mensagemDoErro(erro);
    else
        sucesso_ = mensagem && !mensagem->isEmpty() ? *mensagem : QStringLiteral("Pronto.");
    enviando_ = false;
    // This may be a different button from the one made busy above, or null, if the view was
    // replaced meanwhile.
    if (botao_) botao_->setEnviando(false);
    mostrarAvisos();
}

// The tab is returned without a parent, so the caller has to take ownership of it.
QWidget* criarSistemaTab(AppController& app) {
    return new SistemaTab(app);
}

}  // namespace portiva
