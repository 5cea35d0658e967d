/*
 * Carries the requests for preferences, profile, sessions and devices, plus the import of people
 * from a spreadsheet. JSON answers are decoded into records, some of them small local ones that
 * exist so a bad field is reported like any other. Writes with the same kind of answer share a
 * helper: escrever for a confirmation text, escreverPerfil for the updated user, escreverToken for
 * a device and its token. The two functions at the end turn a caught failure into the sentence to
 * show.
 */
#include "core/config_service.h"

#include "core/log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace portiva {

using namespace leitores;

namespace {

// `_mensagem`: the answer's text, "Pronto." when absent; another type fails.
QString mensagemDe(const Json& j) {
    return textoOpcional(j, "mensagem").value_or(QStringLiteral("Pronto."));
}

// The answers below are decoded like records so a failure is logged with its field.

struct Mensagem {
    QString texto;
    static Mensagem fromJson(const Json& j) { return {mensagemDe(j)}; }
};

// "sino": a number or null taken directly; a fraction is cut toward zero.
struct Sino {
    qint64 valor = 0;
    static Sino fromJson(const Json& j) {
        // Four cases, in this order: null counts as 0, an integer is read exactly, another number
        // is truncated (3.7 gives 3, -3.7 gives -3), and any other type is an error naming the
        // field.
        const Json& v = membro(j, "sino");
        if (v.is_null()) return {0};
        if (v.is_number_integer()) return {lerI(v)};
        if (v.is_number()) {
            const double d = std::trunc(v.get<double>());
            // The literal is 2^63, the first double above the qint64 range. Casting a double
            // outside that range is undefined behaviour, so such values are clamped before the
            // cast below.
            if (d >= 9.2233720368547758e18) return {std::numeric_limits<qint64>::max()};
            if (d <= -9.2233720368547758e18) return {std::numeric_limits<qint64>::min()};
            return {static_cast<qint64>(d)};
        }
        throw DecodingError(std::string("campo \"sino\" deveria ser número, veio ") + v.type_name());
    }
};

struct Perfil {
    ResultadoPerfil r;
    static Perfil fromJson(const Json& j) {
        const Json& usuario = membro(j, "usuario");
        // Checked here so that a wrong type gives one clear message before Usuario::fromJson looks
        // for its fields.
        if (!usuario.is_object()) throw DecodingError("campo \"usuario\" ausente ou não é objeto");
        // noCampo runs the nested decoding under the name "usuario", so an error inside the user
        // can be traced to its place in the answer.
        return {{mensagemDe(j), noCampo("usuario", [&] { return Usuario::fromJson(usuario); })}};
    }
};

// `_comToken`.
struct ComToken {
    ResultadoToken r;
    static ComToken fromJson(const Json& j) {
        ResultadoToken r;
        r.mensagem = mensagemDe(j);
        // An answer without a token is accepted and gives an empty text, so callers must check for
        // it before showing the token.
        r.token = textoOpcional(j, "token").value_or(QString());
        r.dispositivo = DispositivoIot::fromJson(objetoOpcional(j, "dispositivo"));
        return {std::move(r)};
    }
};

// `sessoes`: none when the server says it has no session control.
struct ListaSessoes {
    std::optional<std::vector<SessaoWeb>> sessoes;
    static ListaSessoes fromJson(const Json& j) {
        const Json& disponivel = membro(j, "disponivel");
        // Only an explicit false means no session control. True, or a value that is not a boolean,
        // goes on to the list, so an empty list stays distinct from none.
        if (disponivel.is_boolean() && !disponivel.get<bool>()) return {std::nullopt};
        return {decodificarLista<SessaoWeb>(j, "sessoes")};
    }
};

// A write whose answer is only a confirmation text. The client is a
// parameter, so the coroutine frame owns its copy.
QCoro::Task<QString> escrever(ApiClient api, QString caminho, Json corpo, const char* rota) {
    // `rota` stays a bare pointer across the suspension, so callers must pass text that lives as
    // long as the program, as the string literals below do.
    const Json resposta = co_await api.post(caminho, corpo);
    co_return decodificarResposta<Mensagem>(logConfig(), rota, resposta).texto;
}

// Same pattern as escrever, for answers that carry the user's record along with the text.
QCoro::Task<ResultadoPerfil> escreverPerfil(ApiClient api, QString caminho, Json corpo, const char* rota) {
    const Json resposta = co_await api.post(caminho, corpo);
    co_return decodificarResposta<Perfil>(logConfig(), rota, resposta).r;
}

QCoro::Task<ResultadoToken> escreverToken(ApiClient api, QString caminho, Json corpo, const char* rota) {
    const Json resposta = co_await api.post(caminho, corpo);
    co_return decodificarResposta<ComToken>(logConfig(), rota, resposta).r;
}

}  // namespace

