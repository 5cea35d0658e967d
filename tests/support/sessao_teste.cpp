/*
 * Makes controllers that are already signed in, running init() to its end before login(). Both
 * waits go through aguardar, so they spin a nested event loop and anything the tasks throw reaches
 * the test. The caller owns the result.
 */
#include "sessao_teste.h"

#include "core/app_state.h"
#include "test_helpers.h"

namespace portiva::testes {

using namespace std::chrono_literals;

std::unique_ptr<AppController> controladorConectado(const QString& servidor, const QString& email) {
    AppController::Opcoes o;
    o.tokens = std::make_unique<MemoryTokenStore>();
    o.timeout = 3s;
    o.intervaloAoVivo = 1h;
    auto app = std::make_unique<AppController>(std::move(o));
    aguardar(app->init());
    aguardar(app->login(email, QStringLiteral("x"), servidor));
    return app;
}

std::unique_ptr<AppController> controladorNoSimulador(const QString& endereco,
                                                      std::optional<std::chrono::milliseconds> intervaloAoVivo) {
    AppController::Opcoes o;
    o.tokens = std::make_unique<MemoryTokenStore>();
    // Assigned only when given, so that otherwise the value Opcoes starts with stays in place.
    if (intervaloAoVivo) o.intervaloAoVivo = *intervaloAoVivo;
    auto app = std::make_unique<AppController>(std::move(o));
    aguardar(app->init());
    aguardar(app->login(QStringLiteral("admin@serraverde.com.br"), QStringLiteral("admin123"), endereco));
    return app;
}

}  // namespace portiva::testes
