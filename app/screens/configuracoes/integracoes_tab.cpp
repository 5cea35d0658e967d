/*
 * Loads the company's devices, shows them as keyed sections and runs the two flows that end with a
 * token on screen. The constructor starts the first load, carregar() fetches the data, and
 * montar() and atualizarNoLugar() both pass it to montarSecoes(), so a fresh view and a refreshed
 * one are declared alike. The two test tools are tracked by the tab itself and move between it and
 * the current view. adicionar() and novoToken() are coroutines: the tab may be destroyed while
 * they wait, so they copy what they need first and go through QPointers afterwards.
 */
#include "screens/configuracoes/integracoes_tab.h"

#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "core/config_service.h"
#include "core/format.h"
#include "core/tarefa.h"
#include "models/configuracoes.h"
#include "screens/configuracoes/aba_carregada.h"
#include "screens/configuracoes/abas_config.h"
#include "screens/configuracoes/desperdicio_hoje.h"
#include "screens/configuracoes/dialogo_token.h"
#include "screens/configuracoes/ferramentas_dispositivos.h"
#include "screens/configuracoes/formulario_dispositivo.h"
#include "screens/configuracoes/item_dispositivo.h"
#include "widgets/app_card.h"
#include "widgets/async_body.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/card_title.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/empty_note.h"
#include "widgets/estilo.h"
#include "widgets/folha.h"
#include "widgets/medidas.h"
#include "widgets/nota_config.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace portiva {

QWidget* criarIntegracoesTab(AppController& app) {
    return new IntegracoesTab(app);
}

IntegracoesTab::IntegracoesTab(AppController& app, QWidget* parent)
    : AbaCarregada<DispositivosData>(app, QStringLiteral("aba-integracoes"), parent) {
    // A failed reload discards the view: the tools step out first and keep their state.
    connect(corpo(), &AsyncBodyBase::estadoMudou, this, [this] {
        if (corpo()->estado() == AsyncBodyBase::Estado::Falha) guardarFerramentas();
    });
    connect(&app.aoVivo(), &AoVivo::mudancasChanged, this, [this] { recarregar(); });
    // Comes last, so both connections exist before the first load can change the state.
    iniciar();
}

bool IntegracoesTab::atualizarNoLugar(const DispositivosData& d, QWidget* vista) {
    // A null view or one that is not a PageList is declined with false and left untouched.
    auto* lista = qobject_cast<PageList*>(vista);
    if (!lista) return false;
    lista->montarNoLugar([&] { montarSecoes(d, *lista); });
    return true;
}

std::vector<OpcaoValor> IntegracoesTab::tiposPadrao() {
    return {{QStringLiteral("rfid"), QStringLiteral("Cartão RFID")},
            {QStringLiteral("biometria"), QStringLiteral("Biometria")},
            {QStringLiteral("hibrido"), QStringLiteral("RFID + biometria")},
            {QStringLiteral("balanca"), QStringLiteral("Balança de desperdício")}};
}

// Only the scale and the fingerprint reader have an icon of their own; "rfid", "hibrido", an empty
// type and unknown ones share the contactless one.
QString IntegracoesTab::iconeDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("balanca")) return QStringLiteral("scale_rounded");
    if (tipo == QLatin1String("biometria")) return QStringLiteral("fingerprint_rounded");
    return QStringLiteral("contactless_rounded");
}

// The date goes between the two halves of the sentence, so an empty one gives "Totais em kg por
// refeição. Os valores…" with no stray comma.
QString IntegracoesTab::textoDesperdicio(const QString& data) {
    QString t = QStringLiteral("Totais em kg por refeição");
    if (!data.isEmpty()) t += QStringLiteral(", em ") + isoParaBr(data);
    return t + QStringLiteral(". Os valores enviados pelas balanças alimentam a análise de desperdício.");
}

ConfigService IntegracoesTab::servico() const {
    // A controller that is already gone becomes an ApiException instead of a null dereference;
    // novoToken() catches it and shows its message like a failed request.
    if (!app_) throw ApiException(textos::kNaoFoiPossivelConcluir);
    return ConfigService(app_->api());
}

QCoro::Task<DispositivosData> IntegracoesTab::carregar() {
    const ConfigService s = servico();
    // The lambda holds its own copy of the service, so running it does not touch the tab.
    std::function<QCoro::Task<DispositivosData>()> carga = [s] { return s.dispositivos(); };
    auto tarefa = comAvisoDeServidorAntigo<DispositivosData>(std::move(carga));
    co_return co_await std::move(tarefa);
}

void IntegracoesTab::guardarFerramentas() {
    // A view deletes its children when it goes, so the tools are made children of the tab instead.
    // One that does not exist or is already held here is skipped. montarSecoes() later puts them
    // in the new view and shows them again.
    for (QWidget* f : {static_cast<QWidget*>(simulacao_.data()), static_cast<QWidget*>(pesagem_.data())}) {
        if (!f || f->parentWidget() == this) continue;
        f->hide();
        f->setParent(this);
    }
}

