#pragma once

#include "models/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace portiva {

// One access record of the reports: who, which day, entry, exit and stay.
struct RegistroAcesso {
    QString nome, cargo, categoria, categoriaRotulo, dia;
    std::optional<QString> entrada, saida, duracao;  // strict: a text or null

    static RegistroAcesso fromJson(const Json& j);
    bool operator==(const RegistroAcesso&) const = default;
};

// One page of GET "/relatorios": the period the server applied, the counts,
// the paging and the records.
struct RelatorioData {
    QString de, ate;  // "filtros" echo (yyyy-mm-dd)
    qint64 total = 0, pagina = 0, paginas = 0, porPagina = 0;
    qint64 hoje = 0;
    QString duracao, pico;  // "cards"; "—" when absent
    std::vector<RegistroAcesso> registros;

    static RelatorioData fromJson(const Json& j);
    bool operator==(const RelatorioData&) const = default;
};

}  // namespace portiva
