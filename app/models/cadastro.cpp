#include "models/cadastro.h"

#include "models/busca_texto.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace portiva {

using namespace leitores;

// A registry answer holds thousands of people and is decoded on every load:
// the readers below are the leitores ones without their copies.

namespace {

const Json& nulo() {
    static const Json n;
    return n;
}

// _s without the intermediate std::string copy lerS makes.
QString texto(const Json& v, const QString& padrao = QString()) {
    if (v.is_string()) {
        const auto& t = v.get_ref<const std::string&>();
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    return lerS(v, padrao);
}
QString texto(const Json& o, const char* k, const QString& padrao = QString()) {
    return texto(membro(o, k), padrao);
}

// The registry is one virtualised list, sized for the largest companies
// (it is measured at 100,000 people); beyond twice that an answer is refused.
constexpr std::size_t kPessoasMaximas = 200'000;

// _list of the member `v` (named `k` in errors) read in place: `f` sees each
// object element in order. Errors read exactly as those of decodificarLista.
// More elements than `maximo` is an unexpected answer, refused before any is read.
template <typename F>
void cadaObjeto(const Json& v, const char* k, F&& f, std::size_t maximo = kItensMaximos) {
    if (v.is_null()) return;
    if (!v.is_array()) noCampo(k, [&] { return lerList(v); });  // throws
    noCampo(k, [&] { limitarItens(v, maximo); });
    for (const Json& e : v)
        if (e.is_object()) noCampo(k, [&] { f(e); });
}

template <typename T>
std::vector<T> lista(const Json& v, const char* k) {
    std::vector<T> out;
    if (v.is_array()) out.reserve(v.size());
    cadaObjeto(v, k, [&](const Json& e) { out.push_back(T::fromJson(e)); });
    return out;
}

// Texts that repeat from person to person (job, category, label): an equal
// text shares the QString made the first time.
class Repetidos {
public:
    QString ler(const Json& v, const QString& padrao = QString()) {
        if (!v.is_string()) return texto(v, padrao);
        const auto& bruto = v.get_ref<const std::string&>();
        for (const auto& [b, q] : vistos_)
            if (b == bruto) return q;
        QString q = texto(v);
        if (vistos_.size() < kMax) vistos_.emplace_back(bruto, q);
        return q;
    }

private:
    static constexpr size_t kMax = 32;
    std::vector<std::pair<std::string, QString>> vistos_;
};

// The members of a person, found in one pass over the object rather than a
// search per field; a missing one is null, as membro gives.
struct CamposPessoa {
    enum { Id, Nome, Cargo, Categoria, Rotulo, Matricula, Ativo, Presente, Cartoes, Total };
    std::array<const Json*, Total> v;

    explicit CamposPessoa(const Json& j) {
        v.fill(&nulo());
        if (!j.is_object()) return;
        static constexpr std::array<std::string_view, Total> nomes = {
            "id", "nome", "cargo", "categoria", "categoriaRotulo", "matricula", "ativo", "presente", "cartoes"};
        for (const auto& [chave, valor] : j.get_ref<const Json::object_t&>()) {
            const std::string_view c = chave;
            for (size_t n = 0; n < Total; ++n)
                if (c == nomes[n]) {
                    v[n] = &valor;
                    break;
                }
        }
    }
    const Json& operator[](int n) const { return *v[n]; }
};

PessoaCadastro lerPessoa(const Json& j, Repetidos& repetidos) {
    const CamposPessoa c(j);
    PessoaCadastro p;
    p.id = lerI(c[CamposPessoa::Id]);
    p.nome = texto(c[CamposPessoa::Nome]);
    p.cargo = repetidos.ler(c[CamposPessoa::Cargo]);
    const Json& categoria = c[CamposPessoa::Categoria];
    p.categoria = repetidos.ler(categoria, QStringLiteral("operador"));
    // Without a label the raw category shows, not the "operador" default.
    const Json& rotulo = c[CamposPessoa::Rotulo];
    p.categoriaRotulo = repetidos.ler(rotulo.is_null() ? categoria : rotulo);
    QString matricula = texto(c[CamposPessoa::Matricula]).trimmed();
    if (!matricula.isEmpty()) p.matricula = std::move(matricula);
    p.ativo = lerB(c[CamposPessoa::Ativo]);
    p.presente = lerB(c[CamposPessoa::Presente]);
    p.cartoes = lista<CartaoPessoa>(c[CamposPessoa::Cartoes], "cartoes");
    p.textoBusca = PessoaCadastro::calcularTextoBusca(p);
    return p;
}

}  // namespace

CartaoPessoa CartaoPessoa::fromJson(const Json& j) {
    CartaoPessoa c;
    c.id = i(j, "id");
    c.uid = texto(j, "uid");
    c.ativo = b(j, "ativo");
    return c;
}

PessoaCadastro PessoaCadastro::fromJson(const Json& j) {
    Repetidos repetidos;
    return lerPessoa(j, repetidos);
}

QString PessoaCadastro::calcularTextoBusca(const PessoaCadastro& p) {
    const QString matricula = p.matricula.value_or(QString());
    qsizetype tamanho = p.nome.size() + p.cargo.size() + matricula.size() + 2;
    for (const auto& c : p.cartoes) tamanho += c.uid.size() + 1;
    QString t;
    t.reserve(tamanho);
    t += p.nome;
    t += u' ';
    t += p.cargo;
    t += u' ';
    t += matricula;
    for (const auto& c : p.cartoes) {
        t += u' ';
        t += c.uid;
    }
    return dobrarBusca(std::move(t));
}

CategoriaOpcao CategoriaOpcao::fromJson(const Json& j) {
    return {texto(j, "valor"), texto(j, "rotulo")};
}

std::vector<CategoriaOpcao> CadastroData::categoriasPadrao() {
    return {{QStringLiteral("operador"), QStringLiteral("Operador")},
            {QStringLiteral("supervisor"), QStringLiteral("Supervisor")},
            {QStringLiteral("prestador"), QStringLiteral("Prestador de Serviço")}};
}

CadastroData CadastroData::fromJson(const Json& j) {
    CadastroData d;
    d.podeEditar = b(j, "podeEditar");
    const Json& resumo = objetoOpcional(j, "resumo");
    d.ativas = i(resumo, "ativas");
    d.semCartaoAtivo = i(resumo, "semCartaoAtivo");
    d.categorias = lista<CategoriaOpcao>(membro(j, "categorias"), "categorias");
    if (d.categorias.empty()) d.categorias = categoriasPadrao();
    const Json& pessoas = membro(j, "pessoas");
    if (pessoas.is_array()) d.pessoas.reserve(pessoas.size());
    Repetidos repetidos;
    cadaObjeto(
        pessoas, "pessoas", [&](const Json& e) { d.pessoas.push_back(lerPessoa(e, repetidos)); }, kPessoasMaximas);
    return d;
}

LeituraCartao LeituraCartao::fromJson(const Json& j) {
    LeituraCartao l;
    l.uid = texto(j, "uid");
    l.leituras = i(j, "leituras");
    l.dispositivo = texto(j, "dispositivo");
    l.quando = texto(j, "quando");
    return l;
}

}  // namespace portiva
