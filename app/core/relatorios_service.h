#pragma once

#include "core/api_client.h"
#include "models/relatorio.h"

#include <QCoroTask>

namespace portiva {

// The reports' requests. Built per use on the controller's current client.
class RelatoriosService {
public:
    explicit RelatoriosService(ApiClient api) : api_(std::move(api)) {}

    // GET "/relatorios" with the filters and the page.
    QCoro::Task<RelatorioData> carregar(Query consulta) const;
    // GET "/relatorios/exportar": the CSV text of every record that matches.
    QCoro::Task<QString> exportar(Query consulta) const;

private:
    ApiClient api_;
};

}  // namespace portiva
