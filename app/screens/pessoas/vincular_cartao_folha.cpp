/*
 * Asks for a card's UID and links that card to one person. The constructor builds the form and
 * puts the focus in the UID field, enviar checks the text and hands the write to gravar, and
 * abrirVincularCartao opens the sheet and waits for it to close.
 */
#include "screens/pessoas/vincular_cartao_folha.h"

#include "core/uid.h"
#include "models/texto.h"
#include "screens/pessoas/leituras_recentes.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/uid_formatter.h"

#include <QLineEdit>
#include <QTimer>

namespace portiva {

// The base is initialised before the members, so the name is read here before pessoa is moved into
// pessoa_. It is escaped because it lands inside markup.
VincularCartaoFolha::VincularCartaoFolha(QWidget* janela, AoSalvar aoSalvar, PessoaCadastro pessoa,
                                         CadastroService servico, std::chrono::milliseconds intervalo)
    : FolhaFormulario(janela, QStringLiteral("Vincular cartão"),
                      QStringLiteral("Para <b>%1</b>").arg(pessoa.nome.toHtmlEscaped()), QStringLiteral("Vincular"),
                      QStringLiteral("btn-confirmar-vinculo")),
      aoSalvar_(std::move(aoSalvar)),
      pessoa_(std::move(pessoa)),
      servico_(servico) {
    QLineEdit* uid = adicionarBlocoCartao(servico_, QStringLiteral("Passe o cartão numa catraca e ele aparece aqui"),
                                          QStringLiteral("UID do cartão"), intervalo);
    concluirMontagem();
    // The focus is given on the next turn of the event loop. The guarded pointer covers a field
    // destroyed by then, and a destroyed sheet drops the call.
    QPointer<QLineEdit> alvo(uid);
    QTimer::singleShot(0, this, [alvo] {
        if (alvo) alvo->setFocus(Qt::OtherFocusReason);
    });
}

void VincularCartaoFolha::habilitarCampos(bool) {}

QCoro::Task<> VincularCartaoFolha::enviar() {
    // A second submit during a running one ends here, so the card is not sent twice.
    if (enviando()) co_return;
    const QString uid = static_cast<QLineEdit*>(campoUid_->campo())->text();
    // Set on each attempt, so the result replaces the message of the attempt before. The text is
    // checked as typed and normalised only for the request.
    campoUid_->setErro(validarUid(uid, true));
    if (focarPrimeiroErro({campoUid_})) co_return;
    setEnviando(true);
    // The copy lives in the coroutine's frame, so the write does not depend on the sheet's own
    // member across the wait.
    const CadastroService servico = servico_;
    QCoro::Task<QString> escrita = servico.vincularCartao(pessoa_.id, normalizarUid(uid));
    co_await gravar(std::move(escrita), aoSalvar_, QStringLiteral("Não foi possível vincular o cartão. Tente novamente."));
}

QCoro::Task<> abrirVincularCartao(QWidget* contexto, AoSalvar aoSalvar, PessoaCadastro pessoa, CadastroService servico,
                                  std::chrono::milliseconds intervalo) {
    // Without a parent widget no sheet is opened and the task completes at once.
    if (!contexto) co_return;
    auto* folha =
        new VincularCartaoFolha(contexto, std::move(aoSalvar), std::move(pessoa), std::move(servico), intervalo);
    QPointer<AvisoFechamento> aviso = folha->aviso();
    co_await Sobreposicao::aguardar(aviso);
}

}  // namespace portiva
