// Access reports: filtered, paged, and the same records as CSV.
#include "api.h"

#include <algorithm>
#include <map>

namespace portiva::simulador {

namespace {

// Turns the visits in Estado into an access report, either one JSON page with summary figures or a
// CSV of all matching rows. Both handlers begin with lerFiltro(), which settles the filter or
// refuses the request; selecionar() then picks visits by person, and noPeriodo() drops those
// outside the dates. The period is applied last because relatorios() also counts today's visits
// when today lies outside it. A Linha only points at its visit, so the visitas vector must outlive
// the rows.
struct Filtro {
    QDate de, ate;
    QString busca, categoria;
};

// Impossible dates such as 2023-02-30 are refused too, not moved to a nearby day.
QDate lerData(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) falhar(400, QStringLiteral("Data inválida: \"%1\". Use AAAA-MM-DD.").arg(texto));
    return d;
}

// The user's default period when the request names none.
QDate inicioPadrao(const Conta& conta, const QDate& hoje) {
    if (conta.periodoPadrao == QLatin1String("mes")) return QDate(hoje.year(), hoje.month(), 1);
    // toInt() gives 0 for text that is not a number, which then falls back to 30 days.
    const int dias = conta.periodoPadrao.toInt();
    // The + 1 makes today one of the days: a period of 7 on the 10th starts on the 4th.
    return hoje.addDays(-(dias > 0 ? dias : 30) + 1);
}

Filtro lerFiltro(const Contexto& c) {
    const QDate hoje = c.estado.hoje();
    Filtro f;
    const QString de = c.pedido.parametro(QStringLiteral("de")), ate = c.pedido.parametro(QStringLiteral("ate"));
    f.de = de.trimmed().isEmpty() ? inicioPadrao(*c.conta, hoje) : lerData(de);
    // With only a future start date given, the end moves up to it, so the order check below does
    // not refuse the request.
    f.ate = ate.trimmed().isEmpty() ? std::max(hoje, f.de) : lerData(ate);
    if (f.de > f.ate) falhar(400, QStringLiteral("A data inicial é depois da data final."));
    f.busca = c.pedido.parametro(QStringLiteral("busca")).trimmed();
    f.categoria = c.pedido.parametro(QStringLiteral("categoria")).trimmed();
    // A label equal to its own key is taken as the sign of an unknown category.
    if (!f.categoria.isEmpty() && rotuloCategoria(f.categoria) == f.categoria)
        falhar(400, QStringLiteral("Categoria inválida (use operador, supervisor ou prestador)."));
    return f;
}

struct Linha {
    const Visita* v;
    const Pessoa* p;
};

// Visits matching category and text, newest first; the period is checked by the caller.
std::vector<Linha> selecionar(Estado& e, const std::vector<Visita>& visitas, const Filtro& f) {
    const QString busca = fmt::semAcentos(f.busca);
    // Decided once per person, so the text search is not repeated for each of their visits.
    std::map<int, bool> combina;
    for (const auto& p : e.pessoas) {
        bool ok = f.categoria.isEmpty() || p.categoria == f.categoria;
        if (ok && !busca.isEmpty())
            ok = fmt::semAcentos(p.nome).contains(busca) || fmt::semAcentos(p.cargo).contains(busca) ||
                 (!p.matricula.isEmpty() && p.matricula.contains(busca));
        combina[p.id] = ok;
    }
    std::vector<Linha> out;
    // Walking backwards gives newest first only if visitas runs from oldest to newest. A visit
    // whose person is not in e.pessoas reads as false in combina and is left out, so
    // registroJson() can use l.p unchecked.
    for (auto it = visitas.rbegin(); it != visitas.rend(); ++it)
        if (combina[it->pessoaId]) out.push_back({&*it, e.pessoa(it->pessoaId)});
    return out;
}

// Both end dates belong to the period.
bool noPeriodo(const Linha& l, const Filtro& f) {
    return l.v->dia >= f.de && l.v->dia <= f.ate;
}

Json registroJson(const Linha& l) {
    const auto& v = *l.v;
    return Json{{"id", v.id},
                {"nome", js(l.p->nome)},
                {"cargo", js(l.p->cargo)},
                {"categoria", js(l.p->categoria)},
                {"categoriaRotulo", js(rotuloCategoria(l.p->categoria))},
                {"dia", js(fmt::iso(v.dia))},
                {"entrada", js(fmt::hora(v.entrada))},
                {"saida", v.saida ? js(fmt::hora(*v.saida)) : Json(nullptr)},
                {"duracao", v.saida ? js(fmt::duracao(v.entrada.secsTo(*v.saida))) : Json(nullptr)}};
}

Resposta relatorios(Contexto& c) {
    const Filtro f = lerFiltro(c);
    const auto visitas = c.estado.visitas();
    const auto todas = selecionar(c.estado, visitas, f);
    std::vector<Linha> linhas;
    int hoje = 0;
    qint64 somaDuracao = 0;
    int comSaida = 0;
    std::map<int, int> porHora;
    for (const auto& l : todas) {
        // Counted before the period test but after the text and category filters.
        if (l.v->dia == c.estado.hoje()) ++hoje;
        if (!noPeriodo(l, f)) continue;
        linhas.push_back(l);
        ++porHora[l.v->entrada.time().hour()];
        if (l.v->saida) {
            somaDuracao += l.v->entrada.secsTo(*l.v->saida);
            ++comSaida;
        }
    }
    const int porPagina = std::max(1, c.conta->itensPagina);
    const int total = static_cast<int>(linhas.size());
    // Rounds up: 41 rows at 20 per page give (41 + 19) / 20 = 3 pages.
    const int paginas = (total + porPagina - 1) / porPagina;
    // A missing or non-numeric page reads as 0 and becomes 1, and one past the end becomes the
    // last. The inner max keeps the range valid when there are no rows.
    const int pagina = std::clamp(c.pedido.parametro(QStringLiteral("pagina")).toInt(), 1, std::max(1, paginas));
    Json registros = Json::array();
    for (int i = (pagina - 1) * porPagina; i < std::min(total, pagina * porPagina); ++i)
        registros.push_back(registroJson(linhas[size_t(i)]));

    QString pico = QStringLiteral("—");
    if (!porHora.empty()) {
        // Hours are in ascending order and the first maximum wins, so 5 entries at 8 and 5 at 17
        // give "08:00".
        auto maior = std::max_element(porHora.begin(), porHora.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
        pico = QStringLiteral("%1:00").arg(maior->first, 2, 10, QLatin1Char('0'));
    }
    // The average covers finished visits only; with none, the dash also avoids dividing by zero.
    return ok({{"filtros",
                {{"de", js(fmt::iso(f.de))},
                 {"ate", js(fmt::iso(f.ate))},
                 {"busca", js(f.busca)},
                 {"categoria", js(f.categoria)}}},
               {"total", total},
               {"pagina", pagina},
               {"paginas", paginas},
               {"porPagina", porPagina},
               {"cards",
                {{"hoje", hoje},
                 {"duracao", js(comSaida ? fmt::duracao(somaDuracao / comSaida) : QStringLiteral("—"))},
                 {"pico", js(pico)}}},
               {"registros", registros}});
}

// Quotes a cell only when it needs it, doubling inner quotes: a 5" pipe becomes "a 5"" pipe".
QString celula(const QString& s) {
    if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))) return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

Resposta exportar(Contexto& c) {
    const Filtro f = lerFiltro(c);
    const auto visitas = c.estado.visitas();
    QString csv = QStringLiteral("Nome;Cargo;Categoria;Dia;Entrada;Saída;Duração\r\n");
    // No paging here, so the file holds the whole period; open visits leave the last two cells
    // empty.
    for (const auto& l : selecionar(c.estado, visitas, f)) {
        if (!noPeriodo(l, f)) continue;
        const auto& v = *l.v;
        const QStringList campos = {l.p->nome,
                                    l.p->cargo,
                                    rotuloCategoria(l.p->categoria),
                                    fmt::data(v.dia),
                                    fmt::hora(v.entrada),
                                    v.saida ? fmt::hora(*v.saida) : QString(),
                                    v.saida ? fmt::duracao(v.entrada.secsTo(*v.saida)) : QString()};
        QStringList saida;
        for (const auto& campo : campos) saida << celula(campo);
        csv += saida.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return textoCsv(csv);
}

}  // namespace

void rotasRelatorios(Api& api) {
    api.get("/relatorios", relatorios);
    api.get("/relatorios/exportar", exportar);
}

}  // namespace portiva::simulador
