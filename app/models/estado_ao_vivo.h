#pragma once

#include "models/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace portiva {

// One access event (a turnstile pass).
struct EventoAcesso {
    QString direcao = QStringLiteral("entrada");
    QString resultado = QStringLiteral("autorizado");
    std::optional<QString> nome;
    QString hora;
    // The card read, when the server names it ("uid"): the monitor offers to
    // register a person with an unknown card.
    std::optional<QString> uid;

    static EventoAcesso fromJson(const Json& j);
    bool negado() const { return resultado == QLatin1String("negado"); }
    QString texto() const;  // e.g. "Saída · Ana · 14:05"
    bool operator==(const EventoAcesso&) const = default;
};

// Answer of GET "/aovivo".
struct EstadoAoVivo {
    QString assinatura;
    qint64 ultimoLog = 0;
    std::vector<EventoAcesso> eventos;
    qint64 novosAcessos = 0;

    static EstadoAoVivo fromJson(const Json& j);
};

}  // namespace portiva
