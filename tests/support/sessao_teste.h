#pragma once

#include "core/app_state.h"

#include <QString>

#include <memory>

namespace portiva::testes {

// A controller with an in-memory token store, signed in against `servidor`
// (e.g. a FakeServer's baseUrl() that answers POST /api/login) with password
// "x". Requests time out after 3 s and the live poll waits an hour, so only
// the requests a test makes itself reach the server.
std::unique_ptr<AppController> controladorConectado(const QString& servidor,
                                                    const QString& email = QStringLiteral("ana@tarvo.com"));

}  // namespace portiva::testes
