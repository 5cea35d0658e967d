/*
 * Builds the security page: a card that changes the password, a card that announces two-step
 * sign-in, and a card that lists the web sessions and can end them. Requests go out through a
 * ConfigService made from the controller's client for each operation, inside coroutines that check
 * the tab still exists once they resume. The sessions card is a function of three fields: a load
 * resets them, redraws, waits, fills them in and redraws again. A password change that succeeds
 * and every confirmed session ending lead back into that same load. The cards must be built before
 * the first load, because redrawing uses the password button and the sessions layout.
 */
#include "screens/configuracoes/seguranca_tab.h"

#include "core/app_state.h"
#include "core/config_service.h"
#include "core/tarefa.h"
#include "models/texto.h"
#include "widgets/app_card.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/botao_icone.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/empty_note.h"
#include "widgets/estilo.h"
#include "widgets/etiqueta_em_breve.h"
#include "widgets/icone_widget.h"
#include "widgets/indicador_puxar.h"
#include "widgets/interruptor.h"
#include "widgets/medidas.h"
#include "widgets/nota_config.h"
#include "widgets/page_list.h"
#include "widgets/painel_arredondado.h"
#include "widgets/rotulo.h"
#include "widgets/spinner.h"
#include "widgets/tema.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace portiva {

namespace {

// Two different outcomes: this text is for a load that returned a list with nothing in it, the
// next one for a load that returned no list at all.
const QString kSemSessoes = QStringLiteral("Sua conta não está aberta em nenhum navegador agora.");
const QString kSemControle = QStringLiteral("O controle de sessões ainda não está disponível neste servidor.");

// Shown or hidden, a password stays out of input-method learning and prediction.
void aplicarModo(QLineEdit* campo, bool visivel) {
    // The echo mode goes first because QLineEdit rewrites these same hints when it changes,
    // dropping them for Normal. Adding them afterwards keeps them on while the password is
    // readable; in the other order, showing it would turn prediction back on.
    campo->setEchoMode(visivel ? QLineEdit::Normal : QLineEdit::Password);
    campo->setInputMethodHints(campo->inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                               Qt::ImhNoAutoUppercase);
}

// One web session: device icon, name, address and last access, "Encerrar".
class ItemSessao : public QWidget {
public:
    ItemSessao(const SessaoWeb& s, std::function<void()> aoEncerrar) {
        // The id in the object name tells one row from another; the parts inside carry the same
        // names in every row.
        setObjectName(QStringLiteral("sessao-%1").arg(s.id));
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(espaco::padrao);

        auto* quadro = new PainelArredondado(nullptr, papel(&AppPalette::surfaceAlt), raio::padrao, false);
        quadro->setFixedSize(42, 42);
        auto* q = new QVBoxLayout(quadro);
        q->setContentsMargins(0, 0, 0, 0);
        const QString icone = s.celular ? QStringLiteral("smartphone_rounded") : QStringLiteral("laptop_rounded");
        auto* ic = new IconeWidget(icone, 22, papel(&AppPalette::text));
        ic->setObjectName(QStringLiteral("icone-sessao"));
        q->addWidget(ic, 0, Qt::AlignCenter);
        h->addWidget(quadro, 0, Qt::AlignVCenter);

        auto* coluna = new QVBoxLayout;
        coluna->setSpacing(espaco::colado);
        auto* nome = new Rotulo(s.dispositivo, AppText::strong(tipo::corpo), papel(&AppPalette::text));
        nome->setObjectName(QStringLiteral("dispositivo"));
        nome->setWordWrap(true);
        coluna->addWidget(nome);
        auto* detalhe =
            new Rotulo(QStringLiteral("IP ") + isolado(s.ip) + QStringLiteral(" · ") + isolado(s.ultimoAcesso),
                       AppText::muted(tipo::apoio), papel(&AppPalette::muted));
        detalhe->setObjectName(QStringLiteral("detalhe"));
        detalhe->setWordWrap(true);
        coluna->addWidget(detalhe);
        h->addLayout(coluna, 1);

        auto* botao = new BotaoPintado(QStringLiteral("Encerrar"), QString(), estiloBotaoTexto());
        botao->setObjectName(QStringLiteral("btn-encerrar-sessao"));
        // All rows show the same word on the button, so the spoken name adds the device; otherwise
        // a screen reader would read identical buttons with nothing to choose between them.
        botao->setAccessibleName(QStringLiteral("Encerrar a sessão: ") + s.dispositivo);
        // The row is the context object of the connection, so the callback is dropped together
        // with the row when the list is rebuilt.
        QObject::connect(botao, &QAbstractButton::clicked, this, [acao = std::move(aoEncerrar)] { acao(); });
        h->addWidget(botao, 0, Qt::AlignVCenter);
    }
};

// Out of the tab at once (no longer found or shown), deleted on a later turn.
void descartar(QWidget* w) {
    w->hide();
    w->setParent(nullptr);
    // Deletion waits for the event loop, so code further up the stack that still uses the widget
    // can finish. With no parent left, this call is what frees it.
    w->deleteLater();
}

}  // namespace

