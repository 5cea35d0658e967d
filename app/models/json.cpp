/*
 * Reads server JSON in two stages: the raw text is checked for depth and parsed without
 * exceptions, then small readers turn members into numbers, texts, booleans and lists. Lookups go
 * through membro, which answers null for a missing key, so each reader handles absence in one
 * place. Scalar readers fall back to a default on a wrong type, while the list readers and the two
 * "Opcional" field readers throw DecodingError. Several functions return references into the
 * document, so it must outlive what they return.
 */
#include "models/json.h"
#include "models/texto.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace portiva {

namespace {

// Whether `texto` opens more than `maximo` arrays and objects one inside the
// other. Exact for valid JSON (strings and their escapes are skipped as the
// parser skips them); anything else fails to parse anyway.
bool fundoDemais(std::string_view texto, int maximo) {
    int nivel = 0;
    bool emTexto = false, escape = false;
    for (const char c : texto) {
        if (emTexto) {
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                emTexto = false;
        } else if (c == '"') {
            emTexto = true;
        } else if (c == '[' || c == '{') {
            // With `maximo` 2, "[[[" stops at the third bracket, while "[[],[]]" passes because
            // each closing bracket gives its level back.
            if (++nivel > maximo) return true;
        } else if (c == ']' || c == '}') {
            --nivel;
        }
    }
    return false;
}

}  // namespace

Json lerJson(std::string_view texto, int profundidadeMaxima) {
    if (fundoDemais(texto, profundidadeMaxima)) return Json(Json::value_t::discarded);
    // The final false turns parse exceptions off, so malformed text gives the same discarded value
    // as excessive depth and callers have one case to test.
    return Json::parse(texto.begin(), texto.end(), nullptr, false);
}

namespace leitores {

const Json& membro(const Json& obj, const char* key) {
    // Static because the function returns a reference. Looking a key up in this null gives null
    // again, so nested lookups need no check in between.
    static const Json nulo;
    if (!obj.is_object()) return nulo;
    auto it = obj.find(key);
    return it == obj.end() ? nulo : *it;
}

namespace {

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::optional<double> parseDecimal(const std::string& texto) {
    size_t ini = 0, fim = texto.size();
    while (ini < fim && espaco(texto[ini])) ++ini;
    while (fim > ini && espaco(texto[fim - 1])) --fim;
    // Blank text is no number rather than 0; lerI and lerDoubles turn that into 0 themselves.
    if (ini == fim) return std::nullopt;
    bool negativo = false;
    if (texto[ini] == '+' || texto[ini] == '-') {
        negativo = texto[ini] == '-';
        ++ini;
        // The sign is consumed here because from_chars takes no leading '+'. A second sign must be
        // refused by hand, or from_chars would accept the inner minus of "--5".
        if (ini == fim || texto[ini] == '+' || texto[ini] == '-') return std::nullopt;
    }
    double valor = 0;
    auto [ptr, ec] = std::from_chars(texto.data() + ini, texto.data() + fim, valor, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched on overflow/underflow; strtod gives inf or 0.
        valor = std::strtod(std::string(texto.data() + ini, texto.data() + fim).c_str(), nullptr);
    } else if (ec != std::errc() || ptr != texto.data() + fim) {
        // The whole trimmed text must be used up: "12kg" gives nothing, not 12.
        return std::nullopt;
    }
    return negativo ? -valor : valor;
}

}  // namespace

std::optional<double> lerD(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return parseDecimal(v.get_ref<const std::string&>());
    return std::nullopt;  // the text of null, a boolean, a list or an object is no number
}

qint64 lerI(const Json& v) {
    // Integers skip the double path, which would round values beyond 2^53.
    if (v.is_number_integer()) return v.get<qint64>();
    auto d = lerD(v);
    // Infinity and NaN give 0, so the text "1e400" ends as 0, while the finite "1e30" saturates at
    // the maximum below.
    if (!d || !std::isfinite(*d)) return 0;
    const double r = std::round(*d);  // halves away from zero
    // The constant is 2^63, one more than the largest qint64, which a double cannot hold exactly.
    // Clamping comes before the cast because casting an out-of-range double is undefined
    // behaviour.
    if (r >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

namespace {
// At most kTextoMaximo characters, converting no more than it takes.
QString limitado(const std::string& bytes) {
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so a text this short needs no
    // cut.
    if (bytes.size() <= size_t(kTextoMaximo)) return toQ(bytes);
    // A UTF-16 unit takes at most three UTF-8 bytes, so an 80,000-byte prefix still yields over
    // 20,000 units. The cut therefore happens, and it drops any sequence split at the end of the
    // prefix.
    const qsizetype n = qsizetype(std::min(bytes.size(), size_t(kTextoMaximo) * 4));
    return cortado(QString::fromUtf8(bytes.data(), n), kTextoMaximo);
}
}  // namespace

void limitarItens(const Json& lista, std::size_t maximo) {
    // A value that is no list passes here; the list reader called next reports its type.
    if (lista.is_array() && lista.size() > maximo)
        throw DecodingError("lista com " + std::to_string(lista.size()) + " itens, o máximo é " +
                            std::to_string(maximo));
}

QString lerS(const Json& v, const QString& padrao) {
    if (v.is_null()) return padrao;
    if (v.is_string()) return limitado(v.get_ref<const std::string&>());
    // Other types become their JSON text: 5 reads as "5" and true as "true".
    return limitado(v.dump());  // depth bounded by lerJson
}

bool lerB(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // Only 1 counts as true among numbers and only "1" among texts, so 2 and "true" are both
    // false.
    if (v.is_number()) return v.get<double>() == 1.0;
    if (v.is_string()) return v.get_ref<const std::string&>() == "1";
    return false;
}

std::vector<std::reference_wrapper<const Json>> lerList(const Json& v) {
    std::vector<std::reference_wrapper<const Json>> out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw DecodingError("esperava uma lista, veio " + std::string(v.type_name()));
    for (const auto& e : v)
        if (e.is_object()) out.push_back(std::cref(e));
    return out;
}

std::vector<double> lerDoubles(const Json& v) {
    std::vector<double> out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw DecodingError("esperava uma lista de números, veio " + std::string(v.type_name()));
    out.reserve(v.size());
    // An unreadable element becomes 0 instead of being dropped, which keeps later values at the
    // index of their label.
    for (const auto& e : v) out.push_back(lerD(e).value_or(0.0));
    return out;
}

std::vector<QString> lerStrings(const Json& v) {
    std::vector<QString> out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw DecodingError("esperava uma lista de textos, veio " + std::string(v.type_name()));
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(lerS(e));
    return out;
}

std::optional<QString> textoOpcional(const Json& obj, const char* key) {
    const Json& v = membro(obj, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string())
        throw DecodingError(std::string("campo \"") + key + "\" deveria ser texto, veio " + v.type_name());
    return limitado(v.get_ref<const std::string&>());
}

const Json& objetoOpcional(const Json& obj, const char* key) {
    // Shared and static, so the reference stays valid when the field is absent; otherwise the
    // result points into `obj`.
    static const Json vazio = Json::object();
    const Json& v = membro(obj, key);
    if (v.is_null()) return vazio;
    if (!v.is_object())
        throw DecodingError(std::string("campo \"") + key + "\" deveria ser objeto, veio " + v.type_name());
    return v;
}

}  // namespace leitores

Json opcionalParaJson(const std::optional<QString>& v) {
    return v ? Json(toStd(*v)) : Json(nullptr);
}

}  // namespace portiva