QWidget* IntegracoesTab::montar(const DispositivosData& d) {
    auto* lista = new PageList;
    lista->montarNoLugar([&] { montarSecoes(d, *lista); });
    return lista;
}

void IntegracoesTab::montarSecoes(const DispositivosData& d, PageList& lista) {
    // The live poller reloads this view often: every section is keyed by what
    // it shows, so an unchanged one is kept (focus, scroll, typed text stay).
    const bool editar = d.podeEditar;
    // The permission is part of the key because the same devices get different controls with it:
    // token buttons and "Adicionar dispositivo", or the note for non-administrators.
    lista.secao(QStringLiteral("cartao-dispositivos"), std::pair(d.dispositivos, editar), [&] {
        auto* card = new AppCard;
        card->setObjectName(QStringLiteral("cartao-dispositivos"));
        auto* l = card->corpo();
        l->setSpacing(espaco::padrao);
        l->addWidget(new CardTitle(QStringLiteral("Dispositivos IoT")));
        auto* explicacao =
            new Rotulo(QStringLiteral("Catracas, leitores RFID e balanças vinculados à empresa. Cada "
                                      "dispositivo usa seu próprio token para enviar acessos ou pesagens."),
                       AppText::muted(), papel(&AppPalette::muted));
        explicacao->setWordWrap(true);
        l->addWidget(explicacao);
        if (d.dispositivos.empty()) {
            auto* vazio = new EmptyNote(QStringLiteral("Nenhum dispositivo cadastrado ainda."));
            vazio->setObjectName(QStringLiteral("sem-dispositivos"));
            l->addWidget(vazio);
        }
        for (const DispositivoIot& disp : d.dispositivos) {
            // Left empty for a reader without permission, which makes ItemDispositivo leave its
            // button out. The device is captured by copy, since the click comes long after this
            // loop and its data are gone.
            std::function<void()> acao;
            if (editar) acao = [this, disp] { semAguardar(novoToken(disp), "integrações: novoToken"); };
            l->addWidget(new ItemDispositivo(disp, std::move(acao)));
        }
        if (editar) {
            auto* adicionar =
                new BotaoEnviar(QStringLiteral("Adicionar dispositivo"), QStringLiteral("add_rounded"), false);
            adicionar->setObjectName(QStringLiteral("btn-adicionar-dispositivo"));
            adicionar->setAoPressionar([this] { semAguardar(this->adicionar(), "integrações: adicionar"); });
            l->addSpacing(espaco::minimo);
            l->addWidget(adicionar, 0, Qt::AlignLeft);
        } else {
            auto* nota = new NotaConfig(
                QStringLiteral("Somente o administrador da empresa pode adicionar dispositivos e gerar tokens."),
                QStringLiteral("lock_outline_rounded"));
            nota->setObjectName(QStringLiteral("nota-somente-admin"));
            l->addWidget(nota);
        }
        return card;
    });
    // With the date in the key, equal totals on a new day still count as a change.
    lista.secao(QStringLiteral("desperdicio-hoje"), std::pair(d.desperdicioHoje, d.data),
                [&] { return new DesperdicioHoje(d); });

    // The tools outlive the view: typed text, choices and the last result stay.
    const std::vector<DispositivoIot> catracas = d.catracas(), balancas = d.balancas();
    // The tools keep this factory across reloads, so it holds the controller weakly and builds a
    // service for each call; once the controller is gone, it throws.
    QPointer<AppController> app = app_;
    FabricaConfig fabrica = [app] {
        if (!app) throw ApiException(textos::kNaoFoiPossivelConcluir);
        return ConfigService(app->api());
    };
    if (editar && !catracas.empty()) {
        // An existing tool, perhaps one put aside by guardarFerramentas(), only receives the new
        // list of turnstiles; creating another would lose what was typed in it.
        if (simulacao_)
            simulacao_->setCatracas(catracas);
        else
            simulacao_ = new SimularLeitura(fabrica, catracas);
        QWidget* ferramenta = simulacao_;
        // The key value never changes, so a reload finds the section unchanged. The builder hands
        // over the existing widget instead of making one.
        lista.secao(QStringLiteral("simular-leitura"), 0, [ferramenta] { return ferramenta; });
        // Undoes the hide() of guardarFerramentas() and the hiding that a change of parent brings.
        simulacao_->show();
    } else if (simulacao_) {
        // The last turnstile or the permission is gone. The widget lives until the event loop
        // deletes it, and a QPointer stays set until then, so the member is cleared by hand: a
        // reload in between must not pick up a dying tool.
        simulacao_->deleteLater();
        simulacao_ = nullptr;
    }
    if (editar && !balancas.empty()) {
        if (pesagem_) {
            pesagem_->setEntradas(balancas, d.refeicoes);
        } else {
            // The tool keeps this callback, so it refers to the tab weakly and does nothing once
            // the tab is gone.
            QPointer<IntegracoesTab> self(this);
            pesagem_ = new TestarPesagem(fabrica, balancas, d.refeicoes, [self] {
                if (self) self->recarregar();
            });
        }
        QWidget* ferramenta = pesagem_;
        lista.secao(QStringLiteral("testar-pesagem"), 0, [ferramenta] { return ferramenta; });
        pesagem_->show();
    } else if (pesagem_) {
        pesagem_->deleteLater();
        pesagem_ = nullptr;
    }

    lista.secao(QStringLiteral("nota-firmware"), 0, [] {
        auto* firmware =
            new NotaConfig(QStringLiteral("Passo a passo do firmware (ESP32), do circuito e do Wokwi: pasta iot/ do "
                                          "SystemTarvo."),
                           QStringLiteral("memory_rounded"));
        firmware->setObjectName(QStringLiteral("nota-firmware"));
        return firmware;
    });
}

