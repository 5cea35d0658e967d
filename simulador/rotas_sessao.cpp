// Sign-in, the signed-in user and the alert list.
#include "api.h"

namespace portiva::simulador {

namespace {

// Signs a user in by matching e-mail and password against the accounts in Estado and storing a new
// token there, and answers with the current user and their alerts. login() has to find the account
// itself, while the other two handlers expect c.conta to be set already.
Resposta login(Contexto& c) {
    if (!c.corpo.tem("email") || !c.corpo.tem("senha")) falhar(400, QStringLiteral("Informe e-mail e senha."));
    const QString email = c.corpo.texto("email").trimmed();
    const QString senha = c.corpo.texto("senha");
    Conta* conta = nullptr;
    for (auto& k : c.estado.contas)
        if (k.email.compare(email, Qt::CaseInsensitive) == 0) conta = &k;
    // One answer for both cases, so the reply does not reveal whether the e-mail exists.
    if (!conta || conta->senha != senha) falhar(401, QStringLiteral("E-mail ou senha incorretos."));

    // Session id 0 means no web session; a web sign-in replaces it below.
    Token t{conta->id, 0};
    // The web site signs in through here too; its sign-ins are the account's web sessions.
    if (c.corpo.textoOpcional("origem").value_or(QString()) == QLatin1String("web")) {
        SessaoWeb s;
        s.id = c.estado.proximoIdSessao++;
        s.contaId = conta->id;
        s.dispositivo = c.corpo.textoOpcional("dispositivo").value_or(QStringLiteral("Navegador"));
        s.ip = QStringLiteral("127.0.0.1");
        s.ultimoAcesso = c.estado.agora();
        c.estado.sessoesWeb.push_back(s);
        t.sessaoWebId = s.id;
    }
    QString token = QStringLiteral("sess_");
    // Four 32-bit numbers, each padded to 8 hex digits, give 32 digits after the prefix.
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    c.estado.tokens[token] = t;
    return ok({{"mensagem", js(QStringLiteral("Bem-vindo(a), %1!").arg(conta->nome.section(QLatin1Char(' '), 0, 0)))},
               {"token", js(token)},
               {"usuario", c.estado.usuarioJson(*conta)}});
}

Resposta me(Contexto& c) {
    return ok({{"usuario", c.estado.usuarioJson(*c.conta)}});
}

Resposta notificacoes(Contexto& c) {
    return ok({{"alertas", c.estado.alertas(*c.conta)}});
}

}  // namespace

void rotasSessao(Api& api) {
    api.post("/login", login, true);
    api.get("/me", me);
    api.get("/notificacoes", notificacoes);
}

}  // namespace portiva::simulador
