#pragma once

#include "models/alerta.h"
#include "models/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace portiva {

// The assistant's measured accuracy: a percentage over `dias` evaluated days.
struct PrecisaoIA {
    double precisao = 0;
    qint64 dias = 0;

    static PrecisaoIA fromJson(const Json& j);
    bool operator==(const PrecisaoIA&) const = default;
};

// The start record of GET "/assistente".
struct AssistenteInfo {
    QString boasVindas;
    std::optional<PrecisaoIA> precisao;  // "precisao": an object or null
    std::vector<Alerta> eventos;
    std::vector<QString> perguntasRapidas;

    static AssistenteInfo fromJson(const Json& j);
    bool operator==(const AssistenteInfo&) const = default;
};

// The answer of POST "/assistente": both fields a text or null.
struct RespostaAssistente {
    std::optional<QString> resposta, hora;

    static RespostaAssistente fromJson(const Json& j);
};

}  // namespace portiva