QCoro::Task<PreferenciasData> ConfigService::preferencias() const {
    const ApiClient api = api_;  // the task may outlive this facade
    const Json resposta = co_await api.get(QStringLiteral("/preferencias"));
    co_return decodificarResposta<PreferenciasData>(logConfig(), "/preferencias", resposta);
}

QCoro::Task<qint64> ConfigService::salvarNotificacao(QString chave, bool ativo) const {
    const ApiClient api = api_;
    Json corpo = Json::object();
    corpo["chave"] = toStd(chave);
    corpo["ativo"] = ativo;
    const Json resposta = co_await api.post(QStringLiteral("/preferencias/notificacao"), corpo);
    // The answer to this write is the new count rather than a confirmation text, which is why it
    // does not go through escrever.
    co_return decodificarResposta<Sino>(logConfig(), "POST /preferencias/notificacao", resposta).valor;
}

QCoro::Task<QString> ConfigService::salvarSistema(qint64 itensPorPagina, QString periodoPadrao) const {
    Json corpo = Json::object();
    corpo["periodo_padrao"] = toStd(periodoPadrao);
    corpo["itens_pagina"] = itensPorPagina;
    // api_ is copied into the helper's parameter during this call, so the returned task does not
    // depend on this object.
    return escrever(api_, QStringLiteral("/preferencias/sistema"), std::move(corpo), "POST /preferencias/sistema");
}

QCoro::Task<ResultadoPerfil> ConfigService::atualizarPerfil(QString cargo, QString email, QString nome,
                                                            QString senhaAtual) const {
    Json corpo = Json::object();
    corpo["nome"] = toStd(nome);
    corpo["email"] = toStd(email);
    corpo["cargo"] = toStd(cargo);
    // An empty password means it was not given; the key is then absent from the body.
    if (!senhaAtual.isEmpty()) corpo["senha_atual"] = toStd(senhaAtual);
    return escreverPerfil(api_, QStringLiteral("/perfil"), std::move(corpo), "POST /perfil");
}

QCoro::Task<ResultadoPerfil> ConfigService::enviarFoto(QByteArray imagem) const {
    Json corpo = Json::object();
    corpo["imagem"] = imagem.toBase64().toStdString();  // RFC 4648, padded, one line
    return escreverPerfil(api_, QStringLiteral("/perfil/foto"), std::move(corpo), "POST /perfil/foto");
}

// The confirmation comes before the new password in the parameters, and all three are QString, so
// a swapped call still compiles. The two are not compared here: a mismatch is sent as typed.
QCoro::Task<QString> ConfigService::atualizarSenha(QString atual, QString confirmacao, QString nova) const {
    Json corpo = Json::object();
    corpo["senha_atual"] = toStd(atual);
    corpo["senha_nova"] = toStd(nova);
    corpo["senha_confirmar"] = toStd(confirmacao);
    return escrever(api_, QStringLiteral("/perfil/senha"), std::move(corpo), "POST /perfil/senha");
}

QCoro::Task<std::optional<std::vector<SessaoWeb>>> ConfigService::sessoes() const {
    const ApiClient api = api_;
    const Json resposta = co_await api.get(QStringLiteral("/sessoes"));
    co_return decodificarResposta<ListaSessoes>(logConfig(), "/sessoes", resposta).sessoes;
}

QCoro::Task<QString> ConfigService::encerrarSessao(qint64 id) const {
    Json corpo = Json::object();
    corpo["id"] = id;
    return escrever(api_, QStringLiteral("/sessoes/encerrar"), std::move(corpo), "POST /sessoes/encerrar");
}

QCoro::Task<QString> ConfigService::encerrarTodasAsSessoes() const {
    Json corpo = Json::object();
    // Same route as encerrarSessao; the body alone decides between one session and all of them.
    corpo["todas"] = true;
    return escrever(api_, QStringLiteral("/sessoes/encerrar"), std::move(corpo), "POST /sessoes/encerrar");
}

