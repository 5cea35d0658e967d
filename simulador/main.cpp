// simulador: a SystemTarvo server in memory, for demos and end-to-end tests.
#include "api.h"
#include "http.h"
#include "modelo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <deque>

using namespace portiva::simulador;

namespace {

// The help text of --pessoas writes this limit out by hand and has to change along with it; the
// error message takes it from here.
constexpr int kMaxPessoas = 100000;

// The command line wins, then the environment, then the default. An option given with an empty
// value still counts as given, while an empty variable counts as unset.
QString opcaoOuAmbiente(const QCommandLineParser& p, const QString& opcao, const char* variavel,
                        const QString& padrao) {
    if (p.isSet(opcao)) return p.value(opcao);
    const QString env = qEnvironmentVariable(variavel);
    return env.isEmpty() ? padrao : env;
}

// The background activity: a random card at a random online turnstile every few seconds. Mostly
// people with their cards, now and then a refused card of an inactive person or a switched-off
// card, and one pass in four a card that belongs to nobody: a few of those keep coming back, so
// their count rises among the recent reads, and now and then one never seen before takes the place
// of the oldest.
class Atividade {
public:
    // The history seeds four unknown cards, as many as kDesconhecidos holds. They are read from
    // the state here, so the object has to be built after gerarDados.
    Atividade(Estado& e, quint32 semente) : e_(e), rng_(semente) {
        // The unknown cards of the seeded history come back first.
        for (const auto& [uid, l] : e_.leiturasAvulsas)
            if (desconhecidos_.size() < kDesconhecidos) desconhecidos_.push_back(uid);
    }

    // One draw from 0 to 99 decides the kind of pass: below 25 an unknown card, 25 to 28 a
    // switched-off card or one of an inactive person, 29 and up a valid one. Devices and cards are
    // collected afresh each time, so changes made between two passes count at once.
    void passar() {
        std::vector<const Dispositivo*> catracas;
        for (const auto& d : e_.dispositivos)
            if (!d.ehBalanca() && d.online) catracas.push_back(&d);
        // With every reader offline nothing happens. Scales are left out, but any other online
        // device qualifies, not only turnstiles.
        if (catracas.empty()) return;
        const int catraca = catracas[rng_.bounded(quint32(catracas.size()))]->id;
        const int sorte = int(rng_.bounded(100));
        QString uid;
        if (sorte < 25) {
            uid = cartaoDesconhecido();
        } else {
            std::vector<const Cartao*> cartoes;
            for (const auto& p : e_.pessoas)
                for (const auto& c : p.cartoes)
                    if (sorte < 29 ? !(c.ativo && p.ativo) : (c.ativo && p.ativo)) cartoes.push_back(&c);
            // No card of the wanted kind means no pass this time. With --pessoas 0 only the
            // unknown cards are left, about one tick in four.
            if (cartoes.empty()) return;
            uid = cartoes[rng_.bounded(quint32(cartoes.size()))]->uid;
        }
        // Only the device and the card are chosen here; whether the pass is allowed, and in which
        // direction, is up to Estado::passar.
        e_.passar(catraca, uid);
    }

private:
    static constexpr size_t kDesconhecidos = 4;

    QString cartaoDesconhecido() {
        // A card linked to somebody meanwhile (from the recent reads, say) is no longer unknown.
        desconhecidos_.erase(std::remove_if(desconhecidos_.begin(), desconhecidos_.end(),
                                            [&](const QString& uid) { return e_.donoDoCartao(uid) != nullptr; }),
                             desconhecidos_.end());
        // Refills up to four before any card is repeated; after that one call in six brings a new
        // card. The others reuse one of the four with equal chance.
        if (desconhecidos_.size() < kDesconhecidos || rng_.bounded(6) == 0) {
            QString uid;
            do {
                // Draws again while the number belongs to somebody or has already been read, so
                // the card is new in both senses.
                uid = QStringLiteral("%1").arg(rng_.generate(), 8, 16, QLatin1Char('0')).toUpper();
            } while (e_.donoDoCartao(uid) || e_.leiturasAvulsas.count(uid));
            // The new card goes to the back and the front one, the oldest, leaves, so the list
            // holds at most four between calls.
            desconhecidos_.push_back(uid);
            if (desconhecidos_.size() > kDesconhecidos) desconhecidos_.pop_front();
            return uid;
        }
        return desconhecidos_[rng_.bounded(quint32(desconhecidos_.size()))];
    }

    // Held by reference: the Estado must outlive this object.
    Estado& e_;
    QRandomGenerator rng_;
    std::deque<QString> desconhecidos_;
};

}  // namespace