QWidget* criarSegurancaTab(AppController& app) {
    // Created without a parent: the caller has to place it in a layout or give it one, which then
    // owns it.
    return new SegurancaTab(app);
}

SegurancaTab::SegurancaTab(AppController& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("aba-seguranca"));
    setAccessibleName(QStringLiteral("Segurança"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    lista_ = new PageList;
    lista_->setObjectName(QStringLiteral("lista-seguranca"));
    // The password card comes first for more than looks: it creates botaoTrocar_, which
    // reconstruirSessoes uses as the anchor of the tab order.
    lista_->adicionar(montarCartaoSenha());
    lista_->adicionar(montarCartaoDuasEtapas());
    lista_->adicionar(montarCartaoSessoes());
    l->addWidget(lista_);

    indicador_ = new IndicadorPuxar(this);
    indicador_->spinner()->setAccessibleName(QStringLiteral("Atualizando as sessões"));
    indicador_->acompanhar(lista_, [this] { semAguardar(atualizar(), "segurança: atualizar"); });

    // Last in the constructor, since a QCoro task runs at once up to its first suspension: the
    // spinner view is already built, using the cards above, before the constructor returns.
    semAguardar(carregarSessoes(), "segurança: carregarSessoes");
}

// ---------------------------------------------------------------- password

QWidget* SegurancaTab::montarCartaoSenha() {
    auto* card = new AppCard;
    card->setObjectName(QStringLiteral("cartao-senha"));
    auto* v = card->corpo();
    botaoVer_ = botaoIcone(QStringLiteral("visibility_outlined"), QStringLiteral("Mostrar senhas"), 20,
                           papel(&AppPalette::muted));
    botaoVer_->setObjectName(QStringLiteral("btn-ver-senhas"));
    connect(botaoVer_, &QAbstractButton::clicked, this, [this] { setSenhasVisiveis(!visiveis_); });
    v->addWidget(new CardTitle(QStringLiteral("Alterar senha"), botaoVer_));
    v->addSpacing(espaco::curto);

    struct Def {
        const char* nome;
        const char* rotulo;
    };
    // The order is a contract: campos_ is filled from this table, and trocarSenha and the Enter
    // chain read index 0 as current, 1 as new and 2 as confirmation. Labels hold accented letters,
    // hence fromUtf8 below, while the object names are plain ASCII.
    const Def defs[] = {{"senha-atual", "Senha atual"},
                        {"senha-nova", "Nova senha (mínimo 8 caracteres)"},
                        {"senha-confirmar", "Confirmar nova senha"}};
    for (const Def& d : defs) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(d.nome));
        // The box is painted by the decoration; the mask is a bullet on every platform.
        e->setStyleSheet(
            QStringLiteral("QLineEdit { background: transparent; border: none; lineedit-password-character: 8226; }"));
        aplicarModo(e, false);
        limitarCaracteres(e, kMaxCaracteres);
        v->addWidget(decoracaoCampo(e, QString::fromUtf8(d.rotulo), QStringLiteral("lock_outline_rounded")));
        campos_ << e;
    }
    // Enter moves on; on the confirmation it sends.
    connect(campos_[0], &QLineEdit::returnPressed, campos_[1], [c = campos_[1]] { c->setFocus(Qt::TabFocusReason); });
    // With the Tab reason a QLineEdit selects its content on focus, so typing replaces an earlier
    // entry instead of adding to it.
    connect(campos_[1], &QLineEdit::returnPressed, campos_[2], [c = campos_[2]] { c->setFocus(Qt::TabFocusReason); });
    // This route does not pass through the button, so its busy state cannot stop a second Enter;
    // the check of trocando_ in trocarSenha does.
    connect(campos_[2], &QLineEdit::returnPressed, this,
            [this] { semAguardar(trocarSenha(), "segurança: trocarSenha"); });

    avisos_ = new QWidget;
    avisos_->setObjectName(QStringLiteral("avisos-senha"));
    colunaAvisos_ = new QVBoxLayout(avisos_);
    colunaAvisos_->setContentsMargins(0, 10, 0, 0);
    colunaAvisos_->setSpacing(espaco::pequeno);
    // Hidden while there is no notice, so that the 10-pixel top margin takes no room in the card
    // either.
    avisos_->hide();
    v->addWidget(avisos_);

    botaoTrocar_ = new BotaoEnviar(QStringLiteral("Atualizar senha"), QStringLiteral("shield_outlined"));
    botaoTrocar_->setObjectName(QStringLiteral("btn-trocar-senha"));
    botaoTrocar_->setAccessibleName(QStringLiteral("Atualizar senha"));
    botaoTrocar_->setAoPressionar([this] { semAguardar(trocarSenha(), "segurança: trocarSenha"); });
    v->addSpacing(espaco::amplo);
    v->addWidget(botaoTrocar_, 0, Qt::AlignRight);
    return card;
}

