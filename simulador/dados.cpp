// The demo company: every seeded record is made here, from one random seed.
#include "modelo.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <set>

namespace portiva::simulador {

namespace {

// The people whose history is seeded in full; a larger company adds generated people after them.
constexpr int kPessoasFixas = 60;

// umDe picks an entry by its position, so adding, removing or reordering names here or in the
// lists below changes the people a given seed yields. With 48 given names and 32 surnames there
// are 1536 plain two-part names before any second surname.
const char* const kNomes[] = {
    "Ana",       "Bruno",   "Camila",  "Diego",   "Eduarda",  "Felipe",   "Gabriela", "Henrique", "Isabela",  "João",
    "Juliana",   "Lucas",   "Larissa", "Marcos",  "Mariana",  "Natália",  "Otávio",   "Patrícia", "Rafael",   "Renata",
    "Rodrigo",   "Sabrina", "Thiago",  "Vanessa", "Vinícius", "Aline",    "Carlos",   "Daniela",  "Fernanda", "Gustavo",
    "Letícia",   "Mateus",  "Paula",   "Roberto", "Simone",   "Tatiane",  "Wagner",   "Adriana",  "Cláudio",  "Elaine",
    "Francisco", "Jéssica", "Leandro", "Luciana", "Márcio",   "Priscila", "Sérgio",   "Viviane"};
const char* const kSobrenomes[] = {"Silva",     "Santos",   "Oliveira", "Souza",  "Rodrigues", "Ferreira", "Alves",
                                   "Pereira",   "Lima",     "Gomes",    "Costa",  "Ribeiro",   "Martins",  "Carvalho",
                                   "Araújo",    "Melo",     "Barbosa",  "Rocha",  "Dias",      "Nunes",    "Moreira",
                                   "Cardoso",   "Teixeira", "Correia",  "Mendes", "Pinto",     "Castro",   "Zanella",
                                   "Bortolini", "Tonin",    "Dal Pont", "Fontana"};
const char* const kCargosOperador[] = {"Operador de Produção",
                                       "Auxiliar de Cozinha",
                                       "Cozinheira",
                                       "Operador de Empilhadeira",
                                       "Auxiliar de Limpeza",
                                       "Estoquista",
                                       "Embaladora",
                                       "Auxiliar de Produção",
                                       "Copeira",
                                       "Açougueiro"};
const char* const kCargosSupervisor[] = {"Supervisor de Produção", "Nutricionista", "Supervisora de Turno",
                                         "Coordenador de Logística", "Líder de Cozinha"};
const char* const kCargosPrestador[] = {"Eletricista (terceirizado)",
                                        "Técnico de Manutenção",
                                        "Segurança Patrimonial",
                                        "Jardineiro",
                                        "Consultor de TI",
                                        "Técnico de Refrigeração",
                                        "Dedetizador"};

// The array length N is deduced from the list, so a list can grow without a count to update. The
// texts are read as UTF-8 because many carry accents.
template <typename T, size_t N>
QString umDe(QRandomGenerator& rng, const T (&lista)[N]) {
    return QString::fromUtf8(lista[rng.bounded(static_cast<quint32>(N))]);
}

// generateDouble gives 0 up to but not including 1, so the result starts at a and stays below b,
// rounding aside. A draw of 0.5 between 6.5 and 17.5 gives 12.0.
double entre(QRandomGenerator& rng, double a, double b) {
    return a + (b - a) * rng.generateDouble();
}

// The two ids are fixed here and the web sessions below refer to them by number, so they must stay
// in step.
void gerarContas(Estado& e, const OpcoesDados& o) {
    Conta admin;
    admin.id = 1;
    admin.nome = QStringLiteral("Carla Mendes");
    admin.email = QStringLiteral("admin@serraverde.com.br");
    admin.senha = o.senhaAdmin;
    admin.perfil = QStringLiteral("admin");
    admin.cargo = QStringLiteral("Gerente de Operações");
    admin.telefone = QStringLiteral("(54) 99876-5432");
    admin.matricula = QStringLiteral("0001");
    admin.admin = true;

    Conta gestor;
    gestor.id = 2;
    gestor.nome = QStringLiteral("Rafael Oliveira");
    gestor.email = QStringLiteral("gestor@serraverde.com.br");
    gestor.senha = o.senhaGestor;
    gestor.perfil = QStringLiteral("gestor");
    gestor.cargo = QStringLiteral("Supervisor de Refeitório");
    gestor.telefone = QStringLiteral("(54) 98765-1234");
    gestor.matricula = QStringLiteral("0107");
    gestor.itensPagina = 10;

    // Must run before the copies into e.contas below: a later change to admin or gestor would not
    // reach the stored accounts.
    for (Conta* c : {&admin, &gestor})
        for (const auto& n : kNotificacoes) c->notificacoes[QString::fromUtf8(n.chave)] = n.disponivel;
    e.contas = {admin, gestor};

    const QDateTime agora = e.agora();
    // Stores a session and a token pointing at it. The session id is taken first and goes into the
    // token as sessaoWebId, where 0 would mean the app's own sign-in; proximoIdSessao starts at 1,
    // so the two cannot be confused.
    auto web = [&](int conta, const char* disp, bool celular, const char* ip, const QDateTime& quando) {
        SessaoWeb s{e.proximoIdSessao++, conta, QString::fromUtf8(disp), celular, QString::fromUtf8(ip), quando};
        e.sessoesWeb.push_back(s);
        e.tokens[e.novoToken()] = Token{conta, s.id};
    };
    web(1, "Chrome no Windows", false, "177.38.12.40", agora.addSecs(-2 * 3600));
    web(1, "Safari no iPhone", true, "189.6.77.21", agora.addDays(-1).addSecs(-3 * 3600));
    web(2, "Firefox no Linux", false, "200.150.3.8", agora.addDays(-3));
}

void gerarDispositivos(Estado& e) {
    const QDateTime agora = e.agora();
    // Ids follow the order of the calls below, starting at 1. umDia, gerarHistorico and
    // ajustarPresentes write devices 1 and 2 as plain numbers, so the two turnstiles must stay
    // first and in this order.
    auto novo = [&](const char* nome, const char* tipo, const char* local, bool online, qint64 segundosAtras) {
        Dispositivo d{e.proximoIdDispositivo++,     QString::fromUtf8(nome), QString::fromUtf8(tipo),
                      QString::fromUtf8(local),     e.novoToken(),           online,
                      agora.addSecs(-segundosAtras)};
        e.dispositivos.push_back(d);
    };
    // For an online device this age is provisional: ordenarAcessos replaces it with the time of
    // the latest record the device has. Offline devices and scales without records keep what is
    // set here.
    novo("Catraca · Entrada Principal", "rfid", "Portaria 1", true, 40);
    novo("Catraca · Refeitório", "hibrido", "Refeitório", true, 90);
    novo("Leitor RFID · Almoxarifado", "rfid", "Almoxarifado", true, 600);
    novo("Leitor Biométrico · Doca 2", "biometria", "Doca de carga", false, 2 * 86400 + 3 * 3600);
    novo("Balança · Cozinha Central", "balanca", "Cozinha", true, 300);
    novo("Balança · Refeitório", "balanca", "", false, 20 * 3600);
}

void gerarPessoas(Estado& e, int quantas) {
    // Names already given out; nomeNovo draws again until insert reports a new one, so the fixed
    // people have distinct names.
    std::set<QString> usados;
    auto nomeNovo = [&] {
        for (;;) {
            // The surname is drawn in a statement of its own because the operands of + have no
            // fixed order of evaluation; drawn in one expression, the same seed could give
            // different names with another compiler.
            const QString sobrenome = umDe(e.rng, kSobrenomes);
            // The second surname is drawn on every attempt but used about one time in three, and
            // not when it equals the first. Each attempt thus takes the same four draws whatever
            // their outcome.
            QString n = umDe(e.rng, kNomes) + QLatin1Char(' ') + sobrenome;
            if (const QString outro = umDe(e.rng, kSobrenomes); e.rng.bounded(3) == 0 && outro != sobrenome)
                n += QLatin1Char(' ') + outro;
            if (usados.insert(n).second) return n;
        }
    };
    for (int i = 0; i < std::min(quantas, kPessoasFixas); ++i) {
        Pessoa p;
        p.id = e.proximoIdPessoa++;
        p.nome = nomeNovo();
        // Position decides the category: 0 to 37 are operators, 38 to 45 supervisors, 46 to 59
        // contractors. A smaller company is cut from the end, so 40 people means 38 operators and
        // 2 supervisors.
        if (i < 38) {
            p.categoria = QStringLiteral("operador");
            p.cargo = umDe(e.rng, kCargosOperador);
        } else if (i < 46) {
            p.categoria = QStringLiteral("supervisor");
            p.cargo = umDe(e.rng, kCargosSupervisor);
        } else {
            p.categoria = QStringLiteral("prestador");
            p.cargo = umDe(e.rng, kCargosPrestador);
        }
        // Numbers run from 1001 by position, and gerarPessoasAlem goes on with the same formula
        // from position 60, so the two groups cannot clash. Contractors have none.
        if (p.categoria != QLatin1String("prestador")) p.matricula = QString::number(1001 + i);
        // Fixed positions guarantee the special cases whatever the seed: three inactive people
        // here, four without a card below, and position 20 with its only card switched off.
        p.ativo = !(i == 7 || i == 29 || i == 51);
        const bool semCartao = i == 12 || i == 33 || i == 42 || i == 58;
        // The current card is added first and an old one, if there is one, is put in front of it.
        // cartoes.back() is therefore the current card, which umDia and ajustarPresentes rely on.
        if (!semCartao) p.cartoes.push_back({e.proximoIdCartao++, e.novoUid(), i != 20});
        // Some keep an old card, switched off when the new one was handed out.
        if (!semCartao && i % 7 == 3) p.cartoes.insert(p.cartoes.begin(), {e.proximoIdCartao++, e.novoUid(), false});
        e.pessoas.push_back(p);
    }
}

// Hours are decimal: 7.5 is 07:30. The length is counted from the entry, so an entry at 6.6 with
// 8.2 hours ends at 14.8, that is 14:48.
struct Turno {
    double entrada;  // hour of day
    double horas;    // hours on site
};

// Values in braces are evaluated left to right, so the entry is drawn before the length on every
// compiler. The latest possible end is an afternoon operator's, 15.1 + 8.5 = 23.6 or 23:36, which
// keeps shifts within the day they began.
Turno turnoDe(const Pessoa& p, QRandomGenerator& rng) {
    if (p.categoria == QLatin1String("supervisor")) return {entre(rng, 7.4, 8.4), entre(rng, 9.0, 10.2)};
    if (p.categoria == QLatin1String("prestador")) return {entre(rng, 8.0, 10.5), entre(rng, 2.0, 7.0)};
    // Operators: the morning shift, or the afternoon one for every third person.
    if (p.id % 3 == 0) return {entre(rng, 14.6, 15.1), entre(rng, 8.1, 8.5)};
    return {entre(rng, 6.6, 7.1), entre(rng, 8.2, 8.7)};
}

// Qt counts weekdays from 1 for Monday to 7 for Sunday. The holiday test comes before the Saturday
// one, so a holiday on a Saturday gets the lower Sunday chance.
double chanceDeVir(const Pessoa& p, const QDate& d) {
    const int dow = d.dayOfWeek();
    const bool operador = p.categoria == QLatin1String("operador");
    if (dow == 7 || feriado(d)) return operador ? 0.08 : 0.0;
    if (dow == 6) return operador ? 0.35 : p.categoria == QLatin1String("supervisor") ? 0.2 : 0.05;
    if (p.categoria == QLatin1String("prestador")) return 0.35;
    return operador ? 0.9 : 0.92;
}

// The entry and, once it is past, the exit of one person on one day, when they come in.
void umDia(const Pessoa& p, const QDate& dia, int atras, const QDateTime& agora, QRandomGenerator& rng,
           std::vector<Acesso>& eventos) {
    // People without an active card came in with the card they had until they left.
    const Cartao* cartao = nullptr;
    // With several active cards the last one wins.
    for (const auto& c : p.cartoes)
        if (c.ativo) cartao = &c;
    // An inactive person uses the last card in the list, whatever its own flag says.
    if (!p.ativo && !p.cartoes.empty()) cartao = &p.cartoes.back();
    // Nothing has been drawn so far, so people who drop out here or on the next line leave the
    // random sequence of the others untouched.
    if (!cartao) return;
    // Stops these people's records 25 days ago: with the 90 days of gerarHistorico they appear
    // from day 89 down to day 25. gerarPessoasAlem passes 0, so its inactive people get no
    // records.
    if ((!p.ativo || !p.cartoes.back().ativo) && atras < 25) return;
    // The draw can be 0 but not 1, hence >=: a chance of 0.0 never brings anybody in.
    if (rng.generateDouble() >= chanceDeVir(p, dia)) return;
    const Turno t = turnoDe(p, rng);
    // Decimal hours become whole seconds after midnight: 6.6 gives 23760, which is 06:36.
    const QDateTime entrada = QDateTime(dia, QTime(0, 0)).addSecs(qint64(t.entrada * 3600));
    const QDateTime saida = entrada.addSecs(qint64(t.horas * 3600));
    // One entry in five goes through device 2; exits are recorded at device 1. The draw comes
    // before the clock is looked at, so the time of day decides which records are kept and not how
    // many draws this function makes.
    const int catraca = rng.bounded(5) == 0 ? 2 : 1;
    // Records still in the future are left out, and that is what puts people on site: at 10:00 a
    // morning operator has an entry but no exit yet. The id 0 is a placeholder that ordenarAcessos
    // fills in.
    if (entrada <= agora) eventos.push_back({0, entrada, p.id, cartao->uid, catraca, "entrada", true});
    if (saida <= agora && saida.date() == dia) eventos.push_back({0, saida, p.id, cartao->uid, 1, "saida", true});
}

// Puts the records in time order, numbers them and notes when each online reader last spoke.
void ordenarAcessos(Estado& e, std::vector<Acesso> eventos) {
    // Stable, so records with the same time keep the order in which they were added.
    std::stable_sort(eventos.begin(), eventos.end(),
                     [](const Acesso& a, const Acesso& b) { return a.quando < b.quando; });
    // Every call numbers all records again from 1, so an access id must not be kept from before a
    // call. It also replaces e.acessos as a whole, which is why callers adding records start from
    // a copy of it.
    e.proximoIdAcesso = 1;
    for (auto& a : eventos) a.id = e.proximoIdAcesso++;
    e.acessos = std::move(eventos);
    // The records are in ascending order, so the last assignment for a device is its latest read.
    for (const auto& a : e.acessos)
        if (auto* d = e.dispositivo(a.dispositivoId); d && d->online) d->ultimoSinal = a.quando;
}

void gerarHistorico(Estado& e) {
    const QDateTime agora = e.agora();
    const QDate hoje = agora.date();
    // Four unknown cards share the refused reads of the whole period, so their counts can rise
    // above one in leiturasAvulsas.
    const QStringList desconhecidos = {e.novoUid(), e.novoUid(), e.novoUid(), e.novoUid()};
    std::vector<Acesso> eventos;

    for (int atras = 89; atras >= 0; --atras) {
        const QDate dia = hoje.addDays(-atras);
        const QDateTime inicio(dia, QTime(0, 0));
        for (const Pessoa& p : e.pessoas) umDia(p, dia, atras, agora, e.rng, eventos);
        // A few refused reads a day: cards nobody owns, now and then an old card.
        const int negados = dia.dayOfWeek() < 6 && e.rng.bounded(100) < 35 ? 1 : 0;
        for (int k = 0; k < negados; ++k) {
            // Between 06:30 and 17:30. The next line can only drop a read when the day is today.
            const QDateTime quando = inicio.addSecs(qint64(entre(e.rng, 6.5, 17.5) * 3600));
            if (quando > agora) continue;
            const QString uid = desconhecidos[int(e.rng.bounded(quint32(desconhecidos.size())))];
            eventos.push_back({0, quando, 0, uid, 1, "entrada", false});
        }
    }
    ordenarAcessos(e, std::move(eventos));
    // Runs on the sorted records, so dispositivoId and quando end up describing the latest read of
    // each card while leituras counts them all.
    for (const auto& a : e.acessos)
        if (a.pessoaId == 0) {
            auto& l = e.leiturasAvulsas[a.uid];
            l.uid = a.uid;
            ++l.leituras;
            l.dispositivoId = a.dispositivoId;
            l.quando = a.quando;
        }
}

// People beyond the fixed ones, for a company of thousands: a generator of their own, so that the
// first ones and their history stay what they are with the same seed. Categories, cards and
// inactive people come in about the shares of the fixed ones; they have only today's passes,
// which keeps start-up quick (the history of thousands would cost seconds on every report).
void gerarPessoasAlem(Estado& e, const OpcoesDados& o) {
    if (o.pessoas <= kPessoasFixas) return;
    // Separate from e.rng, which gerarCozinha goes on using afterwards: the number of extra people
    // must not shift its draws.
    QRandomGenerator rng(o.semente ^ 0x9E3779B9u);
    QSet<QString> nomes, uids;
    // Starts from what is already taken. The unknown cards of the history count too, or a new
    // person could receive one whose reads were recorded as refused for want of an owner.
    for (const auto& p : e.pessoas) {
        nomes.insert(p.nome);
        for (const auto& c : p.cartoes) uids.insert(c.uid);
    }
    for (const auto& [uid, l] : e.leiturasAvulsas) uids.insert(uid);

    // Given name, often two surnames; when those repeat, a middle initial as well. Past what the
    // lists allow a name may repeat, as it does in any large company.
    const QString iniciais = QStringLiteral("ABCDEFGHJLMNPRSTV");
    // Eight attempts without an initial, then eight with one, as in "Ana B. Silva". The limit
    // matters: in a large company the free names can run short, and the last attempt is then
    // accepted as it is.
    auto nomeNovo = [&] {
        QString n;
        for (int tentativa = 0; tentativa < 16 && (n.isEmpty() || nomes.contains(n)); ++tentativa) {
            const QString sobrenome = umDe(rng, kSobrenomes);
            QString meio = rng.bounded(4) == 0 ? QString() : umDe(rng, kSobrenomes);
            if (meio == sobrenome) meio.clear();
            n = umDe(rng, kNomes);
            if (tentativa >= 8) {
                n += QLatin1Char(' ');
                n += iniciais[int(rng.bounded(quint32(iniciais.size())))];
                n += QLatin1Char('.');
            }
            if (!meio.isEmpty()) n += QLatin1Char(' ') + meio;
            n += QLatin1Char(' ') + sobrenome;
        }
        nomes.insert(n);
        return n;
    };
    // Unlike names, card numbers must be unique, so this loops until one is free. The number is
    // padded to eight hexadecimal digits: 0x1A2B becomes "00001A2B".
    auto uidNovo = [&] {
        for (;;) {
            QString uid = QStringLiteral("%1").arg(rng.generate(), 8, 16, QLatin1Char('0')).toUpper();
            if (!uids.contains(uid)) {
                uids.insert(uid);
                return uid;
            }
        }
    };

    // Only people from this index on get passes below; the earlier ones already have today's from
    // gerarHistorico and would otherwise come in twice.
    const size_t primeiro = e.pessoas.size();
    e.pessoas.reserve(size_t(o.pessoas));
    for (int i = kPessoasFixas; i < o.pessoas; ++i) {
        Pessoa p;
        p.id = e.proximoIdPessoa++;
        p.nome = nomeNovo();
        // One draw splits 100 into 63, 13 and 24, close to the 38, 8 and 14 among the fixed 60.
        if (const quint32 sorte = rng.bounded(100); sorte < 63) {
            p.categoria = QStringLiteral("operador");
            p.cargo = umDe(rng, kCargosOperador);
        } else if (sorte < 76) {
            p.categoria = QStringLiteral("supervisor");
            p.cargo = umDe(rng, kCargosSupervisor);
        } else {
            p.categoria = QStringLiteral("prestador");
            p.cargo = umDe(rng, kCargosPrestador);
        }
        if (p.categoria != QLatin1String("prestador")) p.matricula = QString::number(1001 + i);
        p.ativo = rng.bounded(100) >= 5;
        // Six in 100 have no card at all. An old card is pushed before the current one, again
        // leaving the current card at the back.
        if (rng.bounded(100) >= 6) {
            if (rng.bounded(100) < 14) p.cartoes.push_back({e.proximoIdCartao++, uidNovo(), false});
            p.cartoes.push_back({e.proximoIdCartao++, uidNovo(), rng.bounded(100) >= 2});
        }
        e.pessoas.push_back(p);
    }

    const QDateTime agora = e.agora();
    std::vector<Acesso> eventos = e.acessos;
    for (size_t k = primeiro; k < e.pessoas.size(); ++k) umDia(e.pessoas[k], agora.date(), 0, agora, rng, eventos);
    ordenarAcessos(e, std::move(eventos));
}

// Opens entries (or closes them) today until `n` people are on site: a shift change at scale.
void ajustarPresentes(Estado& e, int n) {
    // A negative n, the default of OpcoesDados, leaves presence as the history produced it.
    if (n < 0) return;
    // A generator of its own with a constant seed, so that asking for a head count does not shift
    // the draws gerarCozinha takes from e.rng.
    QRandomGenerator rng(0x5EED1234u);
    const QDateTime agora = e.agora();
    const qint64 desdeMeiaNoite = QDateTime(agora.date(), QTime(0, 0)).secsTo(agora);
    std::vector<Acesso> eventos = e.acessos;
    std::set<int> dentro;
    for (const auto& [id, entrada] : e.entradasAbertas()) dentro.insert(id);
    // Too many inside: the set is ordered, so the lowest ids leave first, all at the present
    // moment. With 50 inside and n at 45, five exits are added.
    for (auto it = dentro.begin(); it != dentro.end() && int(dentro.size()) > n;) {
        const Pessoa* p = e.pessoa(*it);
        eventos.push_back({0, agora, *it, p && !p->cartoes.empty() ? p->cartoes.back().uid : QString(), 1,
                           "saida", true});
        it = dentro.erase(it);
    }
    // Too few inside: people come in by registry order until n is reached or the registry ends.
    // Inactive people and those without an active card are passed over.
    for (const auto& p : e.pessoas) {
        if (int(dentro.size()) >= n) break;
        if (!p.ativo || dentro.count(p.id)) continue;
        const Cartao* cartao = nullptr;
        for (const auto& c : p.cartoes)
            if (c.ativo) cartao = &c;
        if (!cartao) continue;
        // Between 1 second and 8 hours ago, but not reaching back past midnight: at 00:30 there
        // are 1800 seconds in the day, so the limit is 1799 and the earliest entry is 00:00:01.
        const qint64 atras = 1 + qint64(rng.bounded(quint32(qMax<qint64>(1, qMin<qint64>(desdeMeiaNoite - 1, 8 * 3600)))));
        eventos.push_back({0, agora.addSecs(-atras), p.id, cartao->uid, 1, "entrada", true});
        dentro.insert(p.id);
    }
    ordenarAcessos(e, std::move(eventos));
    // Estado keeps version numbers beside its cached results, and presence was already read above;
    // the new version marks the records as changed before gerarCozinha asks for people per day.
    e.mudou();
}

// The kitchen cooks for the people expected and weighs what is left after each meal.
void gerarCozinha(Estado& e) {
    const QDateTime agora = e.agora();
    const QDate hoje = agora.date();
    const auto porDia = e.pessoasPorDia();
    // When cooking starts and when the meal ends, in decimal hours. Every key of kRefeicoes needs
    // an entry, because at() below throws for one that is absent.
    const std::map<QString, std::pair<double, double>> horarios = {{QStringLiteral("cafe"), {6.0, 9.0}},
                                                                   {QStringLiteral("almoco"), {11.0, 14.0}},
                                                                   {QStringLiteral("jantar"), {18.0, 21.0}},
                                                                   {QStringLiteral("ceia"), {22.0, 23.5}}};
    for (int atras = 89; atras >= 0; --atras) {
        const QDate dia = hoje.addDays(-atras);
        auto it = porDia.find(dia);
        const double pessoas = it == porDia.end() ? 0 : it->second;
        // Past days without people get no kitchen record; today gets one even when nobody has come
        // in yet.
        if (pessoas == 0 && atras > 0) continue;
        DiaCozinha& c = e.cozinha[dia];
        for (const auto& r : kRefeicoes) {
            const QString ref = QString::fromUtf8(r.valor);
            // Today is not over, so it is planned from the forecast; past days use the people who
            // really came.
            const double base = (atras == 0 ? e.previsaoPessoas(dia) : pessoas) * kgPorPessoa(ref);
            c.previsto[ref] = std::round(base * entre(e.rng, 0.93, 1.08) * 10) / 10;
            const auto [prepara, termina] = horarios.at(ref);
            // Past days count as hour 24, after every meal. Today at 12:30 the value is 12.5:
            // breakfast has all three figures, lunch has been produced but has no waste yet, and
            // dinner and supper are only planned.
            const double horaAgora = atras == 0 ? agora.time().msecsSinceStartOfDay() / 3600000.0 : 24;
            if (horaAgora < prepara || base <= 0) continue;
            const double produzido = std::round(pessoas * kgPorPessoa(ref) * entre(e.rng, 0.97, 1.09) * 10) / 10;
            c.produzido[ref] = atras == 0 ? std::round(base * entre(e.rng, 0.97, 1.05) * 10) / 10 : produzido;
            // Waste is 2.5% to 7.5% of the rounded production, kept to two decimals: 40.0 kg with
            // a draw of 0.05 leaves 2.00 kg.
            if (horaAgora >= termina)
                c.desperdicio[ref] = std::round(c.produzido[ref] * entre(e.rng, 0.025, 0.075) * 100) / 100;
        }
    }
}

}  // namespace

// The order matters. The history needs the people and devices, the extra people need the history's
// unknown cards, the head count needs everybody's records, and the kitchen needs the final number
// of people per day. The shared generator is seeded first, and moving a step that draws from it
// changes the data of the later ones.
void gerarDados(Estado& e, const OpcoesDados& opcoes) {
    e.rng.seed(opcoes.semente);
    gerarContas(e, opcoes);
    gerarDispositivos(e);
    gerarPessoas(e, opcoes.pessoas);
    gerarHistorico(e);
    gerarPessoasAlem(e, opcoes);
    ajustarPresentes(e, opcoes.presentes);
    gerarCozinha(e);
    e.mudou();
}

}  // namespace portiva::simulador