// Returns 2 for an invalid option and 1 when the port cannot be opened; otherwise it runs until
// the event loop ends.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("simulador"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Servidor SystemTarvo simulado, em memória, só em 127.0.0.1."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("port"), QStringLiteral("Porta (0 = qualquer porta livre). Padrão 8787."), QStringLiteral("N"),
         QStringLiteral("8787")},
        {QStringLiteral("seed"), QStringLiteral("Semente dos dados gerados. Padrão 42."), QStringLiteral("N"),
         QStringLiteral("42")},
        {QStringLiteral("senha-admin"),
         QStringLiteral("Senha do administrador (ou SIMULADOR_SENHA_ADMIN). Padrão admin123."),
         QStringLiteral("senha")},
        {QStringLiteral("senha-gestor"),
         QStringLiteral("Senha do gestor (ou SIMULADOR_SENHA_GESTOR). Padrão gestor123."), QStringLiteral("senha")},
        {QStringLiteral("atividade"), QStringLiteral("Gera uma passagem na catraca a cada poucos segundos.")},
        {QStringLiteral("intervalo-atividade"), QStringLiteral("Intervalo da atividade em ms. Padrão 5000."),
         QStringLiteral("MS"), QStringLiteral("5000")},
        {QStringLiteral("pessoas"), QStringLiteral("Pessoas no cadastro, de 0 a 100000. Padrão 60."),
         QStringLiteral("N"), QStringLiteral("60")},
        {QStringLiteral("presentes"),
         QStringLiteral("Pessoas no local agora (entradas abertas hoje até esse número); sem a opção, as do dia."),
         QStringLiteral("N")},
        {QStringLiteral("verbose"), QStringLiteral("Uma linha por requisição.")},
        {QStringLiteral("ocioso-ms"), QStringLiteral("Fecha a conexão parada por mais que isso (ms). Padrão 60000."),
         QStringLiteral("MS"), QStringLiteral("60000")},
    });
    p.process(app);

    // A failed conversion gives 0, which is a valid port and seed, so only these flags tell "0"
    // from text that is no number.
    bool okPorta = false, okSemente = false, okIntervalo = false;
    const uint porta = p.value(QStringLiteral("port")).toUInt(&okPorta);
    const quint32 semente = p.value(QStringLiteral("seed")).toUInt(&okSemente);
    const int intervalo = p.value(QStringLiteral("intervalo-atividade")).toInt(&okIntervalo);
    bool okOcioso = false;
    const int ocioso = p.value(QStringLiteral("ocioso-ms")).toInt(&okOcioso);
    // The port is read as unsigned, so a negative one already fails its conversion; the upper
    // limit is what makes the cast to quint16 below lossless.
    if (!okPorta || porta > 65535 || !okSemente || !okIntervalo || intervalo < 50 || !okOcioso || ocioso < 100) {
        std::fprintf(stderr,
                     "simulador: opção inválida (porta 0-65535, semente inteira, intervalo >= 50 ms, "
                     "ocioso >= 100 ms)\n");
        return 2;
    }
    bool okPessoas = false;
    const QString textoPessoas = p.value(QStringLiteral("pessoas"));
    const int pessoas = textoPessoas.toInt(&okPessoas);
    if (!okPessoas || pessoas < 0 || pessoas > kMaxPessoas) {
        std::fprintf(stderr, "simulador: --pessoas deve ser um número inteiro de 0 a %d (recebido: \"%s\")\n",
                     kMaxPessoas, qPrintable(textoPessoas));
        return 2;
    }

    OpcoesDados opcoes;
    opcoes.semente = semente;
    opcoes.pessoas = pessoas;
    // Without the option presentes stays at -1 and ajustarPresentes does nothing. It is checked
    // against pessoas, which therefore has to be validated first.
    if (p.isSet(QStringLiteral("presentes"))) {
        bool okPresentes = false;
        opcoes.presentes = p.value(QStringLiteral("presentes")).toInt(&okPresentes);
        if (!okPresentes || opcoes.presentes < 0 || opcoes.presentes > pessoas) {
            std::fprintf(stderr, "simulador: --presentes deve ser um número inteiro de 0 a --pessoas (recebido: \"%s\")\n",
                         qPrintable(p.value(QStringLiteral("presentes"))));
            return 2;
        }
    }
    opcoes.senhaAdmin = opcaoOuAmbiente(p, QStringLiteral("senha-admin"), "SIMULADOR_SENHA_ADMIN", opcoes.senhaAdmin);
    opcoes.senhaGestor =
        opcaoOuAmbiente(p, QStringLiteral("senha-gestor"), "SIMULADOR_SENHA_GESTOR", opcoes.senhaGestor);

    // Api, the handler and Atividade refer to this object. Locals are destroyed in reverse order,
    // so declaring it first keeps it alive until they are gone.
    Estado estado(semente);
    gerarDados(estado, opcoes);
    Api api(estado, p.isSet(QStringLiteral("verbose")));
    LimitesHttp limites;
    limites.ocioso = std::chrono::milliseconds(ocioso);
    ServidorHttp servidor([&api](const Pedido& pedido) { return api.atender(pedido); }, nullptr, limites);
    // Only the loopback address is listened on, so other machines cannot connect.
    const quint16 ouvindo = servidor.ouvir(QHostAddress::LocalHost, static_cast<quint16>(porta));
    if (!ouvindo) {
        std::fprintf(stderr, "simulador: não foi possível ouvir na porta %u: %s\n", porta, qPrintable(servidor.erro()));
        return 1;
    }
    // Set only now because with port 0 the real port is known once listening has begun.
    estado.enderecoBase = QStringLiteral("http://127.0.0.1:%1").arg(ouvindo);

    std::printf("simulador: ouvindo em %s\n", qPrintable(estado.enderecoBase));
    for (const auto& c : estado.contas)
        std::printf("  %-13s %s  senha: %s  (%s)\n", c.admin ? "administrador" : "gestor", qPrintable(c.email),
                    qPrintable(c.senha), c.admin ? "pode editar" : "sem edição");
    // Output to a pipe or file is normally held in a buffer; without the flush, a test waiting for
    // the address could wait while the server is already running.
    std::fflush(stdout);

    // A seed different from the data's gives the activity its own sequence of draws.
    Atividade atividade(estado, semente + 1);
    QTimer relogio;
    // The timer fires from app.exec() on the main thread, which suits the single-threaded Estado.
    // Without the option it is never started.
    if (p.isSet(QStringLiteral("atividade"))) {
        QObject::connect(&relogio, &QTimer::timeout, [&] { atividade.passar(); });
        relogio.start(intervalo);
    }
    return app.exec();
}
