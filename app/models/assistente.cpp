#include "models/assistente.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

PrecisaoIA PrecisaoIA::fromJson(const Json& j) {
    return {d(j, "precisao").value_or(0), i(j, "dias")};
}

AssistenteInfo AssistenteInfo::fromJson(const Json& j) {
    AssistenteInfo a;
    a.boasVindas = s(j, "boasVindas");
    const Json& p = membro(j, "precisao");
    if (!p.is_null()) {
        if (!p.is_object()) throw DecodingError("campo \"precisao\" deveria ser objeto");
        a.precisao = PrecisaoIA::fromJson(p);
    }
    a.eventos = decodificarLista<Alerta>(j, "eventos");
    a.perguntasRapidas = strings(j, "perguntasRapidas");
    return a;
}

RespostaAssistente RespostaAssistente::fromJson(const Json& j) {
    return {textoOpcional(j, "resposta"), textoOpcional(j, "hora")};
}

}  // namespace portiva
