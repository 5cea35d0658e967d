/*
 * Decodes the summary cards and the value/label options that several screens share, keeping a
 * missing number or flag apart from zero or false.
 */
#include "models/card_resumo.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

namespace {
// A flag taken directly: a JSON boolean or null; anything else fails the decoding.
std::optional<bool> booleanoOpcional(const Json& obj, const char* key) {
    const Json& v = membro(obj, key);
    if (v.is_null()) return std::nullopt;
    // No conversion from other types: the number 1 or the text "true" throws, and the message
    // names the type found.
    if (!v.is_boolean())
        throw DecodingError(std::string("campo \"") + key + "\" deveria ser booleano, veio " + v.type_name());
    return v.get<bool>();
}
}  // namespace

CardResumo CardResumo::fromJson(const Json& j) {
    CardResumo c;
    c.chave = s(j, "chave");
    c.label = s(j, "label");
    c.valor = d(j, "valor");
    c.sufixo = s(j, "sufixo");
    c.variacao = d(j, "variacao");
    c.positiva = booleanoOpcional(j, "positiva");
    c.periodo = textoOpcional(j, "periodo");
    c.extra = textoOpcional(j, "extra");
    return c;
}

OpcaoValor OpcaoValor::fromJson(const Json& j) {
    return {s(j, "valor"), s(j, "rotulo")};
}

}  // namespace portiva
