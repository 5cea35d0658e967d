#pragma once

#include "models/alerta.h"
#include "models/card_resumo.h"
#include "models/json.h"

#include <QString>

#include <vector>

namespace portiva {

// Kilograms forecast and actually produced per label (day or hour). The three
// lists may differ in length.
struct SerieDemanda {
    std::vector<QString> labels;
    std::vector<double> previsto, realizado;

    static SerieDemanda fromJson(const Json& j);
    bool operator==(const SerieDemanda&) const = default;
};

// One slice of the meal distribution: a percentage and a hexadecimal colour
// as the server wrote it ("#FFC107").
struct FatiaRefeicao {
    QString label;
    double valor = 0;
    QString cor;

    static inline const QString kCorPadrao = QStringLiteral("#6B7280");

    // One slice per index below the shorter of "labels" and "valores"; a
    // missing colour falls back to kCorPadrao.
    static std::vector<FatiaRefeicao> listaDe(const Json& distribuicao);

    // The colour text as ARGB: "#" optional, six digits are made opaque,
    // other lengths are read as they are (low 32 bits); unparseable gives `seInvalida`.
    static quint32 resolverCor(const QString& cor, quint32 seInvalida);

    bool operator==(const FatiaRefeicao&) const = default;
};

// One row of the next-hours forecast.
struct HoraPrevista {
    QString hora;
    QString status = QStringLiteral("normal");  // "alto", "baixo" or anything else
    qint64 pessoas = 0;

    static HoraPrevista fromJson(const Json& j);
    bool operator==(const HoraPrevista&) const = default;
};

// Answer of GET "/painel": the day's overview, computed by the server.
struct PainelData {
    std::vector<CardResumo> cardsResumo;
    SerieDemanda graficoDemanda;
    std::vector<FatiaRefeicao> fatias;
    std::vector<HoraPrevista> previsaoProximasHoras;
    std::vector<Alerta> alertas;
    QString mesReferencia;

    static PainelData fromJson(const Json& j);
    bool operator==(const PainelData&) const = default;
};

}  // namespace portiva
