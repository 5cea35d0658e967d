#include "models/relatorio.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

RegistroAcesso RegistroAcesso::fromJson(const Json& j) {
    RegistroAcesso r;
    (void)i(j, "id");  // read, not kept
    r.nome = s(j, "nome");
    r.cargo = s(j, "cargo");
    r.categoria = s(j, "categoria");
    r.categoriaRotulo = s(j, "categoriaRotulo");
    r.dia = s(j, "dia");
    r.entrada = textoOpcional(j, "entrada");
    r.saida = textoOpcional(j, "saida");
    r.duracao = textoOpcional(j, "duracao");
    return r;
}

RelatorioData RelatorioData::fromJson(const Json& j) {
    RelatorioData d;
    const Json& filtros = objetoOpcional(j, "filtros");
    const Json& cards = objetoOpcional(j, "cards");
    d.de = s(filtros, "de");
    d.ate = s(filtros, "ate");
    d.total = i(j, "total");
    d.pagina = i(j, "pagina");
    d.paginas = i(j, "paginas");
    d.porPagina = i(j, "porPagina");
    d.hoje = i(cards, "hoje");
    d.duracao = s(cards, "duracao", QStringLiteral("—"));
    d.pico = s(cards, "pico", QStringLiteral("—"));
    d.registros = decodificarLista<RegistroAcesso>(j, "registros");
    return d;
}

}  // namespace portiva
