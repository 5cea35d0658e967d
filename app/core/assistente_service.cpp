/*
 * Sends the assistant's two requests and decodes each JSON answer into its record, handing the
 * decoder the log category and the route text that identify a bad answer.
 */
#include "core/assistente_service.h"

#include "core/log.h"

#include <nlohmann/json.hpp>

namespace portiva {

QCoro::Task<AssistenteInfo> AssistenteService::carregar() const {
    const ApiClient api = api_;  // the task may outlive this facade
    const Json resposta = co_await api.get(QStringLiteral("/assistente"));
    co_return decodificarResposta<AssistenteInfo>(logAssistente(), "/assistente", resposta);
}

QCoro::Task<RespostaAssistente> AssistenteService::perguntar(QString pergunta) const {
    // Copied before the first co_await, while `this` is certainly still alive.
    const ApiClient api = api_;
    Json corpo = Json::object();
    corpo["mensagem"] = pergunta.toStdString();
    const Json resposta = co_await api.post(QStringLiteral("/assistente"), corpo);
    co_return decodificarResposta<RespostaAssistente>(logAssistente(), "POST /assistente", resposta);
}

}  // namespace portiva
