#pragma once

#include "models/json.h"

#include <QString>

#include <vector>

namespace portiva {

// A spreadsheet line the server skipped, and why.
struct ErroImportacao {
    qint64 linha = 0;
    QString motivo;

    static ErroImportacao fromJson(const Json& j);
    bool operator==(const ErroImportacao&) const = default;
};

// The answer of POST "/pessoas/importar".
struct ResultadoImportacao {
    qint64 pessoas = 0, cartoes = 0, ignoradas = 0;
    std::vector<ErroImportacao> erros;

    static ResultadoImportacao fromJson(const Json& j);
    bool operator==(const ResultadoImportacao&) const = default;
};

}  // namespace portiva
