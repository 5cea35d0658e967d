// "Pessoas › Presentes agora" with many people on site, against the simulated
// server seeded with ten thousand people and `--presentes N` of them in:
//
//   QT_QPA_PLATFORM=offscreen bench_presentes [--presentes 100,1000,5000] [--recargas 200] [--escuro]
//
// For each N, with cold caches (no shadow tile, no icon pixmap):
//   - the first load: request to first painted frame (wall), the window
//     thread's CPU for it, and of that the decoding of the same answer;
//   - the heap and resident memory the loaded, painted page adds;
//   - a live reload (a new load, the page rebuilt and painted): the window
//     thread's CPU beyond decoding, median and worst;
//   - memory after 10 reloads and after all of them (growth = their difference);
//   - a search keystroke ("a", "an", "ana", cleared): filter, layout, paint;
//   - a resize step (16 px narrower / wider, laid out and painted);
//   - a theme switch (light to dark and back, each painted).

#include "core/app_state.h"
#include "core/cadastro_service.h"
#include "medicao.h"
#include "sessao.h"
#include "models/pessoas.h"
#include "screens/pessoas/pessoas_screen.h"
#include "shell/app_scope.h"
#include "test_helpers.h"
#include "widgets/app_card.h"
#include "widgets/async_body.h"
#include "widgets/estilo.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QProcess>
#include <QScrollArea>
#include <QVBoxLayout>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <memory>
#include <vector>

using namespace portiva;
using namespace portiva::bench;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// CPU time of the calling (window) thread alone, in ms: what the event loop spends.
double cpuThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void pintar(QWidget* janela) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    janela->repaint();
    QApplication::processEvents();
}

int rodada(const QString& programa, int presentes, int recargas, bool escuro) {
    const std::unique_ptr<Sessao> sessao = abrirSessao(
        programa,
        {QStringLiteral("--pessoas"), QStringLiteral("10000"), QStringLiteral("--presentes"), QString::number(presentes)});
    if (!sessao) return 1;
    AppController& controlador = *sessao->controlador;
    esperar([] { return false; }, 300);
    aplicarTemaNaAplicacao(escuro ? Brilho::Escuro : Brilho::Claro);

    // Decoding the answer alone (parse + PessoasData::fromJson), as the load does it.
    const std::optional<QByteArray> resposta = baixar(controlador, QStringLiteral("/pessoas"));
    if (!resposta) return 1;
    const QByteArray& bytes = *resposta;
    size_t nPresentes = 0;
    Amostras decod;
    for (int i = 0; i < 9; ++i)
        decod.medir([&] {
            const PessoasData d = PessoasData::fromJson(Json::parse(bytes.begin(), bytes.end()));
            nPresentes = 0;
            for (const auto& g : d.grupos) nPresentes += g.pessoas.size();
        });
    const double msDecod = decod.med().cpu;

    auto janela = std::make_unique<QWidget>();
    QVBoxLayout* layout = prepararJanela(*janela, controlador);
    sombraCard::esvaziarCache();  // cold caches
    QPixmapCache::clear();
    const Memoria antes = memoria();

    QElapsedTimer parede;
    parede.start();
    const double c0 = cpuThreadMs();
    auto* tela = new PessoasScreen(controlador, janela.get());
    layout->addWidget(tela);
    if (!esperar([tela] { return !tela->corpo()->rodando(); }, 60000) ||
        tela->corpo()->estado() != AsyncBodyBase::Estado::Dados) {
        std::fprintf(stderr, "the page did not load\n");
        return 1;
    }
    pintar(janela.get());
    const double cpuPrimeira = cpuThreadMs() - c0, paredePrimeira = parede.nsecsElapsed() / 1e6;
    esperar([] { return false; }, 200);
    pintar(janela.get());
    const Memoria carregada = memoria();

    std::printf("== %zu people present (%s theme; answer %lld bytes; window 1280 x 900)\n", nPresentes,
                escuro ? "dark" : "light", static_cast<long long>(bytes.size()));
    std::printf("%-50s %8.2f ms CPU\n", "decoding the answer (parse + fromJson)", msDecod);
    std::printf("%-50s %8.2f ms wall, window thread %.2f ms CPU, %.2f beyond decoding\n",
                "first load to first frame, cold caches", paredePrimeira, cpuPrimeira, cpuPrimeira - msDecod);
    std::printf("%-50s %8.1f MB heap, %.1f MB resident   (shadow tiles %.0f KB)\n", "memory the page adds",
                mb(carregada.heap - antes.heap), mb(carregada.rss - antes.rss),
                double(sombraCard::bytesEmCache()) / 1024);

    // Live reloads: each a new load rebuilt and painted.
    Amostras recarga;
    Memoria apos10;
    for (int i = 0; i < recargas; ++i) {
        const double t0 = cpuThreadMs();
        QElapsedTimer w;
        w.start();
        tela->recarregar();
        if (!esperar([tela] { return !tela->corpo()->rodando(); }, 60000)) {
            std::fprintf(stderr, "reload %d did not finish\n", i);
            return 1;
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pintar(janela.get());
        recarga.cpu.push_back(cpuThreadMs() - t0 - msDecod);
        recarga.parede.push_back(w.nsecsElapsed() / 1e6);
        if (i == 9) apos10 = memoria();
    }
    const Memoria aposTodas = memoria();
    linhaMedPior("live reload: window thread CPU beyond decoding / wall", recarga);
    std::printf("%-50s %8.1f MB heap, %.1f MB resident (after 10: %.1f / %.1f MB)\n", "growth from reload 10 to last",
                mb(aposTodas.heap - apos10.heap), mb(aposTodas.rss - apos10.rss), mb(apos10.heap - antes.heap),
                mb(apos10.rss - antes.rss));

    // Search keystrokes.
    Amostras teclas;
    for (int volta = 0; volta < 8; ++volta)
        for (const QString& t : {QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("ana"), QString()}) {
            Amostras a;
            a.medir([&] {
                tela->setBusca(t);
                pintar(janela.get());
            });
            if (volta > 0) teclas.juntar(a);
        }
    linhaMedPior("search keystroke (a, an, ana, cleared)", teclas);

    // Resize steps: 16 px at a time, narrower then wider.
    linhaMedPior("resize step (16 px)", passosDeLargura(*janela, 24, 0, [&] { pintar(janela.get()); }));

    // Theme switches, each painted.
    Amostras temas;
    for (int i = 0; i < 6; ++i) {
        const Brilho b = (i % 2 == 0) != escuro ? Brilho::Escuro : Brilho::Claro;
        temas.medir([&] {
            aplicarTemaNaAplicacao(b);
            pintar(janela.get());
        });
    }
    linhaMedPior("theme switch (painted)", temas);
    aplicarTemaNaAplicacao(Brilho::Claro);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    antesDaAplicacao();
    QApplication app(argc, argv);
    prepararAplicacao();

    QList<int> presentes{100, 1000, 5000};
    int recargas = 200;
    bool escuro = false;
    QString programa = QStringLiteral(PORTIVA_BIN_DIR "/simulador");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--escuro")) escuro = true;
        if (i + 1 >= args.size()) continue;
        if (args[i] == QLatin1String("--presentes")) {
            presentes.clear();
            for (const QString& n : args[i + 1].split(u',')) presentes << std::max(0, n.toInt());
        }
        if (args[i] == QLatin1String("--recargas")) recargas = std::max(10, args[i + 1].toInt());
        if (args[i] == QLatin1String("--simulador")) programa = args[i + 1];
    }
    for (int n : presentes)
        if (const int rc = rodada(programa, n, recargas, escuro)) return rc;
    return 0;
}
