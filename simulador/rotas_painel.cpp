// Dashboard, monthly analysis and the live-update signature.
#include "api.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace portiva::simulador {

namespace {

// Builds the dashboard and the month view from the accesses, visits and kitchen records in Estado,
// working the figures out again for each request. painel joins independent blocks, each made by
// its own function. analiseMensal runs resumirMes for the chosen month and the one before it, then
// passes both to cardsDoMes for comparison and the chosen one to insights. aoVivo reports what was
// logged after an id the caller already has. Sums are kept at full precision and rounded with
// arred only on output: 33.333 gives 33.3.
double arred(double v, int casas = 1) {
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

// An empty valor is sent as null, so a card without enough data is not mistaken for one whose
// figure is 0. Callers add "extra", "variacao" and "periodo" to the result where they apply.
Json card(const char* chave, const QString& label, const std::optional<double>& valor, const char* sufixo = "") {
    return Json{
        {"chave", chave}, {"label", js(label)}, {"valor", valor ? Json(*valor) : Json(nullptr)}, {"sufixo", sufixo}};
}

// The name is null when no person matches the access, and the card's uid is sent in either case,
// so the event can still be identified.
Json eventoJson(const Estado& e, const Acesso& a) {
    const Pessoa* p = nullptr;
    for (const auto& x : e.pessoas)
        if (x.id == a.pessoaId) p = &x;
    return Json{{"id", a.id},
                {"direcao", js(a.direcao)},
                {"resultado", a.autorizado ? "autorizado" : "negado"},
                {"nome", p ? js(p->nome) : Json(nullptr)},
                {"uid", js(a.uid)},
                {"hora", js(fmt::hora(a.quando))}};
}

// Sending the returned ultimoLog back as "ultimo" yields only later accesses. This needs
// estado.acessos in ascending id order, both for back() to be the newest and for the binary
// search.
Resposta aoVivo(Contexto& c) {
    const auto& acessos = c.estado.acessos;
    const qint64 ultimoLog = acessos.empty() ? 0 : acessos.back().id;
    bool numero = false;
    // numero becomes false when the parameter is missing or not a number; the reply then has no
    // events but still gives ultimoLog as a starting point.
    const qint64 ultimo = c.pedido.parametro(QStringLiteral("ultimo")).toLongLong(&numero);
    Json eventos = Json::array();
    int novos = 0;
    if (numero) {
        auto inicio = std::upper_bound(acessos.begin(), acessos.end(), ultimo,
                                       [](qint64 v, const Acesso& a) { return v < a.id; });
        // The count covers all new accesses while the list stops at ten. With ids 1 to 50 and
        // ultimo 35, novosAcessos is 15 and eventos holds 41 to 50.
        novos = static_cast<int>(acessos.end() - inicio);
        // Oldest first; the client takes the last one as the newest.
        for (auto it = acessos.end() - std::min(novos, 10); it != acessos.end(); ++it)
            eventos.push_back(eventoJson(c.estado, *it));
    }
    return ok({{"assinatura", js(c.estado.assinatura())},
               {"ultimoLog", ultimoLog},
               {"novosAcessos", novos},
               {"eventos", eventos}});
}

// People on site at a given moment, from the visits of that day.
int presentesEm(const std::vector<Visita>& visitas, const QDateTime& t) {
    int n = 0;
    // The entry moment counts and the exit moment does not: a visit from 08:00 to 12:00 is present
    // at 08:00 but not at 12:00. A visit without an exit counts from its entry on, within its own
    // day.
    for (const auto& v : visitas)
        if (v.dia == t.date() && v.entrada <= t && (!v.saida || *v.saida > t)) ++n;
    return n;
}

// Adds up the meals of one day, for production and waste alike; an empty map gives 0.
double kgDoDia(const std::map<QString, double>& m) {
    double s = 0;
    for (const auto& [k, v] : m) s += v;
    return s;
}

Json cardsDoPainel(Estado& e) {
    const QDateTime agora = e.agora();
    const QDate hoje = agora.date();
    const int presentes = static_cast<int>(e.entradasAbertas().size());
    int ativas = 0;
    for (const auto& p : e.pessoas) ativas += p.ativo;
    int entradasHoje = 0, entradasAntes = 0;
    // Seven days back keeps both the weekday and the time, so a Wednesday at 10:00 is compared
    // with the previous Wednesday up to 10:00, not with that whole day.
    const QDateTime semanaPassada = agora.addDays(-7);
    for (const auto& a : e.acessos) {
        // Refused attempts and exits are left out. These are entries, not people: someone who
        // comes in twice counts twice.
        if (!a.autorizado || a.direcao != QLatin1String("entrada")) continue;
        if (a.quando.date() == hoje) ++entradasHoje;
        if (a.quando.date() == semanaPassada.date() && a.quando <= semanaPassada) ++entradasAntes;
    }
    Json cards = Json::array();
    Json pessoas = card("usuarios", QStringLiteral("Pessoas no local"), presentes);
    pessoas["extra"] = js(QStringLiteral("de %1 pessoas ativas").arg(ativas));
    cards.push_back(pessoas);

    Json acessos = card("acessos", QStringLiteral("Entradas hoje"), entradasHoje);
    // 30 entries against 24 give 6 * 100.0 / 24 = 25.0. With none last week there is no base to
    // divide by, so the change is null.
    acessos["variacao"] =
        entradasAntes ? Json(arred((entradasHoje - entradasAntes) * 100.0 / entradasAntes)) : Json(nullptr);
    acessos["periodo"] = "vs. mesma hora da semana passada";
    cards.push_back(acessos);

    double previsto = 0;
    // The meals are summed first and rounded once, so rounding errors do not build up.
    for (const auto& r : kRefeicoes) previsto += e.previsaoKg(hoje, QString::fromUtf8(r.valor));
    const auto dia = e.cozinha.find(hoje);
    const double produzido = dia == e.cozinha.end() ? 0 : kgDoDia(dia->second.produzido);
    Json comida = card("refeicoes", QStringLiteral("Comida prevista hoje"), arred(previsto), " kg");
    comida["extra"] = js(QStringLiteral("Produzido até agora: %1 kg").arg(fmt::num(produzido, 1)));
    cards.push_back(comida);

    int dias = 0;
    // acuracia also fills dias through the pointer, so it has to run before the text below is put
    // together.
    const auto acc = e.acuracia(&dias);
    Json precisao = card("acuracia", QStringLiteral("Precisão da previsão"), acc, "%");
    precisao["extra"] = js(acc ? QStringLiteral("Últimos 30 dias (%1 dias avaliados)").arg(dias)
                               : QStringLiteral("Dados insuficientes"));
    cards.push_back(precisao);
    return cards;
}

// Covers seven days, from six days ago to today, oldest first. The three arrays are filled
// together, so the same index means the same day; a day without a kitchen record shows 0 produced.
Json demanda(const Estado& e) {
    Json labels = Json::array(), previsto = Json::array(), realizado = Json::array();
    const QDate hoje = e.hoje();
    for (int atras = 6; atras >= 0; --atras) {
        const QDate d = hoje.addDays(-atras);
        double prev = 0;
        for (const auto& r : kRefeicoes) prev += e.previsaoKg(d, QString::fromUtf8(r.valor));
        auto it = e.cozinha.find(d);
        labels.push_back(js(fmt::diaMes(d)));
        previsto.push_back(arred(prev));
        realizado.push_back(arred(it == e.cozinha.end() ? 0 : kgDoDia(it->second.produzido)));
    }
    return {{"labels", labels}, {"previsto", previsto}, {"realizado", realizado}};
}

Json distribuicao(const Estado& e) {
    std::map<QString, double> porRefeicao;
    double total = 0;
    // The map is ordered by date, so lower_bound jumps to the first record no older than 30 days
    // and the loop runs on to the newest.
    for (auto it = e.cozinha.lower_bound(e.hoje().addDays(-30)); it != e.cozinha.end(); ++it)
        for (const auto& [k, v] : it->second.produzido) {
            porRefeicao[k] += v;
            total += v;
        }
    Json labels = Json::array(), valores = Json::array();
    // Without production both arrays stay empty, which also avoids dividing by zero.
    if (total > 0)
        for (const auto& r : kRefeicoes) {
            labels.push_back(r.rotulo);
            // Follows the order of kRefeicoes rather than that of the map, so labels and values
            // line up, and a meal with no production gets 0. A meal with 30 of 120 kg gives 25.
            valores.push_back(arred(porRefeicao[QString::fromUtf8(r.valor)] * 100 / total));
        }
    return {{"labels", labels}, {"valores", valores}, {"cores", {"#FFC107", "#0D0D0D", "#7C3AED", "#0E9F6E"}}};
}

Json proximasHoras(const Estado& e) {
    const QDateTime agora = e.agora();
    const auto visitas = e.visitas();
    const auto porDia = e.pessoasPorDia();
    double media = 0;
    int dias = 0;
    // The reference is the mean head count of past weekdays. Weekends would lower it, and today is
    // left out because it is not over yet.
    for (const auto& [d, n] : porDia)
        if (d.dayOfWeek() <= 5 && d < agora.date()) {
            media += n;
            ++dias;
        }
    media = dias ? media / dias : 0;
    Json out = Json::array();
    // Starts at the next full hour and shows at most four, none after 22:00. At 20:15 that leaves
    // 21:00 and 22:00; from 22:00 on the list is empty.
    for (int h = agora.time().hour() + 1; h <= std::min(agora.time().hour() + 4, 22); ++h) {
        double soma = 0;
        // Averages the same weekday and hour over the last four weeks. The divisor is fixed at 4,
        // so a week without visits counts as zero people: 80, 90, 70 and 60 give 75.
        for (int semana = 1; semana <= 4; ++semana)
            soma += presentesEm(visitas, QDateTime(agora.date().addDays(-7 * semana), QTime(h, 0)));
        const int pessoas = qRound(soma / 4);
        // The limits are relative to the daily mean: with a mean of 100, 70 or more is "alto",
        // below 25 is "baixo", and 25 to 69 is "normal".
        const char* status = pessoas >= 0.7 * media ? "alto" : pessoas < 0.25 * media ? "baixo" : "normal";
        out.push_back({{"hora", js(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')))},
                       {"status", status},
                       {"pessoas", pessoas}});
    }
    return out;
}

// The alerts are the one block that depends on the signed-in account; the others describe the
// company's state as a whole.
Resposta painel(Contexto& c) {
    return ok({{"mesReferencia", js(fmt::mesRotulo(c.estado.hoje()))},
               {"cardsResumo", cardsDoPainel(c.estado)},
               {"graficoDemanda", demanda(c.estado)},
               {"graficoDistribuicao", distribuicao(c.estado)},
               {"previsaoProximasHoras", proximasHoras(c.estado)},
               {"alertas", c.estado.alertas(*c.conta)}});
}

// ---------------------------------------------------------------- monthly analysis

struct Mes {
    // One entry per day in each array, pushed together in resumirMes, so they must keep the same
    // length.
    Json labels = Json::array(), pessoas = Json::array(), producao = Json::array(), desperdicio = Json::array();
    // diasNoMes counts the days that were summarised, not the length of the calendar month; a
    // running month or the first one with data has fewer.
    int diasComMovimento = 0, diasNoMes = 0, somaPessoas = 0;
    // erroPrevisao is a sum of daily relative errors and means something only when divided by
    // diasPrevisao.
    double produzido = 0, desperdicado = 0, erroPrevisao = 0;
    int diasPrevisao = 0;
    std::map<QString, double> sobraPorRefeicao;
    // Stays an invalid date until a day with people sets pico, so read it only when pico is above
    // 0.
    QDate diaPico;
    int pico = 0;

    // The averages divide by days with people, not by all days, so closed days do not pull them
    // down. A month without movement gives 0 instead of a division by zero.
    double mediaPessoas() const { return diasComMovimento ? double(somaPessoas) / diasComMovimento : 0; }
    double mediaProduzido() const { return diasComMovimento ? produzido / diasComMovimento : 0; }
    double mediaDesperdicio() const { return diasComMovimento ? desperdicado / diasComMovimento : 0; }
};

// primeiro must be the first day of a month: the loop starts there and ends when the month changes
// or after today.
Mes resumirMes(const Estado& e, const QDate& primeiro) {
    Mes m;
    const auto porDia = e.pessoasPorDia();
    // The first access is taken as the oldest one, so the log has to be in time order.
    const QDate inicioDados = e.acessos.empty() ? e.hoje() : e.acessos.front().quando.date();
    for (QDate d = primeiro; d.month() == primeiro.month() && d <= e.hoje(); d = d.addDays(1)) {
        // Days before the first access are left out instead of being shown as zeros. A month
        // entirely before it yields an empty Mes, whose averages are 0.
        if (d < inicioDados) continue;
        ++m.diasNoMes;
        auto p = porDia.find(d);
        const int n = p == porDia.end() ? 0 : p->second;
        auto k = e.cozinha.find(d);
        const double prod = k == e.cozinha.end() ? 0 : kgDoDia(k->second.produzido);
        const double desp = k == e.cozinha.end() ? 0 : kgDoDia(k->second.desperdicio);
        m.labels.push_back(js(d.toString(QStringLiteral("dd"))));
        m.pessoas.push_back(n);
        m.producao.push_back(arred(prod));
        m.desperdicio.push_back(arred(desp));
        if (n > 0) ++m.diasComMovimento;
        m.somaPessoas += n;
        m.produzido += prod;
        m.desperdicado += desp;
        // The strict comparison keeps the earliest day when two are equally busy.
        if (n > m.pico) {
            m.pico = n;
            m.diaPico = d;
        }
        if (k != e.cozinha.end()) {
            for (const auto& [r, v] : k->second.desperdicio) m.sobraPorRefeicao[r] += v;
            double prev = 0;
            // Only meals with recorded production are forecast here, so a meal that was not
            // registered does not count as a forecasting error.
            for (const auto& [r, v] : k->second.produzido) prev += e.previsaoKg(d, r);
            // Today is excluded because its production may still grow, and a forecast of 0 cannot
            // be divided by. Producing 90 kg against a forecast of 100 adds 0.1 to the error.
            if (prod > 0 && prev > 0 && d < e.hoje()) {
                m.erroPrevisao += std::abs(prod - prev) / prev;
                ++m.diasPrevisao;
            }
        }
    }
    return m;
}

// Percentage change on the earlier value: 50 to 60 gives 20.0. With no earlier value to compare
// with there is no result, and the card shows null.
std::optional<double> variacao(double atual, double antes) {
    if (antes <= 0) return std::nullopt;
    return arred((atual - antes) * 100 / antes);
}

Json cardsDoMes(const Mes& m, const Mes& anterior) {
    // The card comes in by value, so the lambda completes its own copy and returns it. Inside it,
    // the parameter hides the function of the same name.
    auto comVariacao = [](Json card, std::optional<double> v, const char* periodo) {
        card["variacao"] = v ? Json(*v) : Json(nullptr);
        card["periodo"] = periodo;
        return card;
    };
    Json cards = Json::array();
    cards.push_back(comVariacao(card("pessoas", QStringLiteral("Média de pessoas por dia"), arred(m.mediaPessoas())),
                                variacao(m.mediaPessoas(), anterior.mediaPessoas()), "vs. mês anterior"));
    // The card shows the month's total, but the change compares daily averages; otherwise a month
    // ten days old would always seem to fall against a complete one.
    cards.push_back(comVariacao(card("produzido", QStringLiteral("Comida produzida"), arred(m.produzido), " kg"),
                                variacao(m.mediaProduzido(), anterior.mediaProduzido()),
                                "média diária vs. mês anterior"));
    Json desp =
        comVariacao(card("desperdicado", QStringLiteral("Desperdício"), arred(m.desperdicado), " kg"),
                    variacao(m.mediaDesperdicio(), anterior.mediaDesperdicio()), "média diária vs. mês anterior");
    // Less waste is good news, so a change of zero or below is marked positive. Without a change
    // to judge, the field is left out.
    if (desp["variacao"].is_number()) desp["positiva"] = desp["variacao"].get<double>() <= 0;
    desp["extra"] = js(
        QStringLiteral("%1% da produção").arg(fmt::num(m.produzido > 0 ? m.desperdicado * 100 / m.produzido : 0, 1)));
    cards.push_back(desp);
    // Fewer than five comparable days give no figure. An error sum of 0.5 over five days is a mean
    // of 0.1, shown as 90%.
    const std::optional<double> acc =
        m.diasPrevisao >= 5 ? std::optional<double>(arred((1 - m.erroPrevisao / m.diasPrevisao) * 100)) : std::nullopt;
    cards.push_back(card("acuracia", QStringLiteral("Precisão da previsão"), acc, "%"));
    return cards;
}

// Each entry is added only when its data exists, except the last one, so the list is never empty.
Json insights(const Mes& m) {
    Json out = Json::array();
    auto insight = [&](const QString& label, const QString& valor, const char* icone) {
        out.push_back({{"label", js(label)}, {"valor", js(valor)}, {"icone", icone}});
    };
    // pico above 0 guarantees that diaPico was set; the weekday name needs a real date before its
    // first letter is capitalised.
    if (m.pico > 0) {
        QString dia = fmt::diaSemana(m.diaPico);
        dia[0] = dia[0].toUpper();
        insight(QStringLiteral("Dia de maior movimento"),
                QStringLiteral("%1, %2 · %3 pessoas").arg(dia, fmt::diaMes(m.diaPico)).arg(m.pico), "trending");
    }
    if (m.produzido > 0)
        insight(QStringLiteral("Desperdício médio"),
                QStringLiteral("%1% da produção").arg(fmt::num(m.desperdicado * 100 / m.produzido, 1)), "pulse");
    if (!m.sobraPorRefeicao.empty()) {
        // The map is known not to be empty, so the result can be dereferenced. On a tie the first
        // meal in key order is taken.
        auto maior = std::max_element(m.sobraPorRefeicao.begin(), m.sobraPorRefeicao.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
        insight(QStringLiteral("Refeição com mais sobra"),
                QStringLiteral("%1 · %2 kg no mês").arg(rotuloRefeicao(maior->first), fmt::num(maior->second, 1)),
                "trending");
    }
    insight(QStringLiteral("Dias com movimento"),
            QStringLiteral("%1 de %2 dias").arg(m.diasComMovimento).arg(m.diasNoMes), "trending");
    return out;
}

Resposta analiseMensal(Contexto& c) {
    const QDate hoje = c.estado.hoje();
    const QDate inicioDados = c.estado.acessos.empty() ? hoje : c.estado.acessos.front().quando.date();
    Json meses = Json::array();
    // Lists the months from the current one back to that of the first access. Starting on day 1
    // keeps addMonths from shortening the date at the end of a month.
    for (QDate m(hoje.year(), hoje.month(), 1); m >= QDate(inicioDados.year(), inicioDados.month(), 1);
         m = m.addMonths(-1))
        meses.push_back({{"valor", js(m.toString(QStringLiteral("yyyy-MM")))}, {"rotulo", js(fmt::mesRotulo(m))}});

    QString pedido = c.pedido.parametro(QStringLiteral("mes")).trimmed();
    if (pedido.isEmpty()) pedido = hoje.toString(QStringLiteral("yyyy-MM"));
    static const QRegularExpression formato(QStringLiteral("^\\d{4}-\\d{2}$"));
    const QDate primeiro = QDate::fromString(pedido + QStringLiteral("-01"), Qt::ISODate);
    // Both tests matter: "2024-13" fits the pattern but is no real date, and the pattern holds the
    // text to the exact form used in the list of months.
    if (!formato.match(pedido).hasMatch() || !primeiro.isValid())
        falhar(400, QStringLiteral("Mês inválido. Use o formato AAAA-MM."));
    // The same list that fills the selector limits the request, so future months and those before
    // the first access are refused.
    if (std::none_of(meses.begin(), meses.end(), [&](const Json& m) { return m["valor"] == js(pedido); }))
        falhar(400, QStringLiteral("Não há dados para %1.").arg(fmt::mesRotulo(primeiro)));

    const Mes m = resumirMes(c.estado, primeiro);
    // The earlier month may have no data at all; its averages are then 0 and the comparisons come
    // out as null.
    const Mes anterior = resumirMes(c.estado, primeiro.addMonths(-1));
    return ok({{"mes", js(pedido)},
               {"mesRotulo", js(fmt::mesRotulo(primeiro))},
               {"meses", meses},
               {"cardsResumo", cardsDoMes(m, anterior)},
               {"graficoPessoasDia", {{"labels", m.labels}, {"valores", m.pessoas}}},
               {"graficoProducao", {{"labels", m.labels}, {"valores", m.producao}}},
               {"graficoDesperdicio", {{"labels", m.labels}, {"valores", m.desperdicio}}},
               {"insights", insights(m)}});
}

}  // namespace

// As with the settings, the handlers are private to their unnamed namespace and become reachable
// through this registration; all three only answer get requests.
void rotasPainel(Api& api) {
    api.get("/aovivo", aoVivo);
    api.get("/painel", painel);
    api.get("/analise-mensal", analiseMensal);
}

}  // namespace portiva::simulador