QCoro::Task<> IntegracoesTab::adicionar() {
    const auto& valor = corpo()->valor();
    if (!app_ || !valor || !valor->podeEditar) co_return;
    // Copied before the first wait, because a reload may replace the data that `valor` refers to.
    const std::vector<OpcaoValor> tipos = valor->tipos;
    const ConfigService s = servico();
    // The slot for the issued token, shared by the sheet's builder and this coroutine, so it lives
    // as long as either needs it. Still empty when the sheet closes, it means there is nothing to
    // show.
    auto saida = std::make_shared<std::optional<ResultadoToken>>();
    QPointer<IntegracoesTab> self(this);
    // The sheet lives on the window: a token issued while the tab went away is still shown there.
    QPointer<QWidget> janela = window();
    Folha::Builder montarFolha = [s, tipos, saida](Folha& folha) -> QWidget* {
        return new FormularioDispositivo(folha, s, tipos, saida);
    };
    auto folha = mostrarFolha(this, montarFolha);
    co_await std::move(folha);
    if (!saida->has_value()) co_return;
    // Name and token are copied out before reset() empties the slot, which then holds no token
    // while the dialog is open.
    const QString titulo = (*saida)->dispositivo.nome + QStringLiteral(" criado");
    const QString token = (*saida)->token;
    saida->reset();
    if (self) self->recarregar();
    QWidget* contexto = self ? static_cast<QWidget*>(self.data()) : janela.data();
    auto dialogo = mostrarToken(contexto, titulo, token);
    co_await std::move(dialogo);
}

// The device is taken by value, so it lives in the coroutine across the waits even if a reload
// removes the line that was clicked.
QCoro::Task<> IntegracoesTab::novoToken(DispositivoIot dispositivo) {
    const auto& valor = corpo()->valor();
    if (!valor || !valor->podeEditar) co_return;
    QPointer<IntegracoesTab> self(this);
    QPointer<QWidget> janela = window();
    const QString titulo = QStringLiteral("Gerar outro token para ") + dispositivo.nome + QStringLiteral("?");
    const QString texto = QStringLiteral(
        "O aparelho que usa o token atual deixa de ser aceito até você colar o novo token no firmware dele.");
    auto pergunta = confirmar(this, QStringLiteral("Gerar token"), texto, titulo, Risco::Destrutivo);
    const bool sim = co_await std::move(pergunta);
    // A tab closed during the question counts as a refusal: nothing has been issued yet, so
    // stopping costs nothing.
    if (!sim || !self) co_return;
    std::optional<ResultadoToken> novo;
    // The error is kept and dealt with after the try block. Exactly one of the two is set there:
    // `novo` on success, `falha` otherwise.
    std::exception_ptr falha;
    try {
        const ConfigService s = self->servico();
        auto pedido = s.novoToken(dispositivo.id);
        ResultadoToken r = co_await std::move(pedido);
        novo.emplace(std::move(r));
    } catch (...) {
        falha = std::current_exception();
    }
    if (!novo) {
        // Shown on the window, so a failure is reported even when the tab has been closed.
        if (janela) mostrarMensagem(janela, mensagemDoErro(falha), Mensagem::kDuracaoPadraoMs);
        co_return;
    }
    if (self) self->recarregar();
    // The old token no longer works: the new one is shown even if the tab went away meanwhile.
    QWidget* contexto = self ? static_cast<QWidget*>(self.data()) : janela.data();
    const QString tituloToken = QStringLiteral("Novo token de ") + dispositivo.nome;
    const QString token = novo->token;
    novo.reset();
    auto dialogo = mostrarToken(contexto, tituloToken, token);
    co_await std::move(dialogo);
}

}  // namespace portiva
