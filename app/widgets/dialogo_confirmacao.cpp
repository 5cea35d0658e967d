/*
 * Asks a yes/no question in an overlay and gives the answer as an awaitable bool. The constructor
 * builds the panel, ties each button to a closing value and opens the dialog itself; confirmar
 * then waits on the dialog's closing notice and turns that value into the result.
 */
#include "widgets/dialogo_confirmacao.h"

#include "widgets/botao_pintado.h"
#include "widgets/medidas.h"
#include "widgets/movimento.h"
#include "widgets/painel_arredondado.h"
#include "widgets/painel_dialogo.h"
#include "widgets/sobreposicao.h"

#include <QVBoxLayout>

namespace portiva {

// ---------------------------------------------------------------- confirmar

DialogoConfirmacao::DialogoConfirmacao(QWidget* janela, const QString& rotuloConfirmar, const QString& mensagem,
                                       const QString& titulo, Risco risco)
    : Sobreposicao(janela) {
    setObjectName(QStringLiteral("dialogo-confirmacao"));
    const PainelDialogo p = montarPainelDialogo(this, titulo, mensagem, tipo::corpoMaior, 20);
    painel_ = p.painel;
    p.corpo->addSpacing(22);
    auto* cancelar = new BotaoPintado(QStringLiteral("Cancelar"), QString(), estiloBotaoTexto());
    cancelar->setObjectName(QStringLiteral("btn-cancelar-dialogo"));
    auto* ok = new BotaoPintado(rotuloConfirmar, QString(), estiloBotaoAmbar());
    ok->setObjectName(QStringLiteral("btn-confirmar-dialogo"));
    p.adicionarAcoes({cancelar, ok});
    connect(cancelar, &QAbstractButton::clicked, this, [this] { fechar(false); });
    connect(ok, &QAbstractButton::clicked, this, [this] { fechar(true); });
    // A destructive question makes Cancelar the default button, so accepting the default does not
    // confirm it; other risks default to the confirming button.
    definirBotaoPadrao(risco == Risco::Destrutivo ? cancelar : ok);
    setEntrada(Entrada::Surgir, movimento::kDialogoMs);
    abrir();
}

QRect DialogoConfirmacao::geometriaPainel(const QRect& area, double t) const {
    return geometriaDialogo(painel_, area, t, 420, 48);
}

QCoro::Task<bool> confirmar(QWidget* janela, QString rotuloConfirmar, QString mensagem, QString titulo, Risco risco) {
    if (!janela) co_return false;
    auto* dialogo = new DialogoConfirmacao(janela, rotuloConfirmar, mensagem, titulo, risco);
    // Fetched before the wait, so the code after it never touches the dialog pointer.
    QPointer<AvisoFechamento> aviso = dialogo->aviso();
    const QVariant valor = co_await Sobreposicao::aguardar(aviso);
    // An invalid QVariant carries no answer and counts as a refusal; only a valid true confirms.
    co_return valor.isValid() && valor.toBool();
}

}  // namespace portiva
