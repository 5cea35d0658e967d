/*
 * Keeps the in-memory state of a simulated canteen with turnstiles and answers questions about it:
 * who passed, who is inside, how many meals to expect and which alerts to show. Passes enter
 * through passar, which appends to the acessos log; presence, visits and daily counts are all
 * worked out from that log rather than stored beside it. Two of those results are cached against
 * versao_, so a change to the log must also change versao_. Forecasts build on the daily counts,
 * alerts build on forecasts and kitchen records, and the fmt helpers at the end turn values into
 * Brazilian Portuguese text.
 */
#include "modelo.h"

#include <cmath>
#include <iterator>
#include <set>

namespace portiva::simulador {

// Searches the half-open range from begin to end and hands back valor itself when nothing matches,
// so an unknown code is still shown. Values are read as Latin-1 and labels as UTF-8, which is why
// accents belong only in the labels.
QString rotuloDe(const OpcaoFixa* begin, const OpcaoFixa* end, const QString& valor) {
    for (auto* o = begin; o != end; ++o)
        if (valor == QLatin1String(o->valor)) return QString::fromUtf8(o->rotulo);
    return valor;
}

namespace {
struct Feriado {
    int dia, mes;
    const char* nome;
};
// Only holidays with a fixed day and month fit this table, because the lookup ignores the year.
constexpr Feriado kFeriados[] = {{1, 1, "Confraternização Universal"},
                                 {21, 4, "Tiradentes"},
                                 {1, 5, "Dia do Trabalho"},
                                 {7, 9, "Independência do Brasil"},
                                 {12, 10, "Nossa Senhora Aparecida"},
                                 {2, 11, "Finados"},
                                 {15, 11, "Proclamação da República"},
                                 {20, 11, "Dia da Consciência Negra"},
                                 {25, 12, "Natal"}};
}  // namespace

// Returns a pointer to static UTF-8 text, or null on an ordinary day; previsaoPessoas uses it
// simply as a yes or no.
const char* feriado(const QDate& d) {
    for (const auto& f : kFeriados)
        if (f.dia == d.day() && f.mes == d.month()) return f.nome;
    return nullptr;
}

// Kilograms of food per expected person for one meal. An unknown meal code weighs 0, so its
// computed forecast is 0 kg rather than an error.
double kgPorPessoa(const QString& refeicao) {
    if (refeicao == QLatin1String("cafe")) return 0.15;
    if (refeicao == QLatin1String("almoco")) return 0.57;
    if (refeicao == QLatin1String("jantar")) return 0.19;
    if (refeicao == QLatin1String("ceia")) return 0.045;
    return 0.0;
}

Estado::Estado(quint32 semente) : rng(semente) {}

// Joins the state version and the newest pass id, for example "v12-340", so the text differs as
// soon as either number does. An empty log counts as id 0.
QString Estado::assinatura() const {
    return QStringLiteral("v%1-%2").arg(versao_).arg(acessos.empty() ? 0 : acessos.back().id);
}

// The id >= 1 test must come first: for id 0 the index size_t(0) - 1 would wrap around to a huge
// number. The pointer refers to the stored element, so edits through it change the state, and it
// must not be kept across changes to the list.
Pessoa* Estado::pessoa(int id) {
    // Ids are handed out in order and nobody is ever removed, so the id is the place in the list.
    if (id >= 1 && size_t(id) <= pessoas.size() && pessoas[size_t(id) - 1].id == id) return &pessoas[size_t(id) - 1];
    // Falls back to a full search if the element at that place carries another id.
    for (auto& p : pessoas)
        if (p.id == id) return &p;
    return nullptr;
}

Conta* Estado::conta(int id) {
    for (auto& c : contas)
        if (c.id == id) return &c;
    return nullptr;
}

Dispositivo* Estado::dispositivo(int id) {
    for (auto& d : dispositivos)
        if (d.id == id) return &d;
    return nullptr;
}

// The uid must match exactly, including letter case. cartao is optional and is written only when a
// card is found, so callers should set it to null beforehand.
Pessoa* Estado::donoDoCartao(const QString& uid, Cartao** cartao) {
    for (auto& p : pessoas)
        for (auto& c : p.cartoes)
            if (c.uid == uid) {
                if (cartao) *cartao = &c;
                return &p;
            }
    return nullptr;
}

Pessoa* Estado::donoDoCartaoId(int cartaoId, Cartao** cartao) {
    for (auto& p : pessoas)
        for (auto& c : p.cartoes)
            if (c.id == cartaoId) {
                if (cartao) *cartao = &c;
                return &p;
            }
    return nullptr;
}

Pessoa* Estado::pessoaPorMatricula(const QString& matricula) {
    // Without this test an empty number would match the first person who has no matricula.
    if (matricula.isEmpty()) return nullptr;
    for (auto& p : pessoas)
        if (p.matricula == matricula) return &p;
    return nullptr;
}

// Handles one card reading and logs it whether or not it is allowed. Refusals are tested in order:
// unknown card, inactive card, inactive person; the first that applies sets the message.
Passagem Estado::passar(int dispositivoId, const QString& uid) {
    Passagem r;
    r.uid = uid;
    const QDateTime t = agora();
    Acesso a;
    a.id = proximoIdAcesso++;
    a.quando = t;
    a.uid = uid;
    a.dispositivoId = dispositivoId;
    // A refused pass keeps this direction in the log. It doesn't affect presence or visits, since
    // both skip unauthorized entries.
    a.direcao = QStringLiteral("entrada");
    a.autorizado = false;
    // Any reading proves that the device is alive, even one from an unknown card. An unknown
    // device id changes nothing here, and the pass is still processed.
    if (auto* d = dispositivo(dispositivoId)) {
        d->online = true;
        d->ultimoSinal = t;
    }
    Cartao* cartao = nullptr;
    Pessoa* p = donoDoCartao(uid, &cartao);
    if (!p) {
        r.mensagem = QStringLiteral("Cartão não cadastrado. Acesso negado.");
        // The index operator creates the record on the first reading of this uid; later readings
        // raise its count and overwrite the device and time.
        auto& l = leiturasAvulsas[uid];
        l.uid = uid;
        ++l.leituras;
        l.dispositivoId = dispositivoId;
        l.quando = t;
    } else {
        a.pessoaId = p->id;
        r.nome = p->nome;
        if (!cartao->ativo) {
            r.mensagem = QStringLiteral("Cartão inativo. Acesso negado.");
        } else if (!p->ativo) {
            r.mensagem = QStringLiteral("Pessoa inativa. Acesso negado.");
        } else {
            // The direction is not sent by the device but inferred: whoever has an open entry
            // today is leaving, anyone else is arriving. This must be settled before the new pass
            // joins acessos. An entry left open yesterday doesn't count, so the next day's first
            // pass is again an entry.
            const bool dentro = presente(p->id);
            a.direcao = dentro ? QStringLiteral("saida") : QStringLiteral("entrada");
            a.autorizado = true;
            r.autorizado = true;
            r.direcao = a.direcao;
            r.mensagem = dentro ? QStringLiteral("Saída liberada.") : QStringLiteral("Entrada liberada.");
        }
    }
    acessos.push_back(a);
    // Called after the push, so that whatever reacts to the change already finds the new pass in
    // the log.
    mudou();
    return r;
}

// A token grants a session: from the system's generator, never from the seeded
// one (whoever knows the seed would know the tokens of the seeded sessions).
QString Estado::novoToken() {
    QString t = QStringLiteral("stv_");
    // Four 32-bit numbers, each padded to eight hex digits, give a constant length of 36
    // characters with the prefix. Without the padding, a small number would shorten the token.
    for (int i = 0; i < 4; ++i)
        t += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return t;
}

// Eight uppercase hex digits, zero-padded: 0x1a2b becomes "00001A2B". The number comes from the
// seeded generator, so the same seed and the same order of draws repeat the same uids.
QString Estado::novoUid() {
    return QStringLiteral("%1").arg(rng.generate(), 8, 16, QLatin1Char('0')).toUpper();
}

bool Estado::presente(int pessoaId) const {
    return entradaDeHoje(pessoaId).has_value();
}

std::optional<QDateTime> Estado::entradaDeHoje(int pessoaId) const {
    const auto& abertas = entradasAbertas();
    auto it = abertas.find(pessoaId);
    if (it == abertas.end()) return std::nullopt;
    return it->second;
}

// Maps each person now inside to the time of their entry. The reference points at the cache, which
// a later call may clear and refill, so copy whatever must outlive that.
const std::map<int, QDateTime>& Estado::entradasAbertas() const {
    const QDate dia = hoje();
    // The day is part of the key because presence empties at midnight even if nothing has changed
    // the state.
    if (versaoPresenca_ == versao_ && diaPresenca_ == dia) return presenca_;
    // Today's authorized passes in order: an entry opens, an exit closes.
    presenca_.clear();
    // Walks back from the end to the first pass of today, which avoids reading the whole history.
    // This relies on acessos being in time order.
    auto it = acessos.end();
    while (it != acessos.begin() && std::prev(it)->quando.date() == dia) --it;
    for (; it != acessos.end(); ++it) {
        if (!it->autorizado || !it->pessoaId) continue;
        if (it->direcao == QLatin1String("entrada"))
            presenca_[it->pessoaId] = it->quando;
        else
            presenca_.erase(it->pessoaId);
    }
    versaoPresenca_ = versao_;
    diaPresenca_ = dia;
    return presenca_;
}

// Pairs entries with exits over the whole log, one Visita per authorized entry, in log order. A
// visit without a matching exit stays in the result with no saida.
std::vector<Visita> Estado::visitas() const {
    std::vector<Visita> out;
    // Holds positions in out rather than pointers, since out may move its elements as it grows. A
    // second entry without an exit replaces the position, leaving the earlier visit open for good.
    std::map<int, size_t> aberta;
    for (const auto& a : acessos) {
        if (!a.autorizado || a.pessoaId == 0) continue;
        if (a.direcao == QLatin1String("entrada")) {
            aberta[a.pessoaId] = out.size();
            out.push_back({a.id, a.pessoaId, a.quando.date(), a.quando, std::nullopt});
            continue;
        }
        auto it = aberta.find(a.pessoaId);
        if (it == aberta.end()) continue;
        Visita& v = out[it->second];
        // An exit on a later day still closes the visit but is not recorded as its end, so no
        // visit spans midnight.
        if (v.dia == a.quando.date()) v.saida = a.quando;
        aberta.erase(it);
    }
    return out;
}

// Counts different people per day, not passes: someone who enters, leaves and returns on the same
// day adds 1, because the set accepts each day and person pair once. Days without authorized
// passes are missing from the map.
std::map<QDate, int> Estado::pessoasPorDia() const {
    if (versaoCache_ == versao_) return pessoasPorDiaCache_;
    std::set<std::pair<QDate, int>> vistos;
    std::map<QDate, int> out;
    for (const auto& a : acessos)
        if (a.autorizado && a.pessoaId && vistos.insert({a.quando.date(), a.pessoaId}).second) ++out[a.quando.date()];
    versaoCache_ = versao_;
    pessoasPorDiaCache_ = out;
    return out;
}

// Averages up to four earlier days of the same weekday, then reduces the result if the requested
// date is a holiday.
double Estado::previsaoPessoas(const QDate& pedido) const {
    const auto porDia = pessoasPorDia();
    const QDate ref = hoje();
    // A far date is forecast like the same weekday of the coming weeks.
    QDate dia = pedido;
    // Moves the date back by whole weeks to 21 to 27 days from today, keeping its weekday. For 30
    // days ahead, 30 / 7 is 4, less 3 is 1, so it goes back one week to 23 days ahead.
    if (dia > ref.addDays(28)) dia = dia.addDays(-7 * (ref.daysTo(dia) / 7 - 3));
    // The same weekday of the four weeks before, counting only finished days.
    double soma = 0;
    int n = 0;
    // Weeks not yet finished are skipped without using up one of the four places. For a date 23
    // days ahead, the steps at 16, 9 and 2 days ahead are passed over and those 5, 12, 19 and 26
    // days ago are used. The 100-day limit ends the search for dates far in the past.
    for (QDate d = dia.addDays(-7); n < 4 && d >= ref.addDays(-100); d = d.addDays(-7)) {
        if (d >= ref) continue;
        auto it = porDia.find(d);
        // A day missing from the map counts as zero people and still weighs in the average.
        soma += it == porDia.end() ? 0 : it->second;
        ++n;
    }
    // On holidays only the on-call few come in.
    return (n ? soma / n : 0.0) * (feriado(pedido) ? 0.15 : 1.0);
}

// A forecast stored for that day and meal wins over the computed one. Otherwise it is people times
// kilograms, rounded to one decimal: 133 people at ceia give 5.985, shown as 6.0.
double Estado::previsaoKg(const QDate& dia, const QString& refeicao) const {
    auto it = cozinha.find(dia);
    if (it != cozinha.end()) {
        auto m = it->second.previsto.find(refeicao);
        if (m != it->second.previsto.end()) return m->second;
    }
    return std::round(previsaoPessoas(dia) * kgPorPessoa(refeicao) * 10) / 10;
}

// Forecast accuracy in percent over the 30 days before today, as one minus the mean relative
// error. A mean error of 0.083 gives 91.7; errors averaging above 100 % make it negative.
std::optional<double> Estado::acuracia(int* dias) const {
    double somaErro = 0;
    int n = 0;
    const QDate ref = hoje();
    for (QDate d = ref.addDays(-30); d < ref; d = d.addDays(1)) {
        auto it = cozinha.find(d);
        if (it == cozinha.end()) continue;
        double prev = 0, prod = 0;
        for (const auto& [k, v] : it->second.produzido) {
            prod += v;
            // Adds the forecast only for meals that were produced, so both totals cover the same
            // meals.
            prev += previsaoKg(d, k);
        }
        if (prod <= 0 || prev <= 0) continue;
        somaErro += std::abs(prod - prev) / prev;
        ++n;
    }
    // The number of usable days is reported even when there are too few of them, fewer than five,
    // to give a percentage.
    if (dias) *dias = n;
    if (n < 5) return std::nullopt;
    return std::round((1.0 - somaErro / n) * 1000) / 10;
}

namespace {

Json alerta(const char* tipo, const QString& titulo, const QString& descricao, const QString& link,
            const QString& data = {}) {
    return Json{{"tipo", tipo},
                {"titulo", js(titulo)},
                {"descricao", js(descricao)},
                {"data", data.isEmpty() ? Json(nullptr) : js(data)},
                {"link", js(link)}};
}

}  // namespace

// Builds every alert that applies, each paired with its notification key, and filters by the
// account's choices only at the end.
Json Estado::alertas(const Conta& conta) const {
    std::vector<std::pair<QString, Json>> todos;
    const QDate dia = hoje();

    int negados = 0;
    QDateTime ultimoNegado;
    // Reading backwards stops at the first pass from another day, and the first refusal met is the
    // latest one, whose time goes into the text.
    for (auto it = acessos.rbegin(); it != acessos.rend() && it->quando.date() == dia; ++it)
        if (!it->autorizado) {
            if (!negados) ultimoNegado = it->quando;
            ++negados;
        }
    if (negados)
        todos.emplace_back(
            QStringLiteral("acesso_negado"),
            alerta("aviso", QStringLiteral("Acessos negados hoje"),
                   QStringLiteral("%1 %2 na catraca hoje; a última às %3.")
                       .arg(negados)
                       .arg(negados == 1 ? QStringLiteral("passagem recusada") : QStringLiteral("passagens recusadas"))
                       .arg(fmt::hora(ultimoNegado)),
                   QStringLiteral("/relatorios")));

    for (const auto& d : dispositivos)
        if (!d.online)
            todos.emplace_back(
                QStringLiteral("dispositivo"),
                alerta("aviso", QStringLiteral("Dispositivo sem sinal"),
                       d.ultimoSinal.isValid()
                           ? QStringLiteral("%1 está sem sinal desde %2.").arg(d.nome, fmt::quando(d.ultimoSinal, dia))
                           : QStringLiteral("%1 ainda não enviou nenhum sinal.").arg(d.nome),
                       QStringLiteral("/configuracoes#iot")));

    // Yesterday's kitchen: waste against the 5 % goal, production against the forecast.
    if (auto it = cozinha.find(dia.addDays(-1)); it != cozinha.end() && !it->second.produzido.empty()) {
        double prod = 0, prev = 0, desp = 0;
        for (const auto& [k, v] : it->second.produzido) {
            prod += v;
            prev += previsaoKg(it->first, k);
        }
        for (const auto& [k, v] : it->second.desperdicio) desp += v;
        const double pct = prod > 0 ? desp / prod * 100 : 0;
        // Exactly 5 % still meets the goal. With nothing produced, pct is 0, which avoids a
        // division by zero.
        if (pct > 5)
            todos.emplace_back(
                QStringLiteral("desperdicio"),
                alerta("aviso", QStringLiteral("Desperdício acima da meta"),
                       QStringLiteral("Ontem o desperdício foi de %1% da produção (meta: 5%).").arg(fmt::num(pct, 1)),
                       QStringLiteral("/acessos")));
        else
            todos.emplace_back(
                QStringLiteral("desperdicio"),
                alerta(
                    "sucesso", QStringLiteral("Desperdício dentro da meta"),
                    QStringLiteral("Ontem sobraram %1 kg, %2% da produção.").arg(fmt::num(desp, 1), fmt::num(pct, 1)),
                    QStringLiteral("/acessos")));
        if (prev > 0) {
            const double erro = std::abs(prod - prev) / prev * 100;
            // Only a close forecast is announced; an error of 8 % or more adds no alert.
            if (erro < 8)
                todos.emplace_back(
                    QStringLiteral("previsao"),
                    alerta("sucesso", QStringLiteral("Previsão acertada"),
                           QStringLiteral("A produção de ontem ficou a %1% da previsão.").arg(fmt::num(erro, 1)),
                           QStringLiteral("/painel")));
        }
    }

    const QDate amanha = dia.addDays(1);
    double kg = 0;
    for (const auto& r : kRefeicoes) kg += previsaoKg(amanha, QString::fromUtf8(r.valor));
    todos.emplace_back(QStringLiteral("previsao"), alerta("info", QStringLiteral("Previsão para amanhã"),
                                                          QStringLiteral("Cerca de %1 pessoas e %2 kg de comida (%3).")
                                                              .arg(qRound(previsaoPessoas(amanha)))
                                                              .arg(fmt::num(kg, 1), fmt::diaSemana(amanha)),
                                                          QStringLiteral("/assistente"), fmt::data(amanha)));

    Json out = Json::array();
    for (auto& [chave, a] : todos) {
        auto it = conta.notificacoes.find(chave);
        // A key absent from the account's settings counts as switched on, so only an explicit
        // false hides an alert.
        if (it == conta.notificacoes.end() || it->second) out.push_back(std::move(a));
    }
    return out;
}

// Builds the full list just to count it, which keeps the number equal to what the account sees.
int Estado::contarAlertas(const Conta& conta) const {
    return static_cast<int>(alertas(conta).size());
}

Json Estado::empresaJson() const {
    return Json{{"id", 1},
                {"nome", "Alimentos Serra Verde Ltda."},
                {"cnpj", "12.345.678/0001-90"},
                {"cidade", "Caxias do Sul"},
                {"estado", "RS"},
                {"horario_funcionamento", "Segunda a sábado, das 06:00 às 23:00"}};
}

Json Estado::usuarioJson(const Conta& c) const {
    // Empty optional fields go out as null instead of an empty string.
    auto opcional = [](const QString& s) { return s.isEmpty() ? Json(nullptr) : js(s); };
    return Json{{"id", c.id},
                {"nome", js(c.nome)},
                {"email", js(c.email)},
                {"perfil", js(c.perfil)},
                {"cargo", opcional(c.cargo)},
                {"telefone", opcional(c.telefone)},
                {"matricula", opcional(c.matricula)},
                {"foto", opcional(c.foto)},
                {"empresa", empresaJson()}};
}

// Presence is passed in by the caller and is not looked up here.
Json Estado::pessoaCadastroJson(const Pessoa& p, bool estaPresente) const {
    // Member by member rather than from braces: the registry has thousands of these.
    Json cartoes = Json::array();
    for (const auto& c : p.cartoes) {
        // The reference k is valid only until the next emplace_back, so each card is filled in
        // before the following one is added.
        Json& k = cartoes.emplace_back(Json::object());
        k["id"] = c.id;
        k["uid"] = js(c.uid);
        k["ativo"] = c.ativo;
    }
    Json j = Json::object();
    j["id"] = p.id;
    j["nome"] = js(p.nome);
    j["cargo"] = js(p.cargo);
    j["categoria"] = js(p.categoria);
    j["categoriaRotulo"] = js(rotuloCategoria(p.categoria));
    j["matricula"] = js(p.matricula);
    j["ativo"] = p.ativo;
    j["presente"] = estaPresente;
    j["cartoes"] = std::move(cartoes);
    return j;
}

// For a token made by novoToken, the mask shows the prefix, the first four hex digits and the last
// four, hiding the 24 between them.
Json Estado::dispositivoJson(const Dispositivo& d) const {
    // The list never shows a whole token: it is shown once, when issued.
    const QString mascara = d.token.left(8) + QStringLiteral("••••") + d.token.right(4);
    return Json{{"id", d.id},
                {"nome", js(d.nome)},
                {"tipo", js(d.tipo)},
                {"tipo_rotulo", js(rotuloTipo(d.tipo))},
                {"localizacao", js(d.localizacao)},
                {"token", js(mascara)},
                {"status", d.online ? "online" : "offline"},
                {"ultimo_sinal", d.ultimoSinal.isValid() ? js(fmt::quando(d.ultimoSinal, hoje())) : "nunca"}};
}

// ---------------------------------------------------------------------------

namespace fmt {

QString hora(const QDateTime& t) {
    return t.toString(QStringLiteral("HH:mm"));
}

// Leftover seconds are dropped, not rounded: 3900 gives "1h 05min", 2700 gives "45min" and 59
// gives "0min".
QString duracao(qint64 segundos) {
    const qint64 h = segundos / 3600, m = (segundos % 3600) / 60;
    if (h == 0) return QStringLiteral("%1min").arg(m);
    return QStringLiteral("%1h %2min").arg(h).arg(m, 2, 10, QLatin1Char('0'));
}

QString quando(const QDateTime& t, const QDate& hoje) {
    if (t.date() == hoje) return QStringLiteral("hoje às ") + hora(t);
    if (t.date() == hoje.addDays(-1)) return QStringLiteral("ontem às ") + hora(t);
    return diaMes(t.date()) + QStringLiteral(" às ") + hora(t);
}

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
QString diaMes(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM"));
}
QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

namespace {
const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
// Monday comes first to match QDate::dayOfWeek, which runs from 1 for Monday to 7 for Sunday.
const char* const kDias[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira",   "sábado",      "domingo"};
QString capitalizar(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}
}  // namespace

// The date must be valid: an invalid QDate has month 0, which would index before the table. The
// same holds for diaSemana and extenso.
QString mesRotulo(const QDate& d) {
    return capitalizar(QString::fromUtf8(kMeses[d.month() - 1])) + QStringLiteral(" de ") + QString::number(d.year());
}

QString diaSemana(const QDate& d) {
    return QString::fromUtf8(kDias[d.dayOfWeek() - 1]);
}

QString extenso(const QDate& d) {
    return capitalizar(diaSemana(d)) +
           QStringLiteral(", %1 de %2 de %3").arg(d.day()).arg(QString::fromUtf8(kMeses[d.month() - 1])).arg(d.year());
}

// Formats with a comma for decimals and dots between thousands: 1234567.891 with one decimal
// becomes "1.234.567,9". The sign is set aside first, because grouping "-123" as text would give
// "-.123".
QString num(double v, int casas) {
    const bool negativo = v < 0;
    QString t = QString::number(std::abs(v), 'f', casas);
    QString inteiro = t.section(QLatin1Char('.'), 0, 0);
    const QString fracao = casas > 0 ? t.section(QLatin1Char('.'), 1, 1) : QString();
    // Going from right to left keeps the remaining positions correct after each inserted dot.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
    QString out = inteiro;
    if (!fracao.isEmpty()) out += QLatin1Char(',') + fracao;
    return negativo ? QLatin1Char('-') + out : out;
}

// Decomposition splits an accented letter into its base letter and a combining mark; dropping the
// marks and lowercasing turns "São" into "sao".
QString semAcentos(const QString& s) {
    const QString n = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(n.size());
    for (QChar c : n)
        if (c.category() != QChar::Mark_NonSpacing) out += c.toLower();
    return out;
}

}  // namespace fmt

}  // namespace portiva::simulador
