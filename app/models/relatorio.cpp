/*
 * Decodes one page of access records together with its period, totals and paging. Counts and plain
 * texts fall back to defaults, but a list, object or strict text of the wrong type throws, and no
 * partial page is returned.
 */
#include "models/relatorio.h"
#include "models/texto.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

RegistroAcesso RegistroAcesso::fromJson(const Json& j) {
    RegistroAcesso r;
    (void)i(j, "id");  // read, not kept
    // Bounded for the tile: a long label must not push the name out.
    r.nome = cortado(s(j, "nome"), 200);
    r.cargo = cortado(s(j, "cargo"), 150);
    r.categoria = s(j, "categoria");
    r.categoriaRotulo = cortado(s(j, "categoriaRotulo"), 40);
    r.dia = s(j, "dia");
    // Absent stays distinct from empty text for these three, and a number here rejects the page.
    r.entrada = textoOpcional(j, "entrada");
    r.saida = textoOpcional(j, "saida");
    r.duracao = textoOpcional(j, "duracao");
    return r;
}

RelatorioData RelatorioData::fromJson(const Json& j) {
    RelatorioData d;
    // Both references point into `j` or to a shared empty object, so the reads below need no null
    // checks.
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
    // Uses the default limit of 1,000 records; one more is an error, not a truncated page.
    d.registros = decodificarLista<RegistroAcesso>(j, "registros");
    return d;
}

}  // namespace portiva