QCoro::Task<DispositivosData> ConfigService::dispositivos() const {
    const ApiClient api = api_;
    const Json resposta = co_await api.get(QStringLiteral("/dispositivos"));
    co_return decodificarResposta<DispositivosData>(logConfig(), "/dispositivos", resposta);
}

// The location comes first in the parameters, while the body starts with the name; match arguments
// by parameter, not by key order.
QCoro::Task<ResultadoToken> ConfigService::criarDispositivo(QString localizacao, QString nome, QString tipo) const {
    Json corpo = Json::object();
    corpo["nome"] = toStd(nome);
    corpo["tipo"] = toStd(tipo);
    corpo["localizacao"] = toStd(localizacao);
    return escreverToken(api_, QStringLiteral("/dispositivos/criar"), std::move(corpo), "POST /dispositivos/criar");
}

QCoro::Task<ResultadoToken> ConfigService::novoToken(qint64 id) const {
    Json corpo = Json::object();
    corpo["id"] = id;
    return escreverToken(api_, QStringLiteral("/dispositivos/token"), std::move(corpo), "POST /dispositivos/token");
}

QCoro::Task<ResultadoLeitura> ConfigService::simularLeitura(qint64 catracaId, QString uid) const {
    const ApiClient api = api_;
    Json corpo = Json::object();
    corpo["id"] = catracaId;
    corpo["uid"] = toStd(uid);
    const Json resposta = co_await api.post(QStringLiteral("/dispositivos/simular"), corpo);
    co_return decodificarResposta<ResultadoLeitura>(logConfig(), "POST /dispositivos/simular", resposta);
}

QCoro::Task<QString> ConfigService::registrarPesagem(qint64 balancaId, QString refeicao, double kg) const {
    const ApiClient api = api_;
    // A JSON double always carries its fraction ("3.0"); NaN or infinity would go out as null.
    if (!std::isfinite(kg)) throw std::invalid_argument("desperdicio_kg não é um número finito");
    Json corpo = Json::object();
    corpo["id"] = balancaId;
    corpo["tipo"] = toStd(refeicao);
    corpo["desperdicio_kg"] = kg;
    // Awaiting here, instead of returning the task, makes this method a coroutine. The
    // invalid_argument thrown above is therefore stored in the task and reaches the caller on
    // awaiting it, not at the call.
    co_return co_await escrever(api, QStringLiteral("/dispositivos/pesagem"), std::move(corpo),
                                "POST /dispositivos/pesagem");
}

QCoro::Task<ResultadoImportacao> ConfigService::importarPlanilha(QString csv) const {
    const ApiClient api = api_;  // the task may outlive this facade
    Json corpo = Json::object();
    corpo["csv"] = toStd(csv);
    const Json resposta = co_await api.post(QStringLiteral("/pessoas/importar"), corpo);
    co_return decodificarResposta<ResultadoImportacao>(logConfig(), "POST /pessoas/importar", resposta);
}

QCoro::Task<QString> ConfigService::modeloPlanilha() const {
    const ApiClient api = api_;
    // The answer is plain text, so it skips the JSON decoding and its logging.
    co_return co_await api.getText(QStringLiteral("/pessoas/modelo"));
}

// An exception_ptr can only be inspected by rethrowing it, hence the local try.
bool servidorDesatualizado(std::exception_ptr erro) {
    if (!erro) return false;
    try {
        std::rethrow_exception(erro);
    } catch (const ApiException& e) {
        // Status and exact text must both match: a 404 with another message, such as one for a
        // missing record, is an ordinary failure. Changing the server's wording would break this
        // test.
        return e.status == 404 && e.mensagem == QStringLiteral("Rota não encontrada.");
    } catch (...) {
        return false;
    }
}

QString mensagemDoErro(std::exception_ptr erro) {
    // Tested first because this failure is also an ApiException, and its raw text would otherwise
    // be returned below.
    if (servidorDesatualizado(erro)) return textos::kServidorDesatualizado;
    if (erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const ApiException& e) {
            // A failure already converted by comAvisoDeServidorAntigo ends here too, since its
            // message is the update sentence itself.
            return e.mensagem;
        } catch (...) {
        }
    }
    // Reached for a null pointer and for exceptions of other types, such as the invalid_argument
    // of registrarPesagem.
    return textos::kNaoFoiPossivelConcluir;
}

}  // namespace portiva
