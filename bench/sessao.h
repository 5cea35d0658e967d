#pragma once

// The benchmarks that run against the simulated server: the application set
// up as the app does it, the simulator started, the administrator signed in.

#include "core/app_state.h"
#include "core/token_store.h"
#include "test_helpers.h"
#include "widgets/estilo.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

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

}  // namespace portiva::bench
