#include "core/painel_service.h"

#include "core/api_client.h"
#include "core/log.h"

#include <nlohmann/json.hpp>

namespace portiva {

QCoro::Task<PainelData> PainelService::carregar() const {
    const ApiClient api = api_;  // the task may outlive this facade
    const Json resposta = co_await api.get(QStringLiteral("/painel"));
    co_return decodificarResposta<PainelData>(logPainel(), "/painel", resposta);
}

}  // namespace portiva
