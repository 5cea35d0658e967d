#pragma once

#include "core/api_client.h"
#include "models/analise.h"

#include <QCoroTask>

namespace portiva {

// The monthly analysis's one request. Built per use on the controller's current client.
class AnaliseService {
public:
    explicit AnaliseService(ApiClient api) : api_(std::move(api)) {}

    // GET "/analise-mensal" for `mes` ("AAAA-MM"); an empty month is left out
    // of the query and the server chooses.
    QCoro::Task<AnaliseData> carregar(QString mes) const;

private:
    ApiClient api_;
};

}  // namespace portiva