void SegurancaTab::setSenhasVisiveis(bool visiveis) {
    visiveis_ = visiveis;
    for (QLineEdit* e : campos_) aplicarModo(e, visiveis);
    // The hint names what the next click does, not the present state: with the passwords visible
    // it offers to hide them.
    const QString dica = visiveis ? QStringLiteral("Esconder senhas") : QStringLiteral("Mostrar senhas");
    botaoVer_->setIcone(visiveis ? QStringLiteral("visibility_off_outlined") : QStringLiteral("visibility_outlined"));
    botaoVer_->setToolTip(dica);
    botaoVer_->setAccessibleName(dica);
}

QString SegurancaTab::validarSenhas(const QString& atual, const QString& nova, const QString& confirmacao) {
    // The order decides which message wins, as only the first broken rule is reported: an empty
    // confirmation is called a missing field, not a mismatch.
    if (atual.isEmpty() || nova.isEmpty() || confirmacao.isEmpty())
        return QStringLiteral("Preencha todos os campos de senha.");
    // QString::size counts UTF-16 units, not visible characters: "abcdefg" gives 7 and is refused,
    // while four emoji that take two units each give 8 and pass.
    if (nova.size() < kMinNova) return QStringLiteral("A nova senha deve ter pelo menos 8 caracteres.");
    if (nova != confirmacao) return QStringLiteral("As senhas não coincidem.");
    return {};
}

// Replaces whatever notice is shown. Callers give at most one text that isn't empty; two empty
// ones just clear the area and hide it.
void SegurancaTab::mostrarAvisos(const QString& erro, const QString& sucesso) {
    erro_ = erro;
    sucesso_ = sucesso;
    QVBoxLayout* av = colunaAvisos_;
    // takeAt hands over the layout item but not its widget, so the two are released separately.
    while (QLayoutItem* item = av->takeAt(0)) {
        if (QWidget* w = item->widget()) descartar(w);
        delete item;
    }
    QWidget* novo = nullptr;
    if (!erro.isEmpty()) av->addWidget(novo = new AvisoFormulario(erro, false));
    if (!sucesso.isEmpty()) av->addWidget(novo = new AvisoFormulario(sucesso, true));
    avisos_->setVisible(novo != nullptr);
    if (novo) {
        // A child added to a layout that is already visible would only be shown on a later turn;
        // showing it here means the alert below refers to a visible widget.
        novo->show();
        // Screen readers hear the outcome without looking for it.
        QAccessibleEvent ev(novo, QAccessible::Alert);
        QAccessible::updateAccessibility(&ev);
    }
}

