/*
 * Asks for one month's analysis through a copied client and decodes the JSON answer into
 * AnaliseData; an ApiException from the request passes to whoever awaits the task.
 */
#include "core/analise_service.h"

#include "core/api_client.h"
#include "core/log.h"

#include <nlohmann/json.hpp>

namespace portiva {

QCoro::Task<AnaliseData> AnaliseService::carregar(QString mes) const {
    const ApiClient api = api_;  // the task may outlive this facade
    Query consulta;
    consulta.emplace_back(QStringLiteral("mes"), mes);
    const Json resposta = co_await api.get(QStringLiteral("/analise-mensal"), consulta);
    co_return decodificarResposta<AnaliseData>(logAnalise(), "/analise-mensal", resposta);
}

}  // namespace portiva
