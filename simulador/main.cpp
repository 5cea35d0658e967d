// simulador: a SystemTarvo server in memory, for demos and end-to-end tests.
#include "api.h"
#include "http.h"
#include "modelo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using namespace portiva::simulador;

namespace {

QString opcaoOuAmbiente(const QCommandLineParser& p, const QString& opcao, const char* variavel,
                        const QString& padrao) {
    if (p.isSet(opcao)) return p.value(opcao);
    const QString env = qEnvironmentVariable(variavel);
    return env.isEmpty() ? padrao : env;
}

// A random card at a random turnstile: mostly known cards, now and then a refused one.
void passagemAleatoria(Estado& e, QRandomGenerator& rng) {
    std::vector<const Dispositivo*> catracas;
    for (const auto& d : e.dispositivos)
        if (!d.ehBalanca() && d.online) catracas.push_back(&d);
    if (catracas.empty()) return;
    const int catraca = catracas[rng.bounded(quint32(catracas.size()))]->id;
    const int sorte = int(rng.bounded(100));
    QString uid;
    if (sorte < 8) {
        uid =
            QStringLiteral("%1").arg(rng.bounded(0xFFFFu), 4, 16, QLatin1Char('0')).toUpper() + QStringLiteral("BEEF");
    } else {
        std::vector<const Cartao*> cartoes;
        for (const auto& p : e.pessoas)
            for (const auto& c : p.cartoes)
                if (sorte < 12 ? !(c.ativo && p.ativo) : (c.ativo && p.ativo)) cartoes.push_back(&c);
        if (cartoes.empty()) return;
        uid = cartoes[rng.bounded(quint32(cartoes.size()))]->uid;
    }
    e.passar(catraca, uid);
}

}  // namespace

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
        {QStringLiteral("verbose"), QStringLiteral("Uma linha por requisição.")},
    });
    p.process(app);

    bool okPorta = false, okSemente = false, okIntervalo = false;
    const uint porta = p.value(QStringLiteral("port")).toUInt(&okPorta);
    const quint32 semente = p.value(QStringLiteral("seed")).toUInt(&okSemente);
    const int intervalo = p.value(QStringLiteral("intervalo-atividade")).toInt(&okIntervalo);
    if (!okPorta || porta > 65535 || !okSemente || !okIntervalo || intervalo < 50) {
        std::fprintf(stderr, "simulador: opção inválida (porta 0-65535, semente inteira, intervalo >= 50 ms)\n");
        return 2;
    }

    OpcoesDados opcoes;
    opcoes.semente = semente;
    opcoes.senhaAdmin = opcaoOuAmbiente(p, QStringLiteral("senha-admin"), "SIMULADOR_SENHA_ADMIN", opcoes.senhaAdmin);
    opcoes.senhaGestor =
        opcaoOuAmbiente(p, QStringLiteral("senha-gestor"), "SIMULADOR_SENHA_GESTOR", opcoes.senhaGestor);

    Estado estado(semente);
    gerarDados(estado, opcoes);
    Api api(estado, p.isSet(QStringLiteral("verbose")));
    ServidorHttp servidor([&api](const Pedido& pedido) { return api.atender(pedido); });
    const quint16 ouvindo = servidor.ouvir(QHostAddress::LocalHost, static_cast<quint16>(porta));
    if (!ouvindo) {
        std::fprintf(stderr, "simulador: não foi possível ouvir na porta %u: %s\n", porta, qPrintable(servidor.erro()));
        return 1;
    }
    estado.enderecoBase = QStringLiteral("http://127.0.0.1:%1").arg(ouvindo);

    std::printf("simulador: ouvindo em %s\n", qPrintable(estado.enderecoBase));
    for (const auto& c : estado.contas)
        std::printf("  %-13s %s  senha: %s  (%s)\n", c.admin ? "administrador" : "gestor", qPrintable(c.email),
                    qPrintable(c.senha), c.admin ? "pode editar" : "sem edição");
    std::fflush(stdout);

    QRandomGenerator rngAtividade(semente + 1);
    QTimer atividade;
    if (p.isSet(QStringLiteral("atividade"))) {
        QObject::connect(&atividade, &QTimer::timeout, [&] { passagemAleatoria(estado, rngAtividade); });
        atividade.start(intervalo);
    }
    return app.exec();
}
