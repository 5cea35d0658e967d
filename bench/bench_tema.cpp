// A theme switch in the signed-in window, every tab built once, against the
// simulated server:
//
//   QT_QPA_PLATFORM=offscreen bench_tema [--pessoas N] [--presentes N] [--vezes N]
//
// Measures, median and worst over the switches (light to dark and back):
//   - the whole switch as the app makes it (AppController::setThemeMode: the
//     application palette, its style sheet, Tema's signal), the window painted;
//   - its parts on their own: the palette alone, the style sheet alone, Tema's
//     signal (the painted widgets' own colours) alone, each painted.

#include "core/app_state.h"
#include "entry/portiva_app.h"
#include "medicao.h"
#include "sessao.h"
#include "shell/app_shell.h"
#include "test_helpers.h"
#include "widgets/estilo.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace portiva;
using namespace portiva::bench;
using namespace portiva::testes;

namespace {

void pintar(QWidget* janela) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    janela->repaint();
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    antesDaAplicacao();
    QApplication app(argc, argv);
    prepararAplicacao();

    int pessoas = 60, presentes = -1, vezes = 10;
    QString programa = QStringLiteral(PORTIVA_BIN_DIR "/simulador");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--pessoas")) pessoas = std::max(0, args[i + 1].toInt());
        if (args[i] == QLatin1String("--presentes")) presentes = std::max(0, args[i + 1].toInt());
        if (args[i] == QLatin1String("--vezes")) vezes = std::max(2, args[i + 1].toInt());
        if (args[i] == QLatin1String("--simulador")) programa = args[i + 1];
    }
    QStringList opcoes{QStringLiteral("--pessoas"), QString::number(pessoas)};
    if (presentes >= 0) opcoes << QStringLiteral("--presentes") << QString::number(presentes);
    const std::unique_ptr<Sessao> sessao = abrirSessao(programa, opcoes, ThemeMode::Light);
    if (!sessao) return 1;
    AppController& controlador = *sessao->controlador;
    PortivaApp janela(controlador);
    janela.resize(1280, 900);
    janela.show();
    if (!esperar([&] { return janela.pagina() == PortivaApp::Pagina::Shell; }, 20000)) {
        std::fprintf(stderr, "the shell did not show\n");
        return 1;
    }
    auto* shell = qobject_cast<AppShell*>(janela.paginaAtual());
    // Every tab built and loaded once, then back to the dashboard.
    for (Aba a : {Aba::analise, Aba::pessoas, Aba::assistente, Aba::relatorios, Aba::painel}) {
        shell->select(a);
        esperar([] { return false; }, 1500);
        pintar(&janela);
    }
    int widgets = 0;
    for (QWidget* w : janela.findChildren<QWidget*>()) widgets += w ? 1 : 0;

    const auto esperarFade = [&] { esperar([&] { return !janela.temaEmTransicao(); }, 5000); };
    Amostras inteira, paleta, folha, sinal;
    for (int i = 0; i < vezes; ++i) {
        const bool escuro = i % 2 == 0;
        const Brilho b = escuro ? Brilho::Escuro : Brilho::Claro;
        Amostras a;
        a.medir([&] {
            aguardar(controlador.setThemeMode(escuro ? ThemeMode::Dark : ThemeMode::Light));
            pintar(&janela);
        });
        esperarFade();
        if (i > 0) inteira.juntar(a);
        // The parts alone: back to the other theme, then each step of it.
        aplicarTemaNaAplicacao(escuro ? Brilho::Claro : Brilho::Escuro);
        pintar(&janela);
        const TemaQt t = buildTheme(b);
        Amostras pa, fo, si;
        pa.medir([&] {
            QApplication::setPalette(t.paleta);
            pintar(&janela);
        });
        fo.medir([&] {
            qApp->setStyleSheet(t.folha);
            pintar(&janela);
        });
        si.medir([&] {
            Tema::atual().aplicar(b);
            pintar(&janela);
        });
        if (i > 0) {
            paleta.juntar(pa);
            folha.juntar(fo);
            sinal.juntar(si);
        }
    }
    std::printf("Theme switch, signed in, every tab built (%d widgets), window 1280 x 900; ms CPU / wall\n",
                widgets);
    linhaMedPior("whole switch, painted   target < 50 ms", inteira);
    linhaMedPior("  the application palette alone, painted", paleta);
    linhaMedPior("  replacing the style sheet (as a switch did), painted", folha);
    linhaMedPior("  Tema's signal alone, painted", sinal);

    // A window-resize step on every tab, both themes: 16 px narrower or wider,
    // laid out and painted.
    std::printf("Resize step (16 px) on every tab, window near 1280 x 900; ms CPU / wall\n");
    const struct {
        const char* nome;
        Aba aba;
    } abas[] = {{"dashboard", Aba::painel},     {"analysis", Aba::analise},
                {"people (present now)", Aba::pessoas}, {"assistant", Aba::assistente},
                {"reports", Aba::relatorios}};
    for (Brilho b : {Brilho::Claro, Brilho::Escuro}) {
        aguardar(controlador.setThemeMode(b == Brilho::Escuro ? ThemeMode::Dark : ThemeMode::Light));
        esperarFade();
        const auto passos = [&](const char* nome) {
            const Amostras a = passosDeLargura(janela, 12, 1, [&] { pintar(&janela); });
            char rotulo[80];
            std::snprintf(rotulo, sizeof rotulo, "%s, %s theme   target < 16 ms", nome,
                          b == Brilho::Escuro ? "dark" : "light");
            linhaMedPior(rotulo, a);
        };
        for (const auto& a : abas) {
            shell->select(a.aba);
            pintar(&janela);
            passos(a.nome);
        }
        shell->openConfig(AbaConfig::perfil);
        esperar([] { return false; }, 800);
        pintar(&janela);
        passos("settings");
        shell->select(Aba::painel);
        pintar(&janela);
    }
    return 0;
}
