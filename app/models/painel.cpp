/*
 * Decodes the day's overview, from chart series and slices to forecast rows and alerts, and
 * converts slice colours to ARGB. PainelData::fromJson drives the rest: lists go through
 * decodificarLista, and the two chart objects through objetoOpcional, so an absent chart becomes
 * empty lists instead of an error. Colours stay as text while decoding; resolverCor parses them
 * separately, with a fallback chosen by its caller.
 */
#include "models/painel.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace portiva {

using namespace leitores;

SerieDemanda SerieDemanda::fromJson(const Json& j) {
    return {strings(j, "labels"), doubles(j, "previsto"), doubles(j, "realizado")};
}

std::vector<FatiaRefeicao> FatiaRefeicao::listaDe(const Json& distribuicao) {
    const auto labels = strings(distribuicao, "labels");
    const auto valores = doubles(distribuicao, "valores");
    const auto cores = strings(distribuicao, "cores");
    // With 3 labels, 2 values and 1 colour, two slices come out and the second takes kCorPadrao.
    // Only a colour past the end of the list is replaced; an empty one is kept.
    const size_t n = std::min(labels.size(), valores.size());
    std::vector<FatiaRefeicao> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back({labels[i], valores[i], i < cores.size() ? cores[i] : kCorPadrao});
    return out;
}

quint32 FatiaRefeicao::resolverCor(const QString& cor, quint32 seInvalida) {
    QString t = cor;
    const qsizetype cerquilha = t.indexOf(QLatin1Char('#'));
    if (cerquilha >= 0) t.remove(cerquilha, 1);
    // "#FFC107" becomes "FFFFC107", hence 0xFFFFC107. Eight digits already carry their alpha, and
    // "#FFF" is read as 0x00000FFF.
    if (t.size() == 6) t.prepend(QStringLiteral("FF"));

    // A whole hexadecimal integer with an optional sign, within 64 bits.
    qsizetype pos = 0;
    bool negativo = false;
    if (pos < t.size() && (t[pos] == QLatin1Char('+') || t[pos] == QLatin1Char('-'))) {
        negativo = t[pos] == QLatin1Char('-');
        ++pos;
    }
    if (pos >= t.size()) return seInvalida;
    quint64 valor = 0;
    int digitos = 0;
    for (; pos < t.size(); ++pos) {
        const char16_t c = t[pos].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return seInvalida;
        // Leading zeros do not count, so the limit of 16 significant digits is exactly what 64
        // bits hold and the shift below never loses a bit.
        if (valor != 0 || d != 0) ++digitos;
        if (digitos > 16) return seInvalida;
        valor = (valor << 4) | static_cast<quint64>(d);
    }
    // Unsigned subtraction wraps by definition: "-1" gives all ones, whose low half is 0xFFFFFFFF.
    if (negativo) valor = 0 - valor;
    return static_cast<quint32>(valor & 0xFFFFFFFFu);
}

HoraPrevista HoraPrevista::fromJson(const Json& j) {
    HoraPrevista h;
    h.hora = s(j, "hora");
    // The default replaces only a missing or null status; an empty text stays empty.
    h.status = s(j, "status", QStringLiteral("normal"));
    h.pessoas = i(j, "pessoas");
    return h;
}

PainelData PainelData::fromJson(const Json& j) {
    PainelData p;
    p.cardsResumo = decodificarLista<CardResumo>(j, "cardsResumo");
    p.graficoDemanda = SerieDemanda::fromJson(objetoOpcional(j, "graficoDemanda"));
    p.fatias = FatiaRefeicao::listaDe(objetoOpcional(j, "graficoDistribuicao"));
    p.previsaoProximasHoras = decodificarLista<HoraPrevista>(j, "previsaoProximasHoras");
    p.alertas = decodificarLista<Alerta>(j, "alertas");
    p.mesReferencia = s(j, "mesReferencia");
    return p;
}

}  // namespace portiva
