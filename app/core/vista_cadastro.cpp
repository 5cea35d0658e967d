/*
 * Turns one loaded registry into filtered, ordered lists of row indices, and such a list into CSV
 * text. `linhas` takes a whole order from `ordem`, which keeps each one after its first sort, and
 * drops the people that the filter or the search rejects, so the result stays sorted. The cached
 * orders and the counts are not refreshed, so they hold only while the data stays unchanged. The
 * indices mean something only with the same CadastroData they came from, which `csvDoCadastro`
 * must be given too.
 */
#include "core/vista_cadastro.h"

#include "models/busca_texto.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace portiva {

namespace {

// ASCII digits only: QChar::isDigit would also accept other scripts' digits, whose codes do not
// compare by value with these.
bool soDigitos(const QString& t) {
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Registration numbers (folded) in the order people read them: numbers by
// value ("9" before "10"), other texts as they fold; those without one last.
int compararMatricula(const std::optional<QString>& a, const std::optional<QString>& b) {
    // A missing number goes after a present one; two missing ones tie, which leaves the decision
    // to the name.
    if (!a || !b) return a ? -1 : b ? 1 : 0;
    if (soDigitos(*a) && soDigitos(*b)) {
        // Without leading zeros the longer number is the larger, so no conversion is needed and no
        // length overflows: "0042" becomes "42" and goes after "7", while "007" and "7" tie. The
        // last character is kept, so "000" becomes "0".
        auto semZeros = [](const QString& t) {
            qsizetype i = 0;
            while (i + 1 < t.size() && t[i] == u'0') ++i;
            return QStringView(t).mid(i);
        };
        const QStringView na = semZeros(*a), nb = semZeros(*b);
        if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
        return na.compare(nb);
    }
    return a->compare(*b);
}

// A field as a spreadsheet reads it: quoted when it holds the separator, a
// quote or a line break; a leading =, +, - or @ neutralised so that no
// spreadsheet runs a name as a formula.
QString campoCsv(const QString& valor) {
    QString v = valor;
    // Done before the quoting so that the apostrophe lands inside the quotes: =A;B becomes '=A;B
    // and then "'=A;B".
    if (!v.isEmpty() &&
        (v[0] == u'=' || v[0] == u'+' || v[0] == u'-' || v[0] == u'@' || v[0] == u'\t' || v[0] == u'\r'))
        v.prepend(u'\'');
    if (v.contains(u';') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r'))
        v = u'"' + v.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return v;
}

}  // namespace

// `dados_` is declared before `contagens_`, so it is filled before the count reads it; the pointer
// must not be null.
VistaCadastro::VistaCadastro(std::shared_ptr<const CadastroData> dados)
    : dados_(std::move(dados)), contagens_(contar(*dados_)) {}

VistaCadastro::Contagens VistaCadastro::contar(const CadastroData& dados) {
    Contagens c;
    for (const auto& p : dados.pessoas) {
        if (!p.ativo) ++c.inativas;
        if (semCartaoAtivo(p)) ++c.semCartaoAtivo;
    }
    return c;
}

bool VistaCadastro::semCartaoAtivo(const PessoaCadastro& p) {
    // none_of is true for an empty list, so an active person with no cards at all counts too.
    return p.ativo && std::none_of(p.cartoes.begin(), p.cartoes.end(), [](const CartaoPessoa& c) { return c.ativo; });
}

bool VistaCadastro::passa(const PessoaCadastro& p, FiltroCadastro filtro) {
    switch (filtro) {
        case FiltroCadastro::semCartaoAtivo:
            return semCartaoAtivo(p);
        case FiltroCadastro::inativas:
            return !p.ativo;
        case FiltroCadastro::todas:
            break;
    }
    return true;
}

const std::vector<int>& VistaCadastro::ordem(OrdemCadastro qual) {
    // One slot per OrdemCadastro value, indexed by the enum's number: a new value needs a larger
    // array.
    auto& cache = ordens_[static_cast<size_t>(qual)];
    if (cache) return *cache;
    const auto& pessoas = dados_->pessoas;
    std::vector<int> v(pessoas.size());
    // The server's order is the identity 0, 1, 2...; the stable sorts below fall back on it when
    // their keys tie.
    std::iota(v.begin(), v.end(), 0);
    if (qual != OrdemCadastro::servidor) {
        // Names folded once per order, not per comparison.
        std::vector<QString> nomes;
        // Indexed by the person's position in `pessoas`, not by the place in `v`, which moves
        // during the sort.
        nomes.reserve(pessoas.size());
        for (const auto& p : pessoas) nomes.push_back(dobrarBusca(p.nome.trimmed()));
        auto porNome = [&](int a, int b) { return nomes[static_cast<size_t>(a)] < nomes[static_cast<size_t>(b)]; };
        if (qual == OrdemCadastro::nome) {
            std::stable_sort(v.begin(), v.end(), porNome);
        } else {
            std::vector<std::optional<QString>> matriculas;
            matriculas.reserve(pessoas.size());
            for (const auto& p : pessoas)
                matriculas.push_back(p.matricula ? std::optional<QString>(dobrarBusca(*p.matricula)) : std::nullopt);
            std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
                const int c = compararMatricula(matriculas[static_cast<size_t>(a)], matriculas[static_cast<size_t>(b)]);
                // Equal or missing registration numbers are ordered by name.
                return c != 0 ? c < 0 : porNome(a, b);
            });
        }
    }
    cache = std::move(v);
    return *cache;
}

std::vector<int> VistaCadastro::linhas(FiltroCadastro filtro, OrdemCadastro qual, const ConsultaBusca& busca) {
    const auto& pessoas = dados_->pessoas;
    const std::vector<int>& o = ordem(qual);
    std::vector<int> saida;
    saida.reserve(o.size());
    for (int i : o) {
        const PessoaCadastro& p = pessoas[static_cast<size_t>(i)];
        if (passa(p, filtro) && busca.casa(p.textoBusca)) saida.push_back(i);
    }
    return saida;
}

QString csvDoCadastro(const CadastroData& dados, const std::vector<int>& linhas) {
    // The columns here must stay in step with `campos` below.
    QString csv = QStringLiteral("nome;cargo;categoria;matricula;cartoes;situacao;presente\r\n");
    for (int i : linhas) {
        // The index is not checked: it must lie within this `dados`.
        const PessoaCadastro& p = dados.pessoas[static_cast<size_t>(i)];
        QStringList cartoes;
        // The cards share one field, joined by a comma, which does not clash with the ";" between
        // fields.
        for (const auto& c : p.cartoes) cartoes << (c.ativo ? c.uid : c.uid + QStringLiteral(" (desativado)"));
        const QStringList campos{p.nome,
                                 p.cargo,
                                 p.categoriaRotulo.isEmpty() ? p.categoria : p.categoriaRotulo,
                                 p.matricula.value_or(QString()),
                                 cartoes.join(QStringLiteral(", ")),
                                 p.ativo ? QStringLiteral("ativa") : QStringLiteral("desativada"),
                                 p.presente ? QStringLiteral("sim") : QStringLiteral("não")};
        for (qsizetype k = 0; k < campos.size(); ++k) {
            if (k) csv += u';';
            csv += campoCsv(campos[k]);
        }
        csv += QStringLiteral("\r\n");
    }
    return csv;
}

}  // namespace portiva
