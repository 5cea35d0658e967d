// The forecasting assistant: its start record and answers to questions in Portuguese.
#include "api.h"

#include <QRegularExpression>

#include <algorithm>

namespace portiva::simulador {

namespace {

Json evento(const char* tipo, const QString& titulo, const QString& descricao, const QDate& d) {
    return Json{{"tipo", tipo},
                {"titulo", js(titulo)},
                {"descricao", js(descricao)},
                {"data", js(fmt::data(d))},
                {"link", "/assistente"}};
}

// Runs three passes, so the list is grouped by kind and not sorted by date, and one day can appear
// more than once. Today is left out. It is not empty in practice, because seven days in a row
// include a Saturday.
Json eventos(const Estado& e) {
    const QDate hoje = e.hoje();
    Json out = Json::array();
    QDate maisCheio;
    double maior = 0;
    for (int i = 1; i <= 7; ++i) {
        const QDate d = hoje.addDays(i);
        const double n = e.previsaoPessoas(d);
        // The strict comparison keeps the earliest day on a tie. If no forecast is above zero,
        // maisCheio stays invalid and the notice is skipped.
        if (n > maior) {
            maior = n;
            maisCheio = d;
        }
    }
    if (maisCheio.isValid())
        out.push_back(evento("aviso", QStringLiteral("Movimento acima da média"),
                             QStringLiteral("Cerca de %1 pessoas esperadas.").arg(qRound(maior)), maisCheio));
    // Qt counts weekdays from Monday as 1, so 6 is Saturday.
    for (int i = 1; i <= 7; ++i)
        if (const QDate d = hoje.addDays(i); d.dayOfWeek() == 6)
            out.push_back(evento(
                "info", QStringLiteral("Sábado com plantão"),
                QStringLiteral("Cerca de %1 pessoas: prepare menos comida.").arg(qRound(e.previsaoPessoas(d))), d));
    for (int i = 1; i <= 30; ++i)
        if (const QDate d = hoje.addDays(i); feriado(d))
            out.push_back(evento("info", QStringLiteral("Feriado: %1").arg(QString::fromUtf8(feriado(d))),
                                 QStringLiteral("Pouca gente esperada; confira os turnos de plantão."), d));
    return out;
}

Resposta inicio(Contexto& c) {
    int dias = 0;
    // Has to run before the answer is built, because it also fills dias. Without a result,
    // "precisao" is sent as null instead of a zero that would look like a measurement.
    const auto acc = c.estado.acuracia(&dias);
    return ok({{"boasVindas",
                js(QStringLiteral("Olá, %1! Sou o assistente de previsões do SystemTarvo. Pergunte quantas "
                                  "pessoas devem vir ou quanta comida preparar, para hoje ou para os próximos dias.")
                       .arg(c.conta->nome.section(QLatin1Char(' '), 0, 0)))},
               {"precisao", acc ? Json{{"precisao", *acc}, {"dias", dias}} : Json(nullptr)},
               {"eventos", eventos(c.estado)},
               {"perguntasRapidas",
                {"Quantas pessoas vêm amanhã?", "Quanto preparar de almoço hoje?", "Como está o desperdício?",
                 "Qual a previsão para a semana?"}}});
}

// ---------------------------------------------------------------- answers

bool temAlgum(const QString& q, std::initializer_list<const char*> palavras) {
    // Matches parts of words, so the stem "aliment" finds both "alimento" and "alimentacao". The
    // question has already lost its accents and capitals, so a word added to a list must be lower
    // case and unaccented or it will not match.
    return std::any_of(palavras.begin(), palavras.end(), [&](const char* p) { return q.contains(QLatin1String(p)); });
}

// Expects the normalised question. A numeric date wins over relative words, those win over weekday
// names, and a question with none of them is about today.
QDate dataDaPergunta(const QString& q, const QDate& hoje) {
    static const QRegularExpression numerica(QStringLiteral("(\\d{1,2})/(\\d{1,2})(?:/(\\d{2,4}))?"));
    if (const auto m = numerica.match(q); m.hasMatch()) {
        // A missing year means the current one and a year below 100 is moved to the 2000s, so
        // 7/3/25 is 7 March 2025. An impossible date such as 31/02 is not an error: the search
        // goes on with the words.
        int ano = m.captured(3).isEmpty() ? hoje.year() : m.captured(3).toInt();
        if (ano < 100) ano += 2000;
        const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid()) return d;
    }
    // Must be tested before "amanha", which it contains; otherwise the day after tomorrow would be
    // read as tomorrow.
    if (q.contains(QLatin1String("depois de amanha"))) return hoje.addDays(2);
    if (q.contains(QLatin1String("amanha"))) return hoje.addDays(1);
    if (q.contains(QLatin1String("ontem"))) return hoje.addDays(-1);
    const char* const dias[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
    // Gives the next such weekday, counting today. On a Thursday (4), "segunda" has i = 0, so (0 +
    // 1 - 4 + 7) % 7 = 4 days ahead, while "quinta" gives 0. Adding 7 keeps the remainder from
    // going negative. If several weekdays are named, the first in this array wins.
    for (int i = 0; i < 7; ++i)
        if (q.contains(QLatin1String(dias[i]))) return hoje.addDays((i + 1 - hoje.dayOfWeek() + 7) % 7);
    return hoje;
}

// The neighbours of today are named by word with day and month; dates further away carry the year
// as well.
QString nomeDoDia(const QDate& d, const QDate& hoje) {
    if (d == hoje) return QStringLiteral("hoje (%1)").arg(fmt::diaSemana(d));
    if (d == hoje.addDays(1)) return QStringLiteral("amanhã (%1, %2)").arg(fmt::diaSemana(d), fmt::diaMes(d));
    if (d == hoje.addDays(-1)) return QStringLiteral("ontem (%1, %2)").arg(fmt::diaSemana(d), fmt::diaMes(d));
    return QStringLiteral("%1, %2").arg(fmt::diaSemana(d), fmt::data(d));
}

// Counts admitted entries by hour on the same weekday over the 28 days before today, which is four
// such days. Today is excluded because it is still incomplete. Somebody who enters twice counts
// twice.
int horaDePico(const Estado& e, const QDate& d) {
    std::map<int, int> porHora;
    for (const auto& a : e.acessos)
        if (a.autorizado && a.direcao == QLatin1String("entrada") && a.quando.date() < e.hoje() &&
            a.quando.date().dayOfWeek() == d.dayOfWeek() && a.quando.date() >= e.hoje().addDays(-28))
            ++porHora[a.quando.time().hour()];
    // With no matching entry there is no maximum to read, so 7 o'clock is assumed.
    if (porHora.empty()) return 7;
    // The map is ordered by hour and max_element returns the first maximum, so a tie goes to the
    // earlier hour.
    return std::max_element(porHora.begin(), porHora.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// Past days are answered with the number of people admitted, today and later days with the
// forecast. A past day without records reads as 0.
QString sobrePessoas(Estado& e, const QDate& d) {
    const QDate hoje = e.hoje();
    const auto porDia = e.pessoasPorDia();
    const int vieram = porDia.count(d) ? porDia.at(d) : 0;
    // Yesterday has its own sentence because nomeDoDia starts with "ontem", which would not read
    // well after "Em".
    if (d == hoje.addDays(-1))
        return QStringLiteral("Ontem (%1, %2) vieram %3 pessoas.").arg(fmt::diaSemana(d), fmt::diaMes(d)).arg(vieram);
    if (d < hoje) return QStringLiteral("Em %1 vieram %2 pessoas.").arg(nomeDoDia(d, hoje)).arg(vieram);
    const int previstas = qRound(e.previsaoPessoas(d));
    QString t = QStringLiteral("Para %1 espero cerca de %2 pessoas, com pico de entrada por volta das %3:00.")
                    .arg(nomeDoDia(d, hoje))
                    .arg(previstas)
                    .arg(horaDePico(e, d), 2, 10, QLatin1Char('0'));
    if (d == hoje) {
        // The two figures differ on purpose: vieram counts each person admitted today once,
        // including those who have left, while the open entries are those still inside. If 40 came
        // and 12 left, the text says 40 and 28.
        const int agora = static_cast<int>(e.entradasAbertas().size());
        t += QStringLiteral(" Até agora entraram %1 e há %2 no local.").arg(vieram).arg(agora);
    }
    if (const char* f = feriado(d)) t += QStringLiteral(" É feriado (%1).").arg(QString::fromUtf8(f));
    return t;
}

QString sobreComida(Estado& e, const QDate& d, const QString& q) {
    const QDate hoje = e.hoje();
    std::vector<QString> refeicoes;
    // The meal keys carry no accents and neither does the question, so "almoço" is found as
    // "almoco". Several meals may match; when none does, the answer covers them all.
    for (const auto& r : kRefeicoes)
        if (q.contains(fmt::semAcentos(QString::fromUtf8(r.valor)))) refeicoes.push_back(QString::fromUtf8(r.valor));
    const bool todas = refeicoes.empty();
    if (todas)
        for (const auto& r : kRefeicoes) refeicoes.push_back(QString::fromUtf8(r.valor));

    // Uses find because operator[] would add an empty kitchen day just from being asked about it.
    // A day that is absent counts as 0 kg below.
    auto dia = e.cozinha.find(d);
    if (d < hoje) {
        double prod = 0, desp = 0;
        for (const auto& r : refeicoes)
            if (dia != e.cozinha.end()) {
                // The count check is needed because at() throws for a meal with no figure that
                // day.
                prod += dia->second.produzido.count(r) ? dia->second.produzido.at(r) : 0;
                desp += dia->second.desperdicio.count(r) ? dia->second.desperdicio.at(r) : 0;
            }
        return QStringLiteral("Em %1 foram produzidos %2 kg%3 e sobraram %4 kg.")
            .arg(nomeDoDia(d, hoje), fmt::num(prod, 1),
                 todas ? QString() : QStringLiteral(" de %1").arg(rotuloRefeicao(refeicoes.front()).toLower()),
                 fmt::num(desp, 1));
    }
    QStringList partes;
    double total = 0;
    for (const auto& r : refeicoes) {
        const double kg = e.previsaoKg(d, r);
        // Adds the unrounded values, so the total shown can differ by a tenth or so from the sum
        // of the parts shown.
        total += kg;
        partes << QStringLiteral("%1 %2 kg").arg(rotuloRefeicao(r).toLower(), fmt::num(kg, 1));
    }
    if (!todas && refeicoes.size() == 1)
        return QStringLiteral("Para o %1 de %2, prepare cerca de %3 kg.")
            .arg(rotuloRefeicao(refeicoes.front()).toLower(), nomeDoDia(d, hoje), fmt::num(total, 1));
    QString lista = partes.join(QStringLiteral(", "));
    // Turns the last separator into " e ", so "a, b, c" becomes "a, b e c". The decimal comma in
    // "12,5 kg" has no space after it and is not mistaken for a separator.
    if (const qsizetype ultima = lista.lastIndexOf(QStringLiteral(", ")); ultima >= 0)
        lista.replace(ultima, 2, QStringLiteral(" e "));
    return QStringLiteral("Para %1 a previsão é de %2 kg de comida: %3.")
        .arg(nomeDoDia(d, hoje), fmt::num(total, 1), lista);
}

QString sobreDesperdicio(const Estado& e) {
    double prod = 0, desp = 0;
    std::map<QString, double> porRefeicao;
    // Covers the seven full days before today: on the 15th, the 8th to the 14th. lower_bound also
    // works when the first day has no record, and missing days are simply passed over.
    for (auto it = e.cozinha.lower_bound(e.hoje().addDays(-7)); it != e.cozinha.end() && it->first < e.hoje(); ++it) {
        for (const auto& [r, v] : it->second.produzido) prod += v;
        for (const auto& [r, v] : it->second.desperdicio) {
            desp += v;
            porRefeicao[r] += v;
        }
    }
    // Also protects the percentage below from a division by zero.
    if (prod <= 0) return QStringLiteral("Ainda não há pesagens suficientes para falar do desperdício.");
    // Production may exist without any registered waste. The map is then empty and the result is
    // end(), which the text shows as a dash and 0 kg.
    auto maior = std::max_element(porRefeicao.begin(), porRefeicao.end(),
                                  [](const auto& a, const auto& b) { return a.second < b.second; });
    return QStringLiteral(
               "Nos últimos 7 dias sobraram %1 kg, %2% do que foi produzido (meta: 5%). A refeição com "
               "mais sobra foi %3, com %4 kg.")
        .arg(fmt::num(desp, 1), fmt::num(desp * 100 / prod, 1),
             maior == porRefeicao.end() ? QStringLiteral("—") : rotuloRefeicao(maior->first).toLower(),
             fmt::num(maior == porRefeicao.end() ? 0 : maior->second, 1));
}

// Starts tomorrow, and a date named in the question plays no part.
QString sobreSemana(Estado& e) {
    QStringList dias;
    for (int i = 1; i <= 7; ++i) {
        const QDate d = e.hoje().addDays(i);
        dias << QStringLiteral("%1 %2: %3 pessoas")
                    .arg(fmt::diaSemana(d), fmt::diaMes(d))
                    .arg(qRound(e.previsaoPessoas(d)));
    }
    return QStringLiteral("Previsão para os próximos 7 dias — ") + dias.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// The order of the tests chooses the answer, since one question can match several lists. For
// example, "Quantas pessoas vêm amanhã?" becomes "quantas pessoas vem amanha?", matches only the
// people words and goes to sobrePessoas with tomorrow's date.
QString responder(Estado& e, const QString& pergunta) {
    const QString q = fmt::semAcentos(pergunta);
    const QDate d = dataDaPergunta(q, e.hoje());
    const bool comida = temAlgum(q, {"comida", "aliment", "kg", "quilo", "prepar", "produz", "refeic", "cafe", "almoco",
                                     "jantar", "ceia", "cozinh"});
    const bool pessoas = temAlgum(
        q, {"pessoa", "gente", "movimento", "funcionari", "quantos", "quantas", "vem", "vir", "entra", "presen"});
    // Comes before the food test because a question about leftovers often has a food word too, as
    // in "quanta comida sobra?".
    if (temAlgum(q, {"desperd", "sobra", "lixo"})) return sobreDesperdicio(e);
    if (temAlgum(q, {"precisao", "acuracia", "acerto"})) {
        int dias = 0;
        const auto acc = e.acuracia(&dias);
        return acc ? QStringLiteral("Nos últimos 30 dias acertei %1% da produção, em %2 dias avaliados.")
                         .arg(fmt::num(*acc, 1))
                         .arg(dias)
                   : QStringLiteral("Ainda não tenho dias suficientes para medir minha precisão.");
    }
    // Takes precedence over people and food, so "quantas pessoas na semana" gets the seven-day
    // list instead of a single day.
    if (q.contains(QLatin1String("semana"))) return sobreSemana(e);
    // "previsao para" is enough for both answers even when neither people nor food is mentioned.
    if (q.contains(QLatin1String("previsao para")) || (comida && pessoas))
        return sobrePessoas(e, d) + QLatin1Char(' ') + sobreComida(e, d, q);
    if (comida) return sobreComida(e, d, q);
    if (pessoas) return sobrePessoas(e, d);
    return QStringLiteral(
        "Posso ajudar com previsões de pessoas e de comida. Tente, por exemplo: "
        "\"Quantas pessoas vêm amanhã?\" ou \"Quanto preparar de almoço hoje?\".");
}

Resposta perguntar(Contexto& c) {
    // Trimming comes first, so a message of spaces is refused as empty and the limit applies to
    // what is left. Exactly 1000 UTF-16 units are still accepted.
    const QString pergunta = c.corpo.texto("mensagem").trimmed();
    if (pergunta.isEmpty()) falhar(400, QStringLiteral("Escreva uma pergunta."));
    if (pergunta.size() > 1000) falhar(400, QStringLiteral("A pergunta é longa demais."));
    return ok({{"resposta", js(responder(c.estado, pergunta))}, {"hora", js(fmt::hora(c.estado.agora()))}});
}

}  // namespace

// One path serves both, told apart by the method. No conversation is kept: each question is
// answered from its own text and the current state.
void rotasAssistente(Api& api) {
    api.get("/assistente", inicio);
    api.post("/assistente", perguntar);
}

}  // namespace portiva::simulador
