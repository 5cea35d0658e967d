/*
 * Runs the form that creates a device and hands the result, token included, to whoever shares the
 * output slot. The button and the Enter key in either text field start the same coroutine, which
 * validates the name, sends the request and then closes the sheet or shows the error. The form's
 * busy state links the parts: it blocks a second submission and makes the event filter hold the
 * sheet open. The sheet and form may disappear during the request, so they are checked again
 * before use.
 */
#include "screens/configuracoes/formulario_dispositivo.h"

#include "core/config_service.h"
#include "core/tarefa.h"
#include "models/configuracoes.h"
#include "screens/configuracoes/integracoes_tab.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/folha.h"
#include "widgets/medidas.h"
#include "widgets/moldura_formulario.h"

#include <QComboBox>
#include <QCoroTask>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace portiva {

namespace {

// The length limit is enforced by the field while typing, so criar() only has to check for an
// empty name.
QLineEdit* novoCampo(const QString& nome, const QString& rotulo, int maximo) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setAccessibleName(rotulo);
    e->setMaxLength(maximo);
    return e;
}

}  // namespace

FormularioDispositivo::FormularioDispositivo(Folha& folha, ConfigService servico, std::vector<OpcaoValor> tipos,
                                             Saida saida)
    : MolduraFormulario(QStringLiteral("Adicionar dispositivo"),
                        QStringLiteral("Depois de criar, o token aparece uma única vez para você colar no firmware."),
                        tipo::nota, new BotaoEnviar(QStringLiteral("Criar"), QStringLiteral("add_rounded")),
                        QStringLiteral("dispositivo")),
      folha_(&folha),
      servico_(std::move(servico)),
      saida_(std::move(saida)) {
    setObjectName(QStringLiteral("formulario-dispositivo"));
    // front() on the next line needs at least one entry, so an empty list is replaced by the
    // default types first.
    if (tipos.empty()) tipos = IntegracoesTab::tiposPadrao();
    tipo_ = tipos.front().valor;

    nome_ = novoCampo(QStringLiteral("dispositivo-nome"), QStringLiteral("Nome"), 150);
    adicionarCampo(decoracaoCampo(nome_, QStringLiteral("Nome"), QStringLiteral("label_outline_rounded"),
                                  QStringLiteral("Ex.: Catraca · Entrada Principal")));

    tipos_ = new QComboBox;
    tipos_->setObjectName(QStringLiteral("dispositivo-tipo"));
    tipos_->setAccessibleName(QStringLiteral("Tipo"));
    tipos_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const auto& t : tipos) tipos_->addItem(t.rotulo, t.valor);
    tipos_->setCurrentIndex(0);
    // Connected after the list is filled, so filling it doesn't run this handler; tipo_ already
    // holds the first entry. Index -1 means no selection and keeps the last type.
    connect(tipos_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) tipo_ = tipos_->itemData(i).toString();
    });
    adicionarCampo(decoracaoCampo(tipos_, QStringLiteral("Tipo"), QStringLiteral("category_outlined")));

    local_ = novoCampo(QStringLiteral("dispositivo-local"), QStringLiteral("Localização (opcional)"), 150);
    adicionarCampo(decoracaoCampo(local_, QStringLiteral("Localização (opcional)"), QStringLiteral("place_outlined"),
                                  QStringLiteral("Ex.: Portaria principal")));

    auto* criar = static_cast<BotaoEnviar*>(botaoPrincipal());
    criar->setObjectName(QStringLiteral("btn-criar-dispositivo"));
    criar->setAoPressionar([this] { semAguardar(this->criar(), "integrações: criar"); });
    connect(botaoCancelar(), &QAbstractButton::clicked, this, [this] {
        if (folha_) folha_->fechar();
    });
    connect(nome_, &QLineEdit::returnPressed, this, [this] { semAguardar(this->criar(), "integrações: criar"); });
    connect(local_, &QLineEdit::returnPressed, this, [this] { semAguardar(this->criar(), "integrações: criar"); });
    // Lets eventFilter() see the sheet's own mouse and key events before the sheet handles them.
    folha.installEventFilter(this);
    if (folha.painelFolha()) folha.painelFolha()->setAccessibleName(QStringLiteral("Adicionar dispositivo"));
    QPointer<QLineEdit> alvo(nome_);
    // The zero timer sets focus on a later pass of the event loop, after the constructor has
    // returned; the guarded pointer covers a field destroyed before then.
    QTimer::singleShot(0, this, [alvo] {
        if (alvo) alvo->setFocus(Qt::OtherFocusReason);
    });
}

bool FormularioDispositivo::eventFilter(QObject* o, QEvent* e) {
    // While the device is being created the sheet stays: closing it then
    // would lose the token the answer brings.
    if (o == folha_ && enviando()) {
        if (e->type() == QEvent::MouseButtonPress) return true;
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
    }
    return QWidget::eventFilter(o, e);
}

// Nothing suspends between the busy check and setEnviando(true), so a second Enter during the
// request returns at once. A name of only spaces trims to empty and stops before any request,
// while an empty location is still sent.
QCoro::Task<> FormularioDispositivo::criar() {
    if (enviando()) co_return;
    const QString nome = nome_->text().trimmed();
    if (nome.isEmpty()) {
        mostrarErro(kSemNome);
        co_return;
    }
    setEnviando(true);
    mostrarErro(QString());
    // From here to the check after the wait, the coroutine relies on locals: the form may be
    // destroyed while it is suspended, and its members with it.
    QPointer<FormularioDispositivo> self(this);
    const ConfigService s = servico_;
    const Saida saida = saida_;
    // Holds the exception so that success and failure both pass the same check that the form still
    // exists.
    std::exception_ptr falha;
    try {
        auto pedido = s.criarDispositivo(local_->text().trimmed(), nome, tipo_);
        ResultadoToken criado = co_await std::move(pedido);
        // Stored before that check, so the token reaches the shared slot even when the form is
        // already gone.
        saida->emplace(std::move(criado));
    } catch (...) {
        falha = std::current_exception();
    }
    // The order counts: self must be tested before its folha_ is read, and folha_ before
    // fechando() is called.
    if (!self || !self->folha_ || self->folha_->fechando()) co_return;
    if (falha) {
        mostrarErro(mensagemDoErro(falha));
        // Only a failure ends the busy state here, so the user can correct the fields and submit
        // again.
        setEnviando(false);
        co_return;
    }
    // Busy until the sheet is gone.
    folha_->fechar(true);
}

}  // namespace portiva
