#pragma once

#include "core/api_client.h"
#include "models/assistente.h"

#include <QCoroTask>

namespace portiva {

// The assistant's requests. Built per use on the controller's current client.
class AssistenteService {
public:
    explicit AssistenteService(ApiClient api) : api_(std::move(api)) {}

    // GET "/assistente": the start record.
    QCoro::Task<AssistenteInfo> carregar() const;
    // POST "/assistente" with {"mensagem": pergunta}.
    QCoro::Task<RespostaAssistente> perguntar(QString pergunta) const;

private:
    ApiClient api_;
};

}  // namespace portiva