void SegurancaTab::setTrocando(bool trocando) {
    trocando_ = trocando;
    botaoTrocar_->setEnviando(trocando);
}

QCoro::Task<> SegurancaTab::trocarSenha() {
    // Nothing suspends between this check and setTrocando(true), so a second Enter or click cannot
    // slip in and send the change twice.
    if (trocando_) co_return;
    // Done with the fields: the focus leaves them for the page.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) lista_->setFocus(Qt::OtherFocusReason);
    const QString atual = campos_[0]->text(), nova = campos_[1]->text(), confirmacao = campos_[2]->text();
    const QString problema = validarSenhas(atual, nova, confirmacao);
    // A rule broken here ends the attempt before the busy state starts: nothing is sent and the
    // fields keep their text for correction.
    if (!problema.isEmpty()) {
        mostrarAvisos(problema, {});
        co_return;
    }
    setTrocando(true);
    mostrarAvisos({}, {});
    // The tab may be destroyed while the request is pending. After the wait no member may be
    // touched until this pointer has been checked.
    QPointer<SegurancaTab> self(this);
    const ConfigService servico(app_.api());
    QString mensagem;
    std::exception_ptr falha;
    try {
        auto tarefa = servico.atualizarSenha(atual, confirmacao, nova);
        mensagem = co_await std::move(tarefa);
    } catch (...) {
        // The error is kept rather than shown here, so that one check of self below covers success
        // and failure alike.
        falha = std::current_exception();
    }
    if (!self) co_return;
    // On failure the fields are left as they are, so the user can try again without retyping; they
    // are emptied only once the change has gone through.
    if (falha) {
        mostrarAvisos(mensagemDoErro(falha), {});
    } else {
        // setText, not clear(): it also drops the undo history that still holds the text.
        for (QLineEdit* e : campos_) e->setText(QString());
        mostrarAvisos({}, mensagem);
    }
    setTrocando(false);
    // The server ends the account's other sessions with the change: the card
    // must not go on listing them.
    if (!falha) semAguardar(carregarSessoes(), "segurança: carregarSessoes");
}

// ---------------------------------------------------------------- two-step

QWidget* SegurancaTab::montarCartaoDuasEtapas() {
    auto* card = new AppCard;
    card->setObjectName(QStringLiteral("cartao-duas-etapas"));
    auto* linha = new QHBoxLayout;
    linha->setSpacing(espaco::grande);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(espaco::minimo);
    auto* titulo = new QHBoxLayout;
    titulo->setSpacing(espaco::pequeno);
    titulo->addWidget(new Rotulo(QStringLiteral("Autenticação em duas etapas"), AppText::strong(tipo::corpoMaior),
                                 papel(&AppPalette::text)));
    titulo->addWidget(new EtiquetaEmBreve, 0, Qt::AlignVCenter);
    titulo->addStretch(1);
    coluna->addLayout(titulo);
    auto* texto = new Rotulo(QStringLiteral("Vai exigir um código adicional ao entrar na conta. Ainda não está ativa: "
                                            "por enquanto o login pede só e-mail e senha."),
                             AppText::muted(tipo::apoio), papel(&AppPalette::muted));
    texto->setWordWrap(true);
    coluna->addWidget(texto);
    linha->addLayout(coluna, 1);
    // Off and disabled: the feature is only announced.
    auto* chave = new Interruptor(QStringLiteral("Autenticação em duas etapas"));
    chave->setEnabled(false);
    chave->setObjectName(QStringLiteral("chave-duas-etapas"));
    // Gives assistive technology a reason, in words, for a switch that cannot be flipped.
    chave->setAccessibleDescription(QStringLiteral("Em breve"));
    linha->addWidget(chave, 0, Qt::AlignVCenter);
    card->corpo()->addLayout(linha);
    return card;
}

// ---------------------------------------------------------------- sessions

