#pragma once

// The benchmarks that run against the simulated server: the application set
// up as the app does it, the simulator started, the administrator signed in.

#include "core/api_client.h"
#include "core/app_state.h"
#include "core/token_store.h"
#include "medicao.h"
#include "shell/app_scope.h"
#include "test_helpers.h"
#include "widgets/estilo.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace portiva::bench {

// Before the QApplication: the offscreen platform's note for every window
// shown is noise here; test mode keeps the sign-in's preferences out of the
// user's own.
inline void antesDaAplicacao() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (!m.contains(QLatin1String("propagateSizeHints"))) std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    QStandardPaths::setTestModeEnabled(true);
}

// Once the QApplication exists: the style, resources and font the app uses.
inline void prepararAplicacao() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    iniciarRecursos();
    QApplication::setFont(AppText::fonte(14));
}

// Starts the simulator with `argumentos`; its address, or "" (with what it
// printed on stderr).
inline QString iniciarOuDizer(QProcess& processo, const QString& programa, const QStringList& argumentos) {
    QByteArray lido;
    const QString endereco = testes::iniciarSimulador(processo, programa, argumentos, &lido);
    if (endereco.isEmpty())
        std::fprintf(stderr, "simulador gave no address:\n%s%s\n", lido.constData(),
                     processo.readAllStandardError().constData());
    return endereco;
}

// A controller signed in as the simulator's administrator at `endereco`, the
// live reloads off so that only the requests a benchmark makes reach the
// server; `tema` set before the sign-in. Null (the reason on stderr) when the
// sign-in fails.
inline std::unique_ptr<AppController> entrarComoAdmin(const QString& endereco,
                                                      std::optional<ThemeMode> tema = std::nullopt) {
    using namespace std::chrono_literals;
    AppController::Opcoes o;
    o.tokens = std::make_unique<MemoryTokenStore>();
    o.timeout = 60s;
    o.intervaloAoVivo = 1h;
    auto controlador = std::make_unique<AppController>(std::move(o));
    try {
        testes::aguardar(controlador->init());
        if (tema) testes::aguardar(controlador->setThemeMode(*tema));
        testes::aguardar(controlador->login(QStringLiteral("admin@serraverde.com.br"), QStringLiteral("admin123"),
                                            endereco));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sign-in failed: %s\n", e.what());
        return nullptr;
    }
    return controlador;
}

// The simulator, started with `argumentos`, and its administrator signed in
// (see entrarComoAdmin); the simulator is stopped when this goes.
struct Sessao {
    QProcess simulador;
    PararAoSair parar{simulador};
    std::unique_ptr<AppController> controlador;
};

// Null (the reason on stderr) when the simulator gives no address or the
// sign-in fails.
inline std::unique_ptr<Sessao> abrirSessao(const QString& programa, const QStringList& argumentos,
                                           std::optional<ThemeMode> tema = std::nullopt) {
    auto sessao = std::make_unique<Sessao>();
    const QString endereco = iniciarOuDizer(sessao->simulador, programa, argumentos);
    if (endereco.isEmpty()) return nullptr;
    sessao->controlador = entrarComoAdmin(endereco, tema);
    if (!sessao->controlador) return nullptr;
    return sessao;
}

// The body of GET /api`caminho` as ApiClient fetches it; nothing (the reason
// on stderr) when the request fails.
inline std::optional<QByteArray> baixar(AppController& controlador, const QString& caminho) {
    try {
        const ApiClient api = controlador.api();
        return testes::aguardar(api.getArquivo(api.uri(caminho)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "GET /api%s failed: %s\n", qPrintable(caminho), e.what());
        return std::nullopt;
    }
}

// Readies the window a screen is measured in, the controller in its scope:
// 1280 x 900, shown and painted empty first, so that its backing store
// (1280 x 900 x 4 bytes) is no part of what is measured. The screen goes into
// the layout returned.
inline QVBoxLayout* prepararJanela(QWidget& janela, AppController& controlador) {
    AppScope::definir(&janela, &controlador);
    auto* layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    janela.resize(1280, 900);
    janela.show();
    testes::esperar([] { return false; }, 200);
    janela.repaint();
    return layout;
}

}  // namespace portiva::bench
