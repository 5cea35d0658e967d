// Settings: preferences, profile and password, web sessions, IoT devices and their test tools.
#include "api.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace portiva::simulador {

namespace {

// Each handler below takes a Contexto, reads its input from c.corpo and calls falhar with a status
// and a message when a check fails. The code after such a check relies on falhar not returning.
// Checks come before the writes, so a refused request leaves the account and the shared Estado as
// they were. Handlers that create devices, renew tokens, simulate readings or record weighings
// call exigirAdmin before anything else. rotasConfiguracoes binds the handlers to their paths.
const QString kSoAdminDispositivos =
    QStringLiteral("Somente o administrador da empresa pode adicionar dispositivos e gerar tokens.");

// ---------------------------------------------------------------- preferences

Resposta preferencias(Contexto& c) {
    Json notificacoes = Json::array();
    for (const auto& n : kNotificacoes) {
        // The table decides first: a kind that is not available is reported as inactive, whatever
        // the account has stored for it.
        const bool ativo = n.disponivel && c.conta->notificacoes[QString::fromUtf8(n.chave)];
        notificacoes.push_back({{"chave", n.chave},
                                {"label", n.label},
                                {"descricao", n.descricao},
                                {"disponivel", n.disponivel},
                                {"ativo", ativo}});
    }
    Json periodos = Json::array();
    for (const auto& p : kPeriodos) periodos.push_back({{"valor", p.valor}, {"rotulo", p.rotulo}});
    return ok({{"notificacoes", notificacoes},
               {"sistema", {{"periodo_padrao", js(c.conta->periodoPadrao)}, {"itens_pagina", c.conta->itensPagina}}},
               {"opcoes",
                {{"periodos", periodos},
                 {"itensPagina", Json(std::vector<int>(std::begin(kItensPagina), std::end(kItensPagina)))},
                 {"fuso", "Horário de Brasília (GMT-3)"}}}});
}

// Accepts only a key listed in kNotificacoes, so the account's map cannot gain arbitrary keys from
// a request.
Resposta salvarNotificacao(Contexto& c) {
    const QString chave = c.corpo.texto("chave");
    const bool ativo = c.corpo.booleano("ativo");
    const auto* tipo = std::find_if(std::begin(kNotificacoes), std::end(kNotificacoes),
                                    [&](const TipoNotificacao& n) { return chave == QLatin1String(n.chave); });
    if (tipo == std::end(kNotificacoes)) falhar(400, QStringLiteral("Tipo de notificação desconhecido."));
    // Tested apart from the unknown key, because the table also lists kinds that are shown in the
    // settings but cannot be switched yet.
    if (!tipo->disponivel) falhar(400, QStringLiteral("Esta notificação ainda não está disponível."));
    c.conta->notificacoes[chave] = ativo;
    c.estado.mudou();
    // The alert count is taken after the new value is stored, so the number sent back already
    // reflects this choice.
    return ok({{"mensagem", ativo ? "Notificação ativada." : "Notificação desativada."},
               {"sino", c.estado.contarAlertas(*c.conta)}});
}

// Both values are checked before either is stored; a valid period sent with an invalid page size
// changes neither.
Resposta salvarSistema(Contexto& c) {
    const QString periodo = c.corpo.texto("periodo_padrao");
    const qint64 itens = c.corpo.inteiro("itens_pagina");
    if (std::none_of(std::begin(kPeriodos), std::end(kPeriodos),
                     [&](const OpcaoFixa& p) { return periodo == QLatin1String(p.valor); }))
        falhar(400, QStringLiteral("Período padrão inválido."));
    if (std::find(std::begin(kItensPagina), std::end(kItensPagina), itens) == std::end(kItensPagina))
        falhar(400, QStringLiteral("Itens por página inválido (use 10, 20 ou 50)."));
    c.conta->periodoPadrao = periodo;
    // The narrowing loses nothing here, because itens has just been matched as a 64-bit value
    // against the int entries of kItensPagina.
    c.conta->itensPagina = static_cast<int>(itens);
    c.estado.mudou();
    return ok({{"mensagem", "Preferências salvas."}});
}

// ---------------------------------------------------------------- profile

Resposta perfil(Contexto& c) {
    // simplified() also collapses inner runs of whitespace, so "  Ana   Lima " is kept as "Ana
    // Lima". The e-mail is only trimmed; a space inside it is left for the pattern below to
    // reject.
    const QString nome = c.corpo.texto("nome").simplified();
    const QString email = c.corpo.texto("email").trimmed();
    const QString cargo = c.corpo.texto("cargo").simplified();
    if (nome.isEmpty()) falhar(400, QStringLiteral("Informe o nome."));
    if (nome.size() > 150 || email.size() > 150 || cargo.size() > 100)
        falhar(400, QStringLiteral("Algum campo passou do tamanho permitido."));
    // The explicit bidi controls (U+202A–U+202E, U+2066–U+2069) would reorder what is shown beside the name.
    static const QRegularExpression bidi(QStringLiteral("[\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    if ((nome + cargo).contains(bidi))
        falhar(400, QStringLiteral("Nome ou cargo com um caractere invisível de direção do texto."));
    static const QRegularExpression formato(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!formato.match(email).hasMatch()) falhar(400, QStringLiteral("E-mail inválido."));
    if (email.compare(c.conta->email, Qt::CaseInsensitive) != 0) {
        // Changing the sign-in e-mail needs the current password.
        const auto senha = c.corpo.textoOpcional("senha_atual");
        if (!senha || senha->isEmpty()) falhar(400, QStringLiteral("Informe a senha atual para alterar o e-mail."));
        if (*senha != c.conta->senha) falhar(400, QStringLiteral("Senha atual incorreta."));
        // The account's own id is left out of the search, and the others are compared ignoring
        // case, so two accounts cannot end up with addresses that differ only in capitals.
        for (const auto& k : c.estado.contas)
            if (k.id != c.conta->id && k.email.compare(email, Qt::CaseInsensitive) == 0)
                falhar(409, QStringLiteral("Este e-mail já está em uso."));
    }
    // Reached only when every field has passed, so the profile is never half updated.
    c.conta->nome = nome;
    c.conta->email = email;
    c.conta->cargo = cargo;
    c.estado.mudou();
    return ok({{"mensagem", "Perfil atualizado."}, {"usuario", c.estado.usuarioJson(*c.conta)}});
}

// Takes the picture as Base64 text, decodes it in memory and checks the decoded bytes, not the
// text. The account keeps only the address; the bytes go into estado.fotos under the same number
// that the address carries.
Resposta foto(Contexto& c) {
    const QByteArray base64 = c.corpo.texto("imagem").toLatin1();
    // With this option a bad character makes the whole decoding fail instead of being skipped,
    // which is what the test of resultado below depends on.
    const auto resultado = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& png = resultado.decoded;
    if (!resultado || png.isEmpty()) falhar(400, QStringLiteral("Imagem inválida: envie um PNG em Base64."));
    // Compares the eight-byte signature that opens every PNG file, so a JPEG sent as valid Base64
    // is turned away. The rest of the image is not parsed.
    if (!png.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")))
        falhar(400, QStringLiteral("A foto precisa ser uma imagem PNG."));
    // The limit is 5,242,880 decoded bytes, and a picture of exactly that size is accepted. The
    // Base64 text of such a picture is about a third longer.
    if (png.size() > 5 * 1024 * 1024) falhar(400, QStringLiteral("A foto passa de 5 MB."));
    // The counter moves on with each upload, so a new photo gets a new address instead of
    // replacing the bytes behind the old one. Number 7 gives ".../media/fotos/7.png".
    const int n = c.estado.proximaFoto++;
    c.estado.fotos[n] = png;
    c.conta->foto = QStringLiteral("%1/media/fotos/%2.png").arg(c.estado.enderecoBase).arg(n);
    c.estado.mudou();
    return ok({{"mensagem", "Foto atualizada."}, {"usuario", c.estado.usuarioJson(*c.conta)}});
}

// Ends every session of the account but the one making the request (which
// stays listed when it is a web session).
int encerrarOutras(Estado& e, int contaId, const QString& manter) {
    const auto atual = e.tokens.find(manter);
    // Maps the kept token to its web session, so the list cleanup below can spare that entry. An
    // unknown token gives 0.
    const int sessaoAtual = atual == e.tokens.end() ? 0 : atual->second.sessaoWebId;
    int n = 0;
    // erase returns the following iterator, so the loop steps forward itself only when the token
    // is kept; advancing after an erase would skip an entry.
    for (auto it = e.tokens.begin(); it != e.tokens.end();)
        if (it->second.contaId == contaId && it->first != manter) {
            it = e.tokens.erase(it);
            ++n;
        } else {
            ++it;
        }
    // Tokens and listed web sessions are separate collections, so both are cleaned. The returned
    // count covers tokens only.
    e.sessoesWeb.erase(std::remove_if(e.sessoesWeb.begin(), e.sessoesWeb.end(),
                                      [&](const SessaoWeb& s) { return s.contaId == contaId && s.id != sessaoAtual; }),
                       e.sessoesWeb.end());
    return n;
}

// The passwords are used exactly as sent, without trimming, so a space at either end counts as
// part of them. The current one is checked first, and the remaining rules concern only the new
// one.
Resposta senha(Contexto& c) {
    const QString atual = c.corpo.texto("senha_atual");
    const QString nova = c.corpo.texto("senha_nova");
    const QString confirmar = c.corpo.texto("senha_confirmar");
    if (atual != c.conta->senha) falhar(400, QStringLiteral("Senha atual incorreta."));
    if (nova.size() < 8) falhar(400, QStringLiteral("A nova senha precisa ter ao menos 8 caracteres."));
    if (nova != confirmar) falhar(400, QStringLiteral("A confirmação não confere com a nova senha."));
    if (nova == atual) falhar(400, QStringLiteral("A nova senha precisa ser diferente da atual."));
    c.conta->senha = nova;
    // Passing the request's own token keeps the user signed in here while the other tokens of the
    // account stop working.
    encerrarOutras(c.estado, c.conta->id, c.token);
    return ok({{"mensagem", "Senha alterada. As outras sessões da conta foram encerradas."}});
}

// ---------------------------------------------------------------- web sessions

Resposta sessoes(Contexto& c) {
    // The list holds only sessions of the signed-in account, since sessoesWeb mixes those of all
    // accounts.
    Json lista = Json::array();
    for (const auto& s : c.estado.sessoesWeb)
        if (s.contaId == c.conta->id)
            lista.push_back({{"id", s.id},
                             {"dispositivo", js(s.dispositivo)},
                             {"celular", s.celular},
                             {"ip", js(s.ip)},
                             {"ultimo_acesso", js(fmt::quando(s.ultimoAcesso, c.estado.hoje()))}});
    return ok({{"disponivel", true}, {"sessoes", lista}});
}

// Ends one web session by id. It does not look at the owner, so callers must first make sure that
// the session belongs to the account, as encerrar does.
void encerrarWeb(Estado& e, int sessaoId) {
    // Several tokens may carry the same session id, so the loop goes through them all rather than
    // stopping at the first match.
    for (auto it = e.tokens.begin(); it != e.tokens.end();)
        it = it->second.sessaoWebId == sessaoId ? e.tokens.erase(it) : std::next(it);
    e.sessoesWeb.erase(
        std::remove_if(e.sessoesWeb.begin(), e.sessoesWeb.end(), [&](const SessaoWeb& s) { return s.id == sessaoId; }),
        e.sessoesWeb.end());
}

// Ends either one session by "id" or, with "todas" true, those of the whole account, including the
// one making the request if it is listed. A "todas" sent as false falls through to the id.
Resposta encerrar(Contexto& c) {
    // The ids are gathered first because encerrarWeb erases from sessoesWeb; calling it while
    // looping over that container would invalidate the iteration.
    std::vector<int> alvo;
    if (c.corpo.tem("todas") && c.corpo.booleano("todas")) {
        for (const auto& s : c.estado.sessoesWeb)
            if (s.contaId == c.conta->id) alvo.push_back(s.id);
    } else {
        const qint64 id = c.corpo.inteiro("id");
        // A session of another account gets the same 404 as one that does not exist, so the reply
        // does not reveal which ids are in use. The id is compared before it is narrowed to int.
        const bool daConta = std::any_of(c.estado.sessoesWeb.begin(), c.estado.sessoesWeb.end(),
                                         [&](const SessaoWeb& s) { return s.id == id && s.contaId == c.conta->id; });
        if (!daConta) falhar(404, QStringLiteral("Sessão não encontrada."));
        alvo.push_back(static_cast<int>(id));
    }
    for (int id : alvo) encerrarWeb(c.estado, id);
    // The plural wording also covers an account with no web session, which gets "0 sessões
    // encerradas."
    const QString msg = alvo.size() == 1 ? QStringLiteral("Sessão encerrada.")
                                         : QStringLiteral("%1 sessões encerradas.").arg(alvo.size());
    return ok({{"mensagem", js(msg)}});
}

// ---------------------------------------------------------------- devices

Resposta dispositivos(Contexto& c) {
    Json lista = Json::array(), tipos = Json::array(), refeicoes = Json::array(), desperdicio = Json::array();
    for (const auto& d : c.estado.dispositivos) lista.push_back(c.estado.dispositivoJson(d));
    for (const auto& t : kTiposDispositivo) tipos.push_back({{"valor", t.valor}, {"rotulo", t.rotulo}});
    const QDate hoje = c.estado.hoje();
    // find is used rather than the index operator, so that reading the page does not create an
    // empty kitchen entry for today.
    const auto dia = c.estado.cozinha.find(hoje);
    for (const auto& r : kRefeicoes) {
        refeicoes.push_back({{"valor", r.valor}, {"rotulo", r.rotulo}});
        // null means that no waste has been recorded for this meal today, which the screen can
        // tell apart from a recorded 0 kg.
        Json kg = nullptr;
        if (dia != c.estado.cozinha.end())
            if (auto it = dia->second.desperdicio.find(QString::fromUtf8(r.valor)); it != dia->second.desperdicio.end())
                kg = it->second;
        desperdicio.push_back({{"tipo", r.valor}, {"rotulo", r.rotulo}, {"kg", kg}});
    }
    // podeEditar only informs the screen; the handlers that change devices check the administrator
    // again themselves.
    return ok({{"podeEditar", c.conta->admin},
               {"data", js(fmt::iso(hoje))},
               {"dispositivos", lista},
               {"tipos", tipos},
               {"refeicoes", refeicoes},
               {"desperdicioHoje", desperdicio}});
}

// Returns a reference so that callers such as novoToken and pesagem change the stored device, not
// a copy. An unknown id ends in a 404, so callers need no null check.
Dispositivo& dispositivoDoCorpo(Contexto& c) {
    Dispositivo* d = c.estado.dispositivo(static_cast<int>(c.corpo.inteiro("id")));
    if (!d) falhar(404, QStringLiteral("Dispositivo não encontrado."));
    return *d;
}

// The token goes out whole only here, once.
Resposta comToken(Contexto& c, const Dispositivo& d, const QString& mensagem) {
    return ok({{"mensagem", js(mensagem)}, {"token", js(d.token)}, {"dispositivo", c.estado.dispositivoJson(d)}});
}

Resposta criarDispositivo(Contexto& c) {
    exigirAdmin(c, kSoAdminDispositivos);
    const QString nome = c.corpo.texto("nome").simplified();
    const QString tipo = c.corpo.texto("tipo").trimmed();
    const QString local = c.corpo.textoOpcional("localizacao").value_or(QString()).simplified();
    if (nome.isEmpty()) falhar(400, QStringLiteral("Informe o nome do dispositivo."));
    if (nome.size() > 150 || local.size() > 150) falhar(400, QStringLiteral("Nome ou local longo demais."));
    // A type counts as unknown when rotuloTipo gives back the same text it was given, so a listed
    // type must have a label that differs from its value.
    if (rotuloTipo(tipo) == tipo) falhar(400, QStringLiteral("Tipo de dispositivo inválido."));
    Dispositivo d{c.estado.proximoIdDispositivo++, nome, tipo, local, c.estado.novoToken(), false, {}};
    c.estado.dispositivos.push_back(d);
    c.estado.mudou();
    // The reply is built from the stored element, with the same token that was saved.
    return comToken(c, c.estado.dispositivos.back(),
                    QStringLiteral("Dispositivo cadastrado. Copie o token agora: ele não será mostrado de novo."));
}

Resposta novoToken(Contexto& c) {
    exigirAdmin(c, kSoAdminDispositivos);
    Dispositivo& d = dispositivoDoCorpo(c);
    // Overwriting the only token the device holds is what makes the previous one stop being valid;
    // the two never overlap.
    d.token = c.estado.novoToken();
    c.estado.mudou();
    return comToken(c, d, QStringLiteral("Novo token gerado. O token anterior deixou de valer."));
}

// Runs a card through the same state by way of estado.passar. A refused card is still an ok reply,
// with "autorizado" false; error statuses are for bad input.
Resposta simular(Contexto& c) {
    exigirAdmin(c, QStringLiteral("Somente o administrador da empresa pode simular leituras."));
    Dispositivo& d = dispositivoDoCorpo(c);
    if (d.ehBalanca()) falhar(400, QStringLiteral("Escolha uma catraca ou leitor, não uma balança."));
    static const QRegularExpression separadores(QStringLiteral("[\\s:]+"));
    // Brings the different ways of writing a UID to one form: "04:a1 b2" becomes "04A1B2". The
    // empty test comes afterwards, so input made only of colons and spaces is refused as well.
    const QString uid = c.corpo.texto("uid").remove(separadores).toUpper();
    if (uid.isEmpty()) falhar(400, QStringLiteral("Informe o UID do cartão."));
    if (uid.size() > 100) falhar(400, QStringLiteral("UID longo demais."));
    const Passagem p = c.estado.passar(d.id, uid);
    return ok({{"mensagem", js(p.mensagem)},
               {"uid", js(uid)},
               {"resultado",
                {{"autorizado", p.autorizado},
                 {"direcao", p.direcao.isEmpty() ? Json(nullptr) : js(p.direcao)},
                 {"nome", p.nome.isEmpty() ? Json(nullptr) : js(p.nome)},
                 {"mensagem", js(p.mensagem)}}}});
}

// Records the waste of one meal through a scale, the opposite device check from simular.
Resposta pesagem(Contexto& c) {
    exigirAdmin(c, QStringLiteral("Somente o administrador da empresa pode registrar pesagens."));
    Dispositivo& d = dispositivoDoCorpo(c);
    if (!d.ehBalanca()) falhar(400, QStringLiteral("Escolha uma balança."));
    const QString tipo = c.corpo.texto("tipo");
    // Same convention as the device type: rotuloRefeicao returning its argument unchanged marks an
    // unknown meal. Without this, any text would become a key of the day's map.
    if (rotuloRefeicao(tipo) == tipo) falhar(400, QStringLiteral("Refeição desconhecida."));
    const double kg = c.corpo.numero("desperdicio_kg");
    // Both ends are allowed, so 0 records a meal without waste, which differs from having no
    // record.
    if (kg < 0 || kg > 1000) falhar(400, QStringLiteral("Informe um peso entre 0 e 1.000 kg."));
    // The day's total of the meal, for the whole company: it replaces any earlier weighing.
    c.estado.cozinha[c.estado.hoje()].desperdicio[tipo] = std::round(kg * 100) / 100;
    // A weighing also counts as a sign of life from the scale.
    d.online = true;
    d.ultimoSinal = c.estado.agora();
    c.estado.mudou();
    return ok({{"mensagem", js(QStringLiteral("Desperdício de %1 registrado: %2 kg.")
                                   .arg(rotuloRefeicao(tipo).toLower(), fmt::num(kg, 2)))}});
}

}  // namespace

// The handlers sit in an unnamed namespace, so this function is how the rest of the program gets
// at them. Reads are bound with get and changes with post.
void rotasConfiguracoes(Api& api) {
    api.get("/preferencias", preferencias);
    api.post("/preferencias/notificacao", salvarNotificacao);
    api.post("/preferencias/sistema", salvarSistema);
    api.post("/perfil", perfil);
    api.post("/perfil/foto", foto);
    api.post("/perfil/senha", senha);
    api.get("/sessoes", sessoes);
    api.post("/sessoes/encerrar", encerrar);
    api.get("/dispositivos", dispositivos);
    api.post("/dispositivos/criar", criarDispositivo);
    api.post("/dispositivos/token", novoToken);
    api.post("/dispositivos/simular", simular);
    api.post("/dispositivos/pesagem", pesagem);
}

}  // namespace portiva::simulador
