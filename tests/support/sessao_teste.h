#pragma once

#include "core/app_state.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace portiva::testes {

// A server's answer to POST /api/login for Ana, an admin of company 1.
inline const QByteArray kLoginAna =
    R"({"token":"tk-1","usuario":{"id":1,"nome":"Ana Lima","email":"ana@tarvo.com","perfil":"admin","empresa":{"id":1,"nome":"Tarvo"}}})";

// A controller with an in-memory token store, signed in against `servidor`
// (e.g. a FakeServer's baseUrl() that answers POST /api/login) with password
// "x". Requests time out after 3 s and the live poll waits an hour, so only
// the requests a test makes itself reach the server.
std::unique_ptr<AppController> controladorConectado(const QString& servidor,
                                                    const QString& email = QStringLiteral("ana@tarvo.com"));

// A controller with an in-memory token store, signed in as the simulated
// server's admin at `endereco` (a SimuladorTeste's), its live poll every
// `intervaloAoVivo` (the app's own default when none).
std::unique_ptr<AppController> controladorNoSimulador(
    const QString& endereco, std::optional<std::chrono::milliseconds> intervaloAoVivo = std::nullopt);

}  // namespace portiva::testes
