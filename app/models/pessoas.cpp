/*
 * Decodes the people on site, grouped by category, and prepares a folded search text for each
 * person. Decoding runs top down from PessoasData to groups to people, and an error in any nested
 * list carries the names of the fields leading to it.
 */
#include "models/pessoas.h"

#include "models/busca_texto.h"
#include "models/texto.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

namespace {
// The people present are one virtualised list: as many as a large site holds.
constexpr std::size_t kPessoasMaximas = 100'000;
}  // namespace

PessoaPresente PessoaPresente::fromJson(const Json& j) {
    PessoaPresente p{cortado(s(j, "nome"), 200), cortado(s(j, "funcao"), 150), s(j, "entrada"), {}};
    // Computed after the cut, so a search matches only the text kept; changing nome or funcao
    // later requires calling calcularTextoBusca again.
    p.textoBusca = calcularTextoBusca(p);
    return p;
}

QString PessoaPresente::calcularTextoBusca(const PessoaPresente& p) {
    return dobrarBusca(p.nome + u'\n' + p.funcao);
}

GrupoPessoas GrupoPessoas::fromJson(const Json& j) {
    GrupoPessoas g;
    g.chave = s(j, "chave");
    g.titulo = s(j, "titulo");
    g.presentes = i(j, "presentes");
    // The limit applies to each group separately, and exceeding it rejects the whole answer.
    g.pessoas = decodificarLista<PessoaPresente>(j, "pessoas", kPessoasMaximas);
    return g;
}

PessoasData PessoasData::fromJson(const Json& j) {
    PessoasData d;
    d.cardsResumo = decodificarLista<CardResumo>(j, "cardsResumo");
    d.grupos = decodificarLista<GrupoPessoas>(j, "grupos", kPessoasMaximas);
    d.dataExtenso = s(j, "dataExtenso");
    return d;
}

}  // namespace portiva
