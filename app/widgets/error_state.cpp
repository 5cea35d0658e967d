/*
 * Turns a captured exception into one message, used both as the visible text and as the accessible
 * name. The icon, message and retry button sit between two equal stretches, which keep them
 * vertically centred. The message is fixed at construction, and a press on the button only runs
 * the callback: replacing this widget after a retry is up to the owner.
 */
#include "widgets/error_state.h"

#include "core/api_client.h"
#include "widgets/acessibilidade.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QVBoxLayout>

namespace portiva {

QString ErrorState::mensagemDe(std::exception_ptr erro) {
    try {
        // Rethrowing a null exception_ptr is undefined, so null skips to kGenerica, where
        // exceptions other than ApiException also end.
        if (erro) std::rethrow_exception(erro);
    } catch (const ApiException& e) {
        return e.mensagem;
    } catch (...) {
    }
    return kGenerica;
}

ErrorState::ErrorState(std::exception_ptr erro, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), mensagem_(mensagemDe(erro)) {
    setObjectName(QStringLiteral("estado-erro"));
    definirPapel(this, QAccessible::AlertMessage);
    setAccessibleName(mensagem_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(0);
    l->addStretch(1);
    l->addWidget(new IconeWidget(QStringLiteral("cloud_off_rounded"), 56, papel(&AppPalette::muted)), 0,
                 Qt::AlignHCenter);
    l->addSpacing(espaco::amplo);
    auto* msg = new Rotulo(mensagem_, AppText::muted(tipo::corpo), papel(&AppPalette::muted));
    msg->setObjectName(QStringLiteral("mensagem-erro"));
    msg->setWordWrap(true);
    msg->setAlignment(Qt::AlignHCenter);
    l->addWidget(msg);
    l->addSpacing(espaco::largo);
    auto* botao =
        new BotaoPintado(QStringLiteral("Tentar novamente"), QStringLiteral("refresh_rounded"), estiloBotaoAmbar());
    botao->setObjectName(QStringLiteral("btn-tentar-novamente"));
    connect(botao, &QAbstractButton::clicked, this, [onRetry = std::move(onRetry)] {
        // Calling an empty std::function would throw, so without a callback the press does
        // nothing.
        if (onRetry) onRetry();
    });
    l->addWidget(botao, 0, Qt::AlignHCenter);
    l->addStretch(1);
}

}  // namespace portiva
