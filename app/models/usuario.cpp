/*
 * Converts the user and their company between server JSON and structs, in both directions. The two
 * toJson methods write the same keys that fromJson reads, so a key changed on one side must change
 * on the other. Optional texts are written as null when absent and read back as absent.
 */
#include "models/usuario.h"
#include "models/texto.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

Empresa Empresa::fromJson(const Json& j) {
    Empresa e;
    e.id = i(j, "id");
    e.nome = s(j, "nome");
    // Strict from here on: a number instead of text throws, whereas the name above would accept it
    // as text.
    e.cnpj = textoOpcional(j, "cnpj");
    e.cidade = textoOpcional(j, "cidade");
    e.estado = textoOpcional(j, "estado");
    e.horarioFuncionamento = textoOpcional(j, "horario_funcionamento");
    return e;
}

Json Empresa::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["nome"] = toStd(nome);
    j["cnpj"] = opcionalParaJson(cnpj);
    j["cidade"] = opcionalParaJson(cidade);
    j["estado"] = opcionalParaJson(estado);
    j["horario_funcionamento"] = opcionalParaJson(horarioFuncionamento);
    return j;
}

Usuario Usuario::fromJson(const Json& j) {
    // Without this check a list or a number would decode quietly as a user with id 0 and empty
    // texts, since membro answers null for anything but an object.
    if (!j.is_object()) throw DecodingError("usuário deveria ser um objeto");
    Usuario u;
    u.id = i(j, "id");
    // Shown in the menu and the header: bounded so no answer can make them slow to lay out.
    u.nome = cortado(s(j, "nome"), 200);
    u.email = cortado(s(j, "email"), 320);
    u.perfil = s(j, "perfil");
    u.cargo = textoOpcional(j, "cargo");
    u.telefone = textoOpcional(j, "telefone");
    u.matricula = textoOpcional(j, "matricula");
    u.foto = textoOpcional(j, "foto");
    // A missing company gives one with id 0 and an empty name; toJson then writes it as an object,
    // not null.
    u.empresa = Empresa::fromJson(objetoOpcional(j, "empresa"));
    return u;
}

Json Usuario::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["nome"] = toStd(nome);
    j["email"] = toStd(email);
    j["perfil"] = toStd(perfil);
    j["cargo"] = opcionalParaJson(cargo);
    j["telefone"] = opcionalParaJson(telefone);
    j["matricula"] = opcionalParaJson(matricula);
    j["foto"] = opcionalParaJson(foto);
    j["empresa"] = empresa.toJson();
    return j;
}

QString Usuario::perfilRotulo() const {
    if (perfil.isEmpty()) return perfil;
    // Only the first character changes: "admin" gives "Admin".
    return perfil.left(1).toUpper() + perfil.mid(1);
}

}  // namespace portiva
