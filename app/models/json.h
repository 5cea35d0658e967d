#pragma once

#include <QString>
// The declarations only: the files that read or build JSON include
// <nlohmann/json.hpp> themselves; the screens never need it.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace portiva {

// Keeps key order in what is sent and tells 5 from 5.0.
using Json = nlohmann::ordered_json;

// A record that cannot be decoded (a field of the wrong direct type).
class DecodingError : public std::runtime_error {
public:
    explicit DecodingError(const std::string& what) : std::runtime_error(what) {}
};

// Nesting deeper than any answer of the server has. Copying, printing or
// comparing a value recurses once per level, so a deeper document could
// overflow the stack; it is refused before it is built.
inline constexpr int kProfundidadeMaxima = 64;
// What an answer may make the screens hold: a text is cut past this many
// characters (a 10 MB name would take seconds to measure and lay out), a list
// past its decoder's count is an unexpected answer.
inline constexpr qsizetype kTextoMaximo = 20'000;
inline constexpr std::size_t kItensMaximos = 1'000;

// `texto` parsed, or a discarded value (is_discarded()) when it is no JSON or
// nests deeper than `profundidadeMaxima` arrays and objects.
Json lerJson(std::string_view texto, int profundidadeMaxima = kProfundidadeMaxima);

inline QString toQ(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string toStd(const QString& s) {
    return s.toStdString();
}

// Lenient field readers. Every record decoder names the reader each field uses;
// "absent" means a missing key or a JSON null.
namespace leitores {

// The member `key` of `obj`, or null when `obj` is no object or lacks it.
const Json& membro(const Json& obj, const char* key);

std::optional<double> lerD(const Json& v);
qint64 lerI(const Json& v);
QString lerS(const Json& v, const QString& padrao = QString());
bool lerB(const Json& v);
// The object elements of a list, as references into `v` (which must outlive them).
std::vector<std::reference_wrapper<const Json>> lerList(const Json& v);  // throws DecodingError
std::vector<double> lerDoubles(const Json& v);                           // throws DecodingError
std::vector<QString> lerStrings(const Json& v);                          // throws DecodingError

// A field taken directly: a text or null; any other type is a decoding error.
std::optional<QString> textoOpcional(const Json& obj, const char* key);
// A field taken directly that must be an object or null; null/missing gives an empty object.
const Json& objetoOpcional(const Json& obj, const char* key);

// Shortcuts on a member.
inline std::optional<double> d(const Json& o, const char* k) {
    return lerD(membro(o, k));
}
inline qint64 i(const Json& o, const char* k) {
    return lerI(membro(o, k));
}
inline QString s(const Json& o, const char* k, const QString& padrao = QString()) {
    return lerS(membro(o, k), padrao);
}
inline bool b(const Json& o, const char* k) {
    return lerB(membro(o, k));
}
// A decoding error inside `f` names the field `k` (nested fields read "a: b: ...").
template <typename F>
auto noCampo(const char* k, F&& f) {
    try {
        return f();
    } catch (const DecodingError& e) {
        throw DecodingError(std::string("campo \"") + k + "\": " + e.what());
    }
}
inline std::vector<std::reference_wrapper<const Json>> list(const Json& o, const char* k) {
    return noCampo(k, [&] { return lerList(membro(o, k)); });
}
// A list of more than `maximo` elements is a decoding error.
void limitarItens(const Json& lista, std::size_t maximo);  // throws DecodingError
inline std::vector<double> doubles(const Json& o, const char* k, std::size_t maximo = kItensMaximos) {
    return noCampo(k, [&] {
        limitarItens(membro(o, k), maximo);
        return lerDoubles(membro(o, k));
    });
}
inline std::vector<QString> strings(const Json& o, const char* k, std::size_t maximo = kItensMaximos) {
    return noCampo(k, [&] {
        limitarItens(membro(o, k), maximo);
        return lerStrings(membro(o, k));
    });
}

// The list member `k`, each element read by T::fromJson; at most `maximo` elements.
template <typename T>
std::vector<T> decodificarLista(const Json& o, const char* k, std::size_t maximo = kItensMaximos) {
    noCampo(k, [&] { limitarItens(membro(o, k), maximo); });
    std::vector<T> out;
    for (const Json& e : list(o, k)) out.push_back(noCampo(k, [&] { return T::fromJson(e); }));
    return out;
}

}  // namespace leitores

// Writes an optional text as a JSON text or null.
Json opcionalParaJson(const std::optional<QString>& v);

}  // namespace portiva
