/*
 * Fetches the list with a client copied into the coroutine, so the service may be destroyed
 * meanwhile.
 */
#include "core/pessoas_service.h"

#include "core/log.h"

#include <nlohmann/json.hpp>

namespace portiva {

QCoro::Task<PessoasData> PessoasService::carregar() const {
    const ApiClient api = api_;
    const Json resposta = co_await api.get(QStringLiteral("/pessoas"));
    co_return decodificarResposta<PessoasData>(logPessoas(), "/pessoas", resposta);
}

}  // namespace portiva
