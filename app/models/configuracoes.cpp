/*
 * Decodes the answers behind preferences, web sessions, devices and simulated readings. Each
 * fromJson builds its record from one JSON object, and the larger records hand their list elements
 * to the smaller ones. Defaults are applied while decoding, so the two preference lists leave here
 * filled and callers need no fallback for them.
 */
#include "models/configuracoes.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace portiva {

using namespace leitores;

namespace {

// `_i` with a default: an absent or unreadable value gives `padrao`.
qint64 inteiroOu(const Json& v, qint64 padrao) {
    // A JSON integer skips the detour through double, which is exact only up to 2^53.
    if (v.is_number_integer()) return lerI(v);
    // The double only tests whether the value reads as a finite number; the result itself still
    // comes from lerI.
    const auto d = lerD(v);
    return d && std::isfinite(*d) ? lerI(v) : padrao;
}

// A direct array of integers: absent or null is empty, another type fails;
// only the positive values remain.
std::vector<qint64> inteirosPositivos(const Json& obj, const char* key) {
    std::vector<qint64> out;
    const Json& v = membro(obj, key);
    if (v.is_null()) return out;
    if (!v.is_array())
        throw DecodingError(std::string("campo \"") + key + "\" deveria ser lista, veio " + v.type_name());
    // Order and duplicates are kept: [10, 0, 20, 10] gives 10, 20, 10.
    for (const Json& e : v)
        if (const qint64 n = lerI(e); n > 0) out.push_back(n);
    return out;
}

}  // namespace

PreferenciaNotificacao PreferenciaNotificacao::fromJson(const Json& j) {
    return {s(j, "chave"), s(j, "label"), s(j, "descricao"), b(j, "disponivel"), b(j, "ativo")};
}

std::vector<OpcaoValor> PreferenciasData::periodosPadrao() {
    return {{QStringLiteral("mes"), QStringLiteral("Este mês")},
            {QStringLiteral("7"), QStringLiteral("Últimos 7 dias")},
            {QStringLiteral("30"), QStringLiteral("Últimos 30 dias")},
            {QStringLiteral("90"), QStringLiteral("Últimos 90 dias")}};
}

PreferenciasData PreferenciasData::fromJson(const Json& j) {
    const Json& sistema = objetoOpcional(j, "sistema");
    const Json& opcoes = objetoOpcional(j, "opcoes");
    PreferenciasData p;
    // The inner reader knows only its own key, so noCampo adds the parent "opcoes" to a decoding
    // error.
    p.periodos = noCampo("opcoes", [&] { return decodificarLista<OpcaoValor>(opcoes, "periodos"); });
    p.opcoesItensPagina = noCampo("opcoes", [&] { return inteirosPositivos(opcoes, "itensPagina"); });
    p.notificacoes = decodificarLista<PreferenciaNotificacao>(j, "notificacoes");
    p.periodoPadrao = s(sistema, "periodo_padrao", QStringLiteral("mes"));
    p.itensPorPagina = inteiroOu(membro(sistema, "itens_pagina"), 20);
    p.fuso = s(opcoes, "fuso", QStringLiteral("Horário de Brasília (GMT-3)"));
    if (p.periodos.empty()) p.periodos = periodosPadrao();
    // Tested after the filtering, so a list such as [0, -1], left with nothing, also ends as 10,
    // 20, 50.
    if (p.opcoesItensPagina.empty()) p.opcoesItensPagina = {10, 20, 50};
    return p;
}

SessaoWeb SessaoWeb::fromJson(const Json& j) {
    SessaoWeb w;
    w.id = i(j, "id");
    w.dispositivo = s(j, "dispositivo");
    w.celular = b(j, "celular");
    w.ip = s(j, "ip", QStringLiteral("—"));
    w.ultimoAcesso = s(j, "ultimo_acesso");
    return w;
}

DispositivoIot DispositivoIot::fromJson(const Json& j) {
    // This local hides the leitores reader d inside the function; an optional number read here
    // would need the qualified name.
    DispositivoIot d;
    d.id = i(j, "id");
    d.nome = s(j, "nome");
    d.tipo = s(j, "tipo", QStringLiteral("rfid"));
    d.tipoRotulo = s(j, "tipo_rotulo", s(j, "tipo"));  // the label never takes the "rfid" default
    // A text of spaces alone counts as no location, so callers need to test only the optional.
    const QString local = s(j, "localizacao").trimmed();
    if (!local.isEmpty()) d.localizacao = local;
    d.token = s(j, "token");
    d.online = s(j, "status") == QLatin1String("online");
    d.ultimoSinal = s(j, "ultimo_sinal");
    return d;
}

DesperdicioRefeicao DesperdicioRefeicao::fromJson(const Json& j) {
    return {s(j, "tipo"), s(j, "rotulo"), d(j, "kg")};
}

// Returns copies in list order; changing them leaves dispositivos untouched.
std::vector<DispositivoIot> DispositivosData::balancas() const {
    std::vector<DispositivoIot> out;
    for (const auto& d : dispositivos)
        if (d.ehBalanca()) out.push_back(d);
    return out;
}

// The exact complement of balancas, so each device lands in one of the two lists; one sent without
// "tipo" becomes "rfid" and falls here.
std::vector<DispositivoIot> DispositivosData::catracas() const {
    std::vector<DispositivoIot> out;
    for (const auto& d : dispositivos)
        if (!d.ehBalanca()) out.push_back(d);
    return out;
}

DispositivosData DispositivosData::fromJson(const Json& j) {
    DispositivosData d;
    d.podeEditar = b(j, "podeEditar");
    d.dispositivos = decodificarLista<DispositivoIot>(j, "dispositivos");
    d.tipos = decodificarLista<OpcaoValor>(j, "tipos");
    d.refeicoes = decodificarLista<OpcaoValor>(j, "refeicoes");
    d.desperdicioHoje = decodificarLista<DesperdicioRefeicao>(j, "desperdicioHoje");
    d.data = s(j, "data");
    return d;
}

ResultadoLeitura ResultadoLeitura::fromJson(const Json& j) {
    const Json& resultado = objetoOpcional(j, "resultado");
    ResultadoLeitura r;
    r.autorizado = b(resultado, "autorizado");
    r.direcao = noCampo("resultado", [&] { return textoOpcional(resultado, "direcao"); });
    r.nome = noCampo("resultado", [&] { return textoOpcional(resultado, "nome"); });
    // The message inside "resultado" wins and the top-level one is its default, while uid is read
    // from the top level only.
    r.mensagem = s(resultado, "mensagem", s(j, "mensagem"));
    r.uid = s(j, "uid");
    return r;
}

}  // namespace portiva
