#include "models/alerta.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

Alerta Alerta::fromJson(const Json& j) {
    Alerta a;
    a.tipo = s(j, "tipo", QStringLiteral("info"));
    a.titulo = s(j, "titulo");
    a.descricao = s(j, "descricao");
    a.data = textoOpcional(j, "data");
    a.link = textoOpcional(j, "link");
    textoOpcional(j, "rotulo");  // must be a text or null; its value is not used
    return a;
}

}  // namespace portiva
