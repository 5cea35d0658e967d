#include "models/pessoas.h"

#include "models/busca_texto.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

PessoaPresente PessoaPresente::fromJson(const Json& j) {
    PessoaPresente p{s(j, "nome"), s(j, "funcao"), s(j, "entrada"), {}};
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
    g.pessoas = decodificarLista<PessoaPresente>(j, "pessoas");
    return g;
}

PessoasData PessoasData::fromJson(const Json& j) {
    PessoasData d;
    d.cardsResumo = decodificarLista<CardResumo>(j, "cardsResumo");
    d.grupos = decodificarLista<GrupoPessoas>(j, "grupos");
    d.dataExtenso = s(j, "dataExtenso");
    return d;
}

}  // namespace portiva
