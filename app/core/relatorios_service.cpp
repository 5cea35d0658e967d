/*
 * Sends the report filters to two routes: one answer is decoded into `RelatorioData`, the other is
 * returned as text.
 */
#include "core/relatorios_service.h"

#include "core/log.h"

#include <nlohmann/json.hpp>

namespace portiva {

QCoro::Task<RelatorioData> RelatoriosService::carregar(Query consulta) const {
    const ApiClient api = api_;  // the task may outlive this facade
    const Json resposta = co_await api.get(QStringLiteral("/relatorios"), consulta);
    co_return decodificarResposta<RelatorioData>(logRelatorios(), "/relatorios", resposta);
}

QCoro::Task<QString> RelatoriosService::exportar(Query consulta) const {
    // Copied as in `carregar`, since the coroutine can resume after the service is gone.
    const ApiClient api = api_;
    co_return co_await api.getText(QStringLiteral("/relatorios/exportar"), consulta);
}

}  // namespace portiva