QWidget* SegurancaTab::montarCartaoSessoes() {
    auto* card = new AppCard;
    card->setObjectName(QStringLiteral("cartao-sessoes"));
    corpoSessoes_ = card->corpo();
    corpoSessoes_->addWidget(new CardTitle(QStringLiteral("Sessões ativas no site")));
    corpoSessoes_->addSpacing(espaco::amplo);
    // An empty placeholder: it marks the place in the layout, between title and note, that the
    // first reconstruirSessoes swaps for real content.
    corpoSessoes_->addWidget(vistaSessoes_ = new QWidget);
    corpoSessoes_->addSpacing(espaco::grande);
    corpoSessoes_->addWidget(
        new NotaConfig(QStringLiteral("Mostra onde sua conta está aberta pelo site (navegador). O "
                                      "aplicativo entra com outro tipo de acesso e não aparece aqui."),
                       QStringLiteral("info_outline_rounded")));
    return card;
}

SegurancaTab::EstadoSessoes SegurancaTab::estadoSessoes() const {
    // The order of the tests matters. A failed load also leaves sessoes_ without a value, so the
    // failure must be tested before Indisponivel; and during a load both are empty, so readiness
    // comes before everything. An optional holding an empty vector is Vazia, not Indisponivel.
    if (!sessoesProntas_) return EstadoSessoes::Carregando;
    if (falhaSessoes_) return EstadoSessoes::Falha;
    if (!sessoes_) return EstadoSessoes::Indisponivel;
    return sessoes_->empty() ? EstadoSessoes::Vazia : EstadoSessoes::Lista;
}

// Builds a fresh view from the current state and changes no field; the widget has no parent until
// reconstruirSessoes places it.
QWidget* SegurancaTab::conteudoSessoes() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("conteudo-sessoes"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(espaco::amplo);
    auto nota = [v](const QString& texto) {
        auto* n = new EmptyNote(texto);
        n->setObjectName(QStringLiteral("nota-sessoes"));
        v->addWidget(n);
    };
    switch (estadoSessoes()) {
        case EstadoSessoes::Carregando: {
            auto* s = new Spinner(30, 3, fixa(cores::amber));
            s->setObjectName(QStringLiteral("carregando-sessoes"));
            s->setAccessibleName(QStringLiteral("Carregando as sessões"));
            v->setContentsMargins(0, 6, 0, 6);
            v->addWidget(s, 0, Qt::AlignHCenter);
            break;
        }
        case EstadoSessoes::Falha:
            nota(mensagemDoErro(falhaSessoes_));
            break;
        case EstadoSessoes::Indisponivel:
            nota(kSemControle);
            break;
        case EstadoSessoes::Vazia:
            nota(kSemSessoes);
            break;
        case EstadoSessoes::Lista:
            // Each row captures its own copy of the session, because the next load resets sessoes_
            // while the row's callback may still be in use.
            for (const SessaoWeb& s : *sessoes_)
                v->addWidget(new ItemSessao(s, [this, s] { semAguardar(encerrar(s), "segurança: encerrar"); }));
            // With a single session its own button already does the job, so the button for all
            // appears from two sessions on.
            if (sessoes_->size() >= 2) {
                auto* todas = new BotaoEnviar(QStringLiteral("Encerrar todas as sessões do site"),
                                              QStringLiteral("logout_rounded"), true);
                todas->setObjectName(QStringLiteral("btn-encerrar-todas"));
                todas->setAccessibleName(QStringLiteral("Encerrar todas as sessões do site"));
                // An empty optional is how encerrar is told to end every web session rather than
                // one.
                todas->setAoPressionar([this] { semAguardar(encerrar(std::nullopt), "segurança: encerrar"); });
                v->addWidget(todas, 0, Qt::AlignLeft);
            }
            break;
    }
    return w;
}

