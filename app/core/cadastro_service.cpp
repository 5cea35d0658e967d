/*
 * Reads the registry and the recent card readings, and sends the changes to people and cards. The
 * two reads are coroutines that decode the answer into records under the log category logPessoas.
 * The writes are plain functions that fill a JSON body and return the task of escrever, the one
 * place where they are posted and their confirmation text is taken out.
 */
#include "core/cadastro_service.h"

#include "core/log.h"

#include <nlohmann/json.hpp>

namespace portiva {

namespace {

// The "leituras" member of GET "/pessoas/leituras", decoded like a record so a
// failure is logged with the field.
struct ListaLeituras {
    std::vector<LeituraCartao> leituras;
    static ListaLeituras fromJson(const Json& j) { return {leitores::decodificarLista<LeituraCartao>(j, "leituras")}; }
};

}  // namespace

QCoro::Task<CadastroData> CadastroService::carregar() const {
    const ApiClient api = api_;  // the task may outlive this facade
    const Json resposta = co_await api.get(QStringLiteral("/pessoas/cadastro"));
    co_return decodificarResposta<CadastroData>(logPessoas(), "/pessoas/cadastro", resposta);
}

QCoro::Task<std::vector<LeituraCartao>> CadastroService::leituras() const {
    const ApiClient api = api_;
    const Json resposta = co_await api.get(QStringLiteral("/pessoas/leituras"));
    // The wrapper serves only the decoding; the caller gets the bare vector.
    co_return decodificarResposta<ListaLeituras>(logPessoas(), "/pessoas/leituras", resposta).leituras;
}

// The writes below build their body (keys in the order the server documents)
// and hand it to escrever, which copies the client before suspending.

QCoro::Task<QString> CadastroService::criarPessoa(QString nome, QString cargo, QString categoria, QString matricula,
                                                  QString uid) const {
    Json corpo = Json::object();
    corpo["nome"] = toStd(nome);
    corpo["cargo"] = toStd(cargo);
    corpo["categoria"] = toStd(categoria);
    corpo["matricula"] = toStd(matricula);
    // A person can be created without a card: the key is then left out instead of being sent as an
    // empty text.
    if (!uid.isEmpty()) corpo["uid"] = toStd(uid);
    // Without a co_await this is an ordinary function, so the body is complete and moved into
    // escrever's own parameter before any request starts.
    return escrever(QStringLiteral("/pessoas/criar"), std::move(corpo));
}

QCoro::Task<QString> CadastroService::editarPessoa(qint64 id, QString nome, QString cargo, QString categoria,
                                                   QString matricula) const {
    Json corpo = Json::object();
    corpo["id"] = id;
    corpo["nome"] = toStd(nome);
    corpo["cargo"] = toStd(cargo);
    corpo["categoria"] = toStd(categoria);
    corpo["matricula"] = toStd(matricula);
    return escrever(QStringLiteral("/pessoas/editar"), std::move(corpo));
}

QCoro::Task<QString> CadastroService::definirPessoaAtiva(qint64 id, bool ativo) const {
    Json corpo = Json::object();
    corpo["id"] = id;
    corpo["ativo"] = ativo;
    return escrever(QStringLiteral("/pessoas/ativo"), std::move(corpo));
}

QCoro::Task<QString> CadastroService::vincularCartao(qint64 pessoaId, QString uid) const {
    Json corpo = Json::object();
    // Here the id is the person's and goes under its own key; in the two card writes below, "id"
    // is the card's.
    corpo["funcionario_id"] = pessoaId;
    corpo["uid"] = toStd(uid);
    return escrever(QStringLiteral("/pessoas/cartao"), std::move(corpo));
}

QCoro::Task<QString> CadastroService::definirCartaoAtivo(qint64 cartaoId, bool ativo) const {
    Json corpo = Json::object();
    corpo["id"] = cartaoId;
    corpo["ativo"] = ativo;
    return escrever(QStringLiteral("/pessoas/cartao/ativo"), std::move(corpo));
}

QCoro::Task<QString> CadastroService::removerCartao(qint64 cartaoId) const {
    Json corpo = Json::object();
    corpo["id"] = cartaoId;
    return escrever(QStringLiteral("/pessoas/cartao/remover"), std::move(corpo));
}

QCoro::Task<QString> CadastroService::escrever(QString caminho, Json corpo) const {
    const ApiClient api = api_;  // the task may outlive this facade
    // Path and body are by-value parameters, so the coroutine frame keeps both alive until the
    // answer arrives.
    const Json resposta = co_await api.post(caminho, corpo);
    co_return leitores::s(resposta, "mensagem", QStringLiteral("Pronto."));
}

}  // namespace portiva
