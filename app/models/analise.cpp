/*
 * Decodes one month's analysis answer: the top record reads its own texts, then hands each nested
 * list or chart object to the element type's own reader.
 */
#include "models/analise.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

SerieDia SerieDia::fromJson(const Json& j) {
    return {strings(j, "labels"), doubles(j, "valores")};
}

MesOpcao MesOpcao::fromJson(const Json& j) {
    // Braces fill the fields in declaration order; both are texts, so swapping them in the struct
    // would still compile and exchange identifier and label.
    return {s(j, "valor"), s(j, "rotulo")};
}

Insight Insight::fromJson(const Json& j) {
    return {s(j, "label"), s(j, "valor"), s(j, "icone")};
}

AnaliseData AnaliseData::fromJson(const Json& j) {
    AnaliseData a;
    a.mes = s(j, "mes");
    a.mesRotulo = s(j, "mesRotulo");
    a.meses = decodificarLista<MesOpcao>(j, "meses");
    a.cardsResumo = decodificarLista<CardResumo>(j, "cardsResumo");
    a.graficoPessoasDia = SerieDia::fromJson(objetoOpcional(j, "graficoPessoasDia"));
    a.graficoProducao = SerieDia::fromJson(objetoOpcional(j, "graficoProducao"));
    a.graficoDesperdicio = SerieDia::fromJson(objetoOpcional(j, "graficoDesperdicio"));
    a.insights = decodificarLista<Insight>(j, "insights");
    return a;
}

}  // namespace portiva
