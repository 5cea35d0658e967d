/*
 * Turns the server's answer to a spreadsheet import into plain structs: counts are read leniently,
 * but an "erros" that is no list throws DecodingError.
 */
#include "models/importacao.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

ErroImportacao ErroImportacao::fromJson(const Json& j) {
    return {i(j, "linha"), s(j, "motivo")};
}

ResultadoImportacao ResultadoImportacao::fromJson(const Json& j) {
    ResultadoImportacao r;
    r.pessoas = i(j, "pessoas");
    r.cartoes = i(j, "cartoes");
    r.ignoradas = i(j, "ignoradas");
    r.erros = decodificarLista<ErroImportacao>(j, "erros");
    return r;
}

}  // namespace portiva
