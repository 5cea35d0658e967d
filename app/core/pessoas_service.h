#pragma once

#include "core/api_client.h"
#include "models/pessoas.h"

#include <QCoroTask>

namespace portiva {

// GET "/pessoas": who is on site now.
class PessoasService {
public:
    explicit PessoasService(ApiClient api) : api_(std::move(api)) {}
    QCoro::Task<PessoasData> carregar() const;

private:
    ApiClient api_;
};

}  // namespace portiva
