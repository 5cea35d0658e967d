#include "models/analise.h"

namespace portiva {

using namespace leitores;

namespace {

template <typename T>
std::vector<T> decodificar(const Json& j, const char* chave) {
    std::vector<T> out;
    for (const auto& e : list(j, chave)) out.push_back(T::fromJson(e));
    return out;
}

}  // namespace

SerieDia SerieDia::fromJson(const Json& j) { return {strings(j, "labels"), doubles(j, "valores")}; }

MesOpcao MesOpcao::fromJson(const Json& j) { return {s(j, "valor"), s(j, "rotulo")}; }

Insight Insight::fromJson(const Json& j) { return {s(j, "label"), s(j, "valor"), s(j, "icone")}; }

AnaliseData AnaliseData::fromJson(const Json& j) {
    AnaliseData a;
    a.mes = s(j, "mes");
    a.mesRotulo = s(j, "mesRotulo");
    a.meses = decodificar<MesOpcao>(j, "meses");
    a.cardsResumo = decodificar<CardResumo>(j, "cardsResumo");
    a.graficoPessoasDia = SerieDia::fromJson(objetoOpcional(j, "graficoPessoasDia"));
    a.graficoProducao = SerieDia::fromJson(objetoOpcional(j, "graficoProducao"));
    a.graficoDesperdicio = SerieDia::fromJson(objetoOpcional(j, "graficoDesperdicio"));
    a.insights = decodificar<Insight>(j, "insights");
    return a;
}

}  // namespace portiva
