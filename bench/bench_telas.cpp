// Decoding and laying out the dashboard and the monthly analysis; a reports
// page of 100 records; the 500th message of an assistant conversation.
//
//   QT_QPA_PLATFORM=offscreen bench_telas [--iteracoes N]
//
// Prints the median time (CPU / wall, ms) of: parsing each answer's text,
// decoding the records, and building the loaded page through the screen's own
// body and laying it out (wide 1280 and narrow 420), then painting it once.

#include "core/app_state.h"
#include "medicao.h"
#include "models/analise.h"
#include "models/painel.h"
#include "screens/analise/analise_screen.h"
#include "screens/assistente/assistente_screen.h"
#include "screens/painel/painel_screen.h"
#include "screens/relatorios/relatorios_screen.h"
#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QApplication>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace portiva;
using namespace portiva::bench;

namespace {

// Names are padded to 44 bytes so the columns line up; a longer name is printed whole and pushes
// its figures to the right.
void linha(const char* nome, Tempo t) {
    std::printf("%-44s %8.3f / %8.3f\n", nome, t.cpu, t.parede);
}

// Without a `variacao` the three comparison keys are left out altogether rather than sent as null.
// The sign decides `positiva`, and zero counts as positive: 6.1 gives true, -1.2 gives false.
Json card(const char* chave, const char* label, double valor, const char* sufixo, std::optional<double> variacao) {
    Json c = {{"chave", chave}, {"label", label}, {"valor", valor}, {"sufixo", sufixo}};
    if (variacao) {
        c["variacao"] = *variacao;
        c["positiva"] = *variacao >= 0;
        c["periodo"] = "vs. mês anterior";
    }
    return c;
}

// A dashboard answer as the server sends it: 4 cards, 7 days, 4 meals, 4 hours, 5 alerts.
std::string textoPainel() {
    // The three arrays grow together, so one index means the same day in each. The remainder is
    // taken before the product: day 9 gives 38.0 + 4 * 1.3 = 43.2 expected and 36.5 + 0 = 36.5
    // actual.
    Json labels = Json::array(), previsto = Json::array(), realizado = Json::array();
    for (int d = 9; d <= 15; ++d) {
        labels.push_back(std::to_string(d) + "/12");
        previsto.push_back(38.0 + d % 5 * 1.3);
        realizado.push_back(36.5 + d % 3 * 2.1);
    }
    Json horas = Json::array();
    for (int h = 14; h <= 17; ++h)
        horas.push_back(
            {{"hora", std::to_string(h) + ":00"}, {"status", h == 14 ? "alto" : "normal"}, {"pessoas", 20 + h}});
    Json alertas = Json::array();
    // Even indices are "sucesso" and odd ones "aviso", so the five alerts split three to two and
    // both kinds get drawn.
    for (int i = 0; i < 5; ++i)
        alertas.push_back({{"tipo", i % 2 ? "aviso" : "sucesso"},
                           {"titulo", "Dispositivo sem sinal"},
                           {"descricao", "Leitor Biométrico · Doca 2 está sem sinal desde 13/12 às 01:47."},
                           {"data", "2026-12-15T08:00:00"},
                           {"link", "/configuracoes#integracoes"}});
    Json j = {{"mesReferencia", "Dezembro de 2026"},
              {"cardsResumo", Json::array({card("usuarios", "Pessoas no local", 41, "", std::nullopt),
                                           card("acessos", "Entradas hoje", 57, "", 6.1),
                                           card("refeicoes", "Comida prevista hoje", 37.9, " kg", std::nullopt),
                                           card("acuracia", "Precisão da previsão", 97, "%", -1.2)})},
              {"graficoDemanda", {{"labels", labels}, {"previsto", previsto}, {"realizado", realizado}}},
              {"graficoDistribuicao",
               {{"labels", {"Café da manhã", "Almoço", "Jantar", "Ceia"}},
                {"valores", {16.2, 59.8, 19.5, 4.5}},
                {"cores", {"#FFC107", "#0D0D0D", "#7C3AED", "#0E9F6E"}}}},
              {"previsaoProximasHoras", horas},
              {"alertas", alertas}};
    // Returned as text, not as a Json value, so that main can time the parsing apart from the
    // decoding.
    return j.dump();
}

// A 31-day analysis answer: 12 months offered, 4 cards, 3 daily series, 4 insights.
std::string textoAnalise() {
    Json dias = Json::array(), pessoas = Json::array(), producao = Json::array(), desperdicio = Json::array();
    for (int d = 1; d <= 31; ++d) {
        // Exactly two digits and the terminator; a day needing a third digit would be cut short by
        // snprintf.
        char dia[3];
        std::snprintf(dia, sizeof dia, "%02d", d);
        dias.push_back(dia);
        // Two days in every seven drop to 30%: 6, 7, 13, 14 and so on. Day 6 gets round(40 * 0.3 +
        // 2) = 14 people, day 8 gets 40 + 0 = 40.
        const double semana = (d % 7 == 0 || d % 7 == 6) ? 0.3 : 1.0;
        pessoas.push_back(std::round(40 * semana + d % 4));
        // Multiplying by 10, rounding and dividing by 10 keeps one decimal: day 1 is 38 + 3 *
        // sin(0.7) = 39.93, stored as 39.9. The sine makes the curve vary while each run still
        // gets the same data.
        producao.push_back(std::round((38 + 3 * std::sin(d * 0.7)) * semana * 10) / 10);
        desperdicio.push_back(std::round((2 + std::cos(d * 0.9)) * semana * 10) / 10);
    }
    Json meses = Json::array();
    // Months are listed newest first, from 2026-12 down to 2026-01. Each value is seven
    // characters, which fills the eight-byte buffer with its terminator.
    for (int m = 12; m >= 1; --m) {
        char v[8];
        std::snprintf(v, sizeof v, "2026-%02d", m);
        meses.push_back({{"valor", v}, {"rotulo", std::string("Mês ") + v}});
    }
    Json j = {
        {"mes", "2026-12"},
        {"mesRotulo", "Dezembro de 2026"},
        {"meses", meses},
        {"cardsResumo", Json::array({card("pessoas", "Média de pessoas por dia", 31.1, "", 6.0),
                                     card("produzido", "Comida produzida", 426.4, " kg", 5.5),
                                     card("desperdicado", "Desperdício", 21.5, " kg", 10.4),
                                     card("acuracia", "Precisão da previsão", 95.8, "%", std::nullopt)})},
        {"graficoPessoasDia", {{"labels", dias}, {"valores", pessoas}}},
        {"graficoProducao", {{"labels", dias}, {"valores", producao}}},
        {"graficoDesperdicio", {{"labels", dias}, {"valores", desperdicio}}},
        {"insights",
         Json::array({Json{{"label", "Dia de maior movimento"}, {"valor", "Quarta-feira, 09/12"}, {"icone", "trend"}},
                      Json{{"label", "Desperdício médio"}, {"valor", "5,0% da produção"}, {"icone", "pulse"}},
                      Json{{"label", "Refeição com mais sobra"}, {"valor", "Almoço · 12,8 kg"}, {"icone", "trend"}},
                      Json{{"label", "Dias com movimento"}, {"valor", "22 de 31 dias"}, {"icone", "trend"}}})}};
    return j.dump();
}

// A reports page of `n` records.
RelatorioData paginaRelatorios(int n) {
    RelatorioData d;
    d.de = QStringLiteral("2026-12-01");
    d.ate = QStringLiteral("2026-12-15");
    // The totals are constants and do not follow `n`. They match pages of 100 records: 1284 / 100
    // rounds up to 13 pages.
    d.total = 1284;
    d.pagina = 2;
    d.paginas = 13;
    d.porPagina = n;
    d.hoje = 57;
    d.duracao = QStringLiteral("8h 42min");
    d.pico = QStringLiteral("07:45");
    const char* cats[] = {"operador", "supervisor", "prestador"};
    for (int i = 0; i < n; ++i) {
        RegistroAcesso r;
        r.nome = QStringLiteral("Pessoa de Teste %1").arg(i);
        r.cargo = QStringLiteral("Auxiliar de cozinha");
        r.categoria = QString::fromLatin1(cats[i % 3]);
        r.categoriaRotulo = r.categoria;
        // Days cycle through 01 to 14, padded to two digits: record 13 falls on day 14 and record
        // 14 is back on day 01.
        r.dia = QStringLiteral("2026-12-%1").arg(1 + i % 14, 2, 10, QLatin1Char('0'));
        // Minutes run from 10 to 59 and so need no padding: record 49 enters at 07:59, record 50
        // at 07:10.
        r.entrada = QStringLiteral("07:%1").arg(10 + i % 50);
        r.saida = QStringLiteral("17:05");
        r.duracao = QStringLiteral("9h 55min");
        d.registros.push_back(r);
    }
    return d;
}

// Wraps a ready value as the task a screen body expects from a load. The value is taken by copy or
// move into the coroutine's own frame, so the task never refers to a caller's temporary.
template <typename T>
QCoro::Task<T> pronto(T valor) {
    co_return valor;
}

// Builds the loaded page through the screen's body and lays it out at `largura`.
template <typename Tela, typename T>
void medirTela(const char* nome, int n, Tela& tela, const T& dados, int largura) {
    // Shown, with pending events handled, before any timing starts, so the cost of the window
    // first appearing stays out of the figures. The height stays at 800; only the width varies.
    tela.resize(largura, 800);
    tela.show();
    QApplication::processEvents();
    auto* corpo = tela.corpo();
    const auto montar = [&] {
        // `dados` is reused by every run, so each one loads a fresh copy, and that copying is part
        // of the measured time.
        corpo->definirCarga(pronto<T>(T(dados)));
        // Lay out now, as the first paint would (nested height-for-width
        // layouts post a second round).
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    // Objects released with deleteLater are destroyed only when this event type is delivered.
    // Asking for it here keeps widgets of earlier builds from piling up over the runs.
    const auto limpar = [] { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    char rotulo[96];
    std::snprintf(rotulo, sizeof rotulo, "%s build + layout at %d", nome, largura);
    linha(rotulo, medir(n, montar, limpar));
    std::snprintf(rotulo, sizeof rotulo, "%s first paint at %d", nome, largura);
    // The page is rebuilt between grabs, so each one paints widgets that have not been painted
    // before; grabbing the same page again would measure a repaint.
    linha(rotulo, medir(
                      n, [&] { (void)tela.grab(); },
                      [&] {
                          montar();
                          limpar();
                      }));
    // A window-resize step: 16 px narrower or wider, laid out and painted
    // (the shadows of the light theme's cards included).
    montar();
    // The resize steps start from a page already cleaned up and painted once, which keeps
    // first-paint work out of the first sample.
    limpar();
    (void)tela.grab();
    int passo = 0;
    std::snprintf(rotulo, sizeof rotulo, "%s resize step (16 px) near %d", nome, largura);
    // At least eight runs are asked for because the width pattern repeats every eight steps; the
    // default of 50 gives 25.
    linha(rotulo, medir(std::max(8, n / 2), [&] {
              const int w = largura - 16 * (passo % 8 < 4 ? passo % 4 + 1 : 8 - passo % 8);
              ++passo;
              tela.resize(w, 800);
              QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
              QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
              (void)tela.grab();
          }));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    garantirFontes();
    int n = 50;
    const QStringList args = app.arguments();
    // The bound leaves room for a value, so a flag in last place is ignored. Text that is not a
    // number converts to 0 and is raised to 1 run; if the flag is repeated, the last one wins.
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--iteracoes")) n = std::max(1, args[i + 1].toInt());

    const std::string painelTexto = textoPainel();
    const std::string analiseTexto = textoAnalise();
    const Json painelJson = Json::parse(painelTexto);
    const Json analiseJson = Json::parse(analiseTexto);

    std::printf("Median of %d runs, ms as CPU / wall (answers: dashboard %zu bytes, analysis %zu bytes)\n", n,
                painelTexto.size(), analiseTexto.size());
    // Holds the latest parse result outside the lambdas. Each assignment also frees the tree of
    // the run before, so that cost is included.
    Json sink;
    // Parsing and decoding use 20 times `n`, 1000 runs by default, against 50 for building a
    // screen. Decoding starts from Json parsed beforehand, so the two costs do not mix.
    linha("dashboard: parse JSON text", medir(n * 20, [&] { sink = Json::parse(painelTexto); }));
    linha("dashboard: decode PainelData", medir(n * 20, [&] { (void)PainelData::fromJson(painelJson); }));
    linha("analysis (31 days): parse JSON text", medir(n * 20, [&] { sink = Json::parse(analiseTexto); }));
    linha("analysis (31 days): decode AnaliseData", medir(n * 20, [&] { (void)AnaliseData::fromJson(analiseJson); }));

    // Screens on a controller with no server: their own first load fails at
    // once and is superseded by the ready-made answers below.
    AppController::Opcoes o;
    o.tokens = std::make_unique<MemoryTokenStore>();
    // The options own the token store through a unique_ptr, so they must be moved in. The
    // controller is declared before all the screens that use it and is therefore destroyed after
    // them.
    AppController controlador(std::move(o));
    const PainelData painel = PainelData::fromJson(painelJson);
    const AnaliseData analise = AnaliseData::fromJson(analiseJson);
    for (Brilho b : {Brilho::Claro, Brilho::Escuro}) {
        // The theme is set before the screens exist, so they are constructed in it and no theme
        // switch falls inside a measurement.
        Tema::atual().aplicar(b);
        std::printf("-- %s theme\n", b == Brilho::Claro ? "light" : "dark");
        for (int largura : {1280, 420}) {
            PainelScreen telaPainel(controlador);
            medirTela("dashboard", n, telaPainel, painel, largura);
            AnaliseScreen telaAnalise(controlador);
            medirTela("analysis", n, telaAnalise, analise, largura);
        }
    }

    // The reports page the server pages: 100 records, wide and narrow; and
    // pages of 1,000 and 5,000 (nothing bounds a page's size), whose build
    // must grow linearly.
    for (Brilho b : {Brilho::Claro, Brilho::Escuro}) {
        Tema::atual().aplicar(b);
        std::printf("-- reports (%s theme)\n", b == Brilho::Claro ? "light" : "dark");
        for (int registros : {100, 1000, 5000}) {
            // The large pages run only in the light theme and, below, only at 1280. That makes six
            // measurements: four for 100 records and one each for 1,000 and 5,000.
            if (registros > 100 && b == Brilho::Escuro) continue;
            const RelatorioData relatorio = paginaRelatorios(registros);
            char nome[48];
            std::snprintf(nome, sizeof nome, "reports (%d records)", registros);
            for (int largura : {1280, 420}) {
                if (registros > 100 && largura != 1280) continue;
                RelatoriosScreen telaRelatorios(controlador);
                // Larger pages get fewer runs, never under five: with the default of 50, 100
                // records get 10 runs and the larger pages 5.
                medirTela(nome, std::max(5, n / (registros >= 1000 ? 10 : 5)), telaRelatorios, relatorio, largura);
            }
        }
    }
    // The loop above ends on the dark theme, so light has to be set again before the conversation
    // is built.
    Tema::atual().aplicar(Brilho::Claro);
    std::printf("-- assistant (light theme)\n");

    // The 500th message of a conversation: append, lay out, paint the view.
    AssistenteScreen conversa(controlador);
    conversa.resize(1280, 800);
    conversa.show();
    conversa.definirInfo(AssistenteInfo{QStringLiteral("Olá!"), PrecisaoIA{87.3, 12}, {}, {}});
    const QString texto = QStringLiteral(
        "Amanhã são esperadas cerca de 412 pessoas no almoço, 6% acima da média das últimas quatro semanas; "
        "a produção sugerida é de 148 kg.");
    // The loop goes by the conversation's own size, so messages it already holds count towards the
    // 499. The second field alternates with that size: false when even, true when odd.
    while (conversa.mensagens().size() < 499)
        conversa.adicionar({texto, conversa.mensagens().size() % 2 == 1, QStringLiteral("11:42"), false});
    // Layout and painting of the first 499 messages are settled here, otherwise the first sample
    // would pay for them.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    Amostras anexar;
    // Each sample leaves its message in place, so the conversation grows as it is measured. From
    // 499 messages, the default of 50 takes ten samples, messages 500 to 509, and the label below
    // shows 509.
    for (int i = 0; i < std::max(5, n / 5); ++i) {
        anexar.medir([&] {
            conversa.adicionar({texto, false, QStringLiteral("11:43"), false});
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            (void)conversa.grab();
        });
    }
    char rotulo[96];
    std::snprintf(rotulo, sizeof rotulo, "assistant: message %zu appended, laid out, painted",
                  conversa.mensagens().size());
    linha(rotulo, anexar.med());
    return 0;
}
