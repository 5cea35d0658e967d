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
    // The page shows each of them as a widget: more than these is no answer of this server.
    a.eventos = decodificarLista<Alerta>(j, "eventos", 200);
    a.perguntasRapidas = strings(j, "perguntasRapidas", 50);
    return a;
}

RespostaAssistente RespostaAssistente::fromJson(const Json& j) {
    return {textoOpcional(j, "resposta"), textoOpcional(j, "hora")};
}

}  // namespace portiva