void SegurancaTab::reconstruirSessoes() {
    QWidget* antiga = vistaSessoes_;
    // Asked before the swap: once the old view is hidden and detached, the focus has left it and
    // the answer would be lost.
    const bool tinhaFoco = antiga && antiga->isAncestorOf(QApplication::focusWidget());
    vistaSessoes_ = conteudoSessoes();
    corpoSessoes_->replaceWidget(antiga, vistaSessoes_);
    vistaSessoes_->show();  // now, not on the layout's next turn: it joins the tab chain at once
    if (antiga) descartar(antiga);
    // New widgets join the window's tab chain at its end: put them back after the password card.
    QWidget* antes = botaoTrocar_;
    // Each focusable widget is linked after the previous one, starting from the password button.
    // With two sessions that gives password button, first row's button, second row's button, then
    // the button for all.
    for (QWidget* w : vistaSessoes_->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        QWidget::setTabOrder(antes, w);
        antes = w;
    }
    // The focused button went away with the old view. The list takes the focus, so keyboard users
    // stay on this page.
    if (tinhaFoco) lista_->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> SegurancaTab::carregarSessoes() {
    // Each load takes the next number. If load 1 is waiting when a refresh starts load 2, geracao_
    // becomes 2; the answer to load 1 then compares 1 with 2 and leaves, without touching what
    // load 2 shows.
    const quint64 geracao = ++geracao_;
    // These three resets put estadoSessoes back to Carregando, so the redraw below swaps the old
    // list for the spinner before the request is awaited.
    sessoesProntas_ = false;
    falhaSessoes_ = nullptr;
    sessoes_.reset();
    reconstruirSessoes();
    QPointer<SegurancaTab> self(this);
    const ConfigService servico(app_.api());
    // Passed as a function that starts the request rather than as a started task, with its own
    // copy of the service inside.
    std::function<QCoro::Task<std::optional<std::vector<SessaoWeb>>>()> carga = [servico] { return servico.sessoes(); };
    std::optional<std::vector<SessaoWeb>> resultado;
    std::exception_ptr falha;
    try {
        auto tarefa = comAvisoDeServidorAntigo(std::move(carga));
        resultado = co_await std::move(tarefa);
    } catch (...) {
        // Caught here so that the coroutine ends normally: the failure becomes part of the card's
        // state, and callers that wait for the load, such as the pull indicator, see it finish.
        falha = std::current_exception();
    }
    // Only the latest load is shown: an older answer arriving late is dropped.
    if (!self || geracao != self->geracao_) co_return;
    // The three fields change with no suspension in between, so estadoSessoes cannot see the
    // result of one load mixed with the state of another.
    sessoesProntas_ = true;
    falhaSessoes_ = falha;
    sessoes_ = std::move(resultado);
    reconstruirSessoes();
}

// The session is taken by value: it lives in the coroutine's frame, so the reload that removes the
// row and its button does not affect it.
QCoro::Task<> SegurancaTab::encerrar(std::optional<SessaoWeb> sessao) {
    QPointer<SegurancaTab> self(this);
    const QString titulo =
        sessao ? QStringLiteral("Encerrar esta sessão?") : QStringLiteral("Encerrar todas as sessões do site?");
    const QString texto =
        sessao ? sessao->dispositivo + QStringLiteral(" precisará entrar de novo na próxima vez que usar o site.")
               : QStringLiteral(
                     "Quem estiver usando sua conta pelo navegador precisará entrar de "
                     "novo. O aplicativo continua conectado.");
    const bool sim = co_await confirmar(this, QStringLiteral("Encerrar"), texto, titulo, Risco::Destrutivo);
    // Declining ends here with no request and no reload. The tab is checked too, as it may have
    // gone while the dialog was open.
    if (!sim || !self) co_return;
    // The window's message bar outlives this tab: the outcome still reaches the user.
    QPointer<QWidget> janela = window();
    const ConfigService servico(app_.api());
    QString mensagem;
    try {
        auto tarefa = sessao ? servico.encerrarSessao(sessao->id) : servico.encerrarTodasAsSessoes();
        mensagem = co_await std::move(tarefa);
    } catch (...) {
        // Error and success share one string, since both are shown the same way in the message
        // bar.
        mensagem = mensagemDoErro(std::current_exception());
    }
    if (janela) mostrarMensagem(janela, mensagem);
    // Success or not, the list is read again: a session already gone disappears.
    if (self) semAguardar(self->carregarSessoes(), "segurança: carregarSessoes");
}

QCoro::Task<> SegurancaTab::atualizar() {
    // Returns the indicator's task directly instead of awaiting it. The load is passed as a
    // function, so executar is the one that starts it.
    return indicador_->executar([this] { return carregarSessoes(); });
}

void SegurancaTab::atualizarAba() {
    semAguardar(atualizar(), "segurança: atualizar");
}

}  // namespace portiva
