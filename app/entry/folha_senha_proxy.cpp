/*
 * Shows a two-field form in a sheet and waits for it to close, then turns the sheet's value into a
 * pair or nothing. The `montar` lambda builds the form and wires its buttons: confirming closes
 * the sheet with a list of user and password, cancelling closes it with no value. The code after
 * the wait tells the two apart by the length of that list alone.
 */
#include "entry/folha_senha_proxy.h"

#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/folha.h"
#include "widgets/medidas.h"
#include "widgets/moldura_formulario.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace portiva {

QCoro::Task<std::optional<std::pair<QString, QString>>> pedirSenhaDoProxy(QWidget* janela, QString proxy) {
    // Holds its own copy of `proxy`, so building the form does not depend on the caller's string.
    auto montar = [proxy](Folha& folha) -> QWidget* {
        auto* principal = new BotaoPintado(QStringLiteral("Usar"), QString(), MolduraFormulario::estiloPrincipal());
        principal->setObjectName(QStringLiteral("btn-usar-proxy"));
        // Escaped after the proxy's name is put in, so a "<" in it becomes "&lt;" instead of
        // starting a tag.
        auto* moldura = new MolduraFormulario(
            QStringLiteral("Proxy pede senha"),
            QStringLiteral("O proxy %1 pede usuário e senha para chegar ao servidor. Eles valem até fechar o "
                           "aplicativo e não são gravados.")
                .arg(proxy)
                .toHtmlEscaped(),
            tipo::nota, principal, QStringLiteral("proxy"));
        auto* usuario = new QLineEdit;
        usuario->setObjectName(QStringLiteral("campo-usuario-proxy"));
        auto* senha = new QLineEdit;
        senha->setObjectName(QStringLiteral("campo-senha-proxy"));
        senha->setEchoMode(QLineEdit::Password);
        moldura->adicionarCampo(decoracaoCampo(usuario, QStringLiteral("Usuário do proxy"),
                                               QStringLiteral("person_outline_rounded")));
        moldura->adicionarCampo(decoracaoCampo(senha, QStringLiteral("Senha do proxy"),
                                               QStringLiteral("lock_outline_rounded")));
        // With the sheet as context object the connection ends with it, so the captured reference
        // is not used after the sheet is destroyed.
        QObject::connect(moldura->botaoCancelar(), &QAbstractButton::clicked, &folha, [&folha] { folha.fechar(); });
        QObject::connect(principal, &QAbstractButton::clicked, &folha, [&folha, moldura, usuario, senha] {
            // A blank user name keeps the sheet open with an error; the password is not checked
            // and may be empty.
            if (usuario->text().trimmed().isEmpty()) {
                moldura->mostrarErro(QStringLiteral("Informe o usuário do proxy."));
                usuario->setFocus(Qt::OtherFocusReason);
                return;
            }
            // Only the user name is trimmed: spaces in a password may be part of it.
            folha.fechar(QStringList{usuario->text().trimmed(), senha->text()});
        });
        // The overlay focuses its default button as it opens; the first field takes it over after.
        QPointer<QLineEdit> alvo(usuario);
        QTimer::singleShot(0, moldura, [alvo] {
            if (alvo) alvo->setFocus(Qt::OtherFocusReason);
        });
        QObject::connect(usuario, &QLineEdit::returnPressed, senha, [senha] { senha->setFocus(Qt::TabFocusReason); });
        return moldura;
    };
    const QVariant valor = co_await mostrarFolha(janela, montar);
    const QStringList par = valor.toStringList();
    // A value that is no list converts to an empty one and means no credentials; a confirmed form
    // has two items even when the password is empty.
    if (par.size() != 2) co_return std::nullopt;
    co_return std::make_pair(par[0], par[1]);
}

}  // namespace portiva
