#pragma once

#include "core/api_client.h"
#include "models/painel.h"

#include <QCoroTask>

namespace portiva {

// The dashboard's one request. Built per use on the controller's current client.
class PainelService {
public:
    explicit PainelService(ApiClient api) : api_(std::move(api)) {}

    // GET "/painel".
    QCoro::Task<PainelData> carregar() const;

private:
    ApiClient api_;
};

}  // namespace portiva
