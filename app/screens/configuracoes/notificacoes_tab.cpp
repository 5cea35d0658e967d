/*
 * Shows one switch per kind of notification and saves each flip at once, changing the screen
 * before the server answers. `escolhidos_` holds the choices made in this tab and `salvando_` the
 * keys being saved; sincronizar() works out a switch's state from both, so alternar() changes them
 * first and calls it afterwards. montar() refills the maps of switches and entries, so a save that
 * ends after a rebuild still finds the switch on screen by its key.
 */
#include "screens/configuracoes/notificacoes_tab.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "widgets/app_card.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_base.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/estilo.h"
#include "widgets/etiqueta_em_breve.h"
#include "widgets/fluxo_layout.h"
#include "widgets/interruptor.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace portiva {

namespace {

// ---------------------------------------------------------------- notification line

// One kind of notification: label (with "Em breve" when not available) and
// description, then its switch. `aoAlternar` empty: the switch is inert.
QWidget* itemNotificacao(const PreferenciaNotificacao& n, bool valor, bool salvando, Interruptor*& interruptor,
                         std::function<void(bool)> aoAlternar) {
    auto* linha = new QWidget;
    linha->setObjectName(QStringLiteral("item-notificacao-") + n.chave);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(espaco::grande);

    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(espaco::junto);
    auto* cabeca = new QWidget;
    auto* fluxo = new FluxoLayout(cabeca, espaco::pequeno, espaco::minimo);
    auto* rotulo = new Rotulo(n.label, AppText::strong(tipo::corpoMaior), papel(&AppPalette::text));
    rotulo->setObjectName(QStringLiteral("rotulo-notificacao"));
    fluxo->addWidget(rotulo);
    if (!n.disponivel) fluxo->addWidget(new EtiquetaEmBreve);
    coluna->addWidget(cabeca);
    if (!n.descricao.isEmpty()) coluna->addWidget(AbaConfiguracao::textoMudo(n.descricao, tipo::apoio));
    h->addLayout(coluna, 1);

    // Handed back through the reference, so that montar() can file the switch under its key.
    interruptor = new Interruptor(n.label);
    interruptor->setObjectName(QStringLiteral("notificacao-") + n.chave);
    if (!n.descricao.isEmpty()) interruptor->setAccessibleDescription(n.descricao);
    interruptor->setChecked(valor);
    // Worked out before the next line moves `aoAlternar` away.
    interruptor->setEnabled(aoAlternar && !salvando);
    // clicked comes from the user's action, while setChecked() does not emit it; so sincronizar()
    // can correct the switch without starting another save.
    if (aoAlternar) QObject::connect(interruptor, &QAbstractButton::clicked, interruptor, std::move(aoAlternar));
    h->addWidget(interruptor, 0, Qt::AlignVCenter);
    return linha;
}

}  // namespace

NotificacoesTab::NotificacoesTab(AppController& app, QWidget* parent)
    : CarregaPreferencias(app, QStringLiteral("aba-notificacoes"), parent) {
    iniciar();
}

bool NotificacoesTab::valorMostrado(const PreferenciaNotificacao& n) const {
    if (!n.disponivel) return false;
    // A choice stays in the map after its save, so it also wins over a reload: with true chosen
    // here and false in the loaded entry, the switch shows on.
    return escolhidos_.value(n.chave, n.ativo);
}

QWidget* NotificacoesTab::montar(const PreferenciasData& dados) {
    auto* lista = new PageList;
    auto* card = cartaoComTitulo(QStringLiteral("card-notificacoes"), QStringLiteral("Notificações"));
    card->corpo()->addWidget(
        textoMudo(QStringLiteral("Escolha quais eventos aparecem no sino e na lista de alertas do Painel. Vale só "
                                 "para a sua conta, no aplicativo e no site.")));
    // The entries point to the switches of the previous view and are replaced together.
    interruptores_.clear();
    entradas_.clear();
    for (const PreferenciaNotificacao& n : dados.notificacoes) {
        card->corpo()->addSpacing(espaco::largo);
        std::function<void(bool)> acao;
        // The entry is copied into the action, which runs long after `dados` may be gone. A kind
        // not yet available gets no action and so an inert switch.
        if (n.disponivel) acao = [this, n](bool valor) { semAguardar(alternar(n, valor), "preferências: alternar"); };
        Interruptor* sw = nullptr;
        // A view rebuilt during a save comes up with that switch already disabled.
        card->corpo()->addWidget(itemNotificacao(n, valorMostrado(n), salvando(n.chave), sw, std::move(acao)));
        interruptores_.insert(n.chave, sw);
        entradas_.insert(n.chave, n);
    }
    lista->adicionar(card);
    return lista;
}

void NotificacoesTab::sincronizar(const QString& chave) {
    // Null both for an unknown key and for a switch destroyed with its view; either way there is
    // nothing to update.
    Interruptor* sw = interruptores_.value(chave);
    if (!sw) return;
    const auto n = entradas_.constFind(chave);
    if (n == entradas_.cend()) return;
    sw->setChecked(valorMostrado(*n));
    const bool ativo = n->disponivel && !salvando(chave);
    if (ativo == sw->isEnabled()) return;
    // A disabled switch hands its focus on; it takes it back when it returns,
    // unless the user has moved on meanwhile.
    if (!ativo) {
        FocoPassado f;
        // Focus and ring are read before disabling, because disabling a focused switch moves the
        // focus; the widget that received it is read after.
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
    // take() also clears the record. With none stored, `para` is null and the focus is left alone.
    const FocoPassado f = focoPassado_.take(chave);
    if (f.para && QApplication::focusWidget() == f.para)
        sw->setFocus(f.teclado ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

QCoro::Task<> NotificacoesTab::alternar(PreferenciaNotificacao n, bool valor) {
    QPointer<NotificacoesTab> self(this);
    QPointer<AppController> app = app_;
    QPointer<QWidget> janela = window();
    const QString chave = n.chave;
    // The new value and the saving mark are set before the first wait, so the switch shows the
    // choice and is locked while the request runs.
    escolhidos_.insert(chave, valor);
    salvando_.insert(chave);
    sincronizar(chave);

    std::exception_ptr erro;
    try {
        const ConfigService s = servico();
        co_await s.salvarNotificacao(chave, valor);
    } catch (...) {
        erro = std::current_exception();
    }
    if (!erro && app) {
        // The bell follows the new choice; a failure there leaves it as it was.
        try {
            // Has a try block of its own: an error here must not reach `erro`, which would turn
            // back a choice the server has already saved.
            co_await app->atualizarAlertas();
        } catch (...) {
        }
    }
    if (erro) {
        if (self) {
            // The flip came from the opposite value, so `!valor` restores it: a failed true goes
            // back to false. The key is still marked as saving, so this call corrects the value
            // and leaves the switch disabled.
            self->escolhidos_.insert(chave, !valor);
            self->sincronizar(chave);
        }
        if (janela) mostrarMensagem(janela, mensagemDoErro(erro));
    }
    if (!self) co_return;
    // Reached after success and failure alike, and after the alerts were refreshed; only now can
    // the same switch be flipped again.
    self->salvando_.remove(chave);
    self->sincronizar(chave);
}

QWidget* criarNotificacoesTab(AppController& app) {
    return new NotificacoesTab(app);
}

}  // namespace portiva
