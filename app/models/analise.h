#pragma once

#include "models/card_resumo.h"
#include "models/json.h"

#include <QString>

#include <vector>

namespace portiva {

// One value per day of the month.
struct SerieDia {
    std::vector<QString> labels;
    std::vector<double> valores;

    static SerieDia fromJson(const Json& j);
    bool operator==(const SerieDia&) const = default;
};

// A month the server can answer for: the identifier sent back as "mes" and its text.
struct MesOpcao {
    QString valor, rotulo;

    static MesOpcao fromJson(const Json& j);
    bool operator==(const MesOpcao&) const = default;
};

// One ready-made observation about the month.
struct Insight {
    QString label, valor, icone;  // icone "pulse" selects the heart-monitor icon

    static Insight fromJson(const Json& j);
    bool operator==(const Insight&) const = default;
};

// Answer of GET "/analise-mensal": one month's figures.
struct AnaliseData {
    QString mes, mesRotulo;
    std::vector<MesOpcao> meses;
    std::vector<CardResumo> cardsResumo;
    SerieDia graficoPessoasDia, graficoProducao, graficoDesperdicio;
    std::vector<Insight> insights;

    static AnaliseData fromJson(const Json& j);
    bool operator==(const AnaliseData&) const = default;
};

}  // namespace portiva
