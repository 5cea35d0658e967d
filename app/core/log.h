#pragma once

#include "models/json.h"

#include <QLoggingCategory>

// One logging category per area ("portiva.<area>"). Lines name what failed
// and where; they never carry a token, a password or a whole answer.
Q_DECLARE_LOGGING_CATEGORY(logApi)
Q_DECLARE_LOGGING_CATEGORY(logSessao)
Q_DECLARE_LOGGING_CATEGORY(logPainel)
Q_DECLARE_LOGGING_CATEGORY(logAnalise)
Q_DECLARE_LOGGING_CATEGORY(logArquivos)
Q_DECLARE_LOGGING_CATEGORY(logRelatorios)
Q_DECLARE_LOGGING_CATEGORY(logAssistente)
Q_DECLARE_LOGGING_CATEGORY(logPessoas)
Q_DECLARE_LOGGING_CATEGORY(logConfig)

namespace portiva {

// Decodes an answer with T::fromJson; a decoding error is logged under
// `categoria` with the field it names, then passed on for the generic text.
template <typename T>
T decodificarResposta(const QLoggingCategory& categoria, const char* rota, const Json& resposta) {
    try {
        return T::fromJson(resposta);
    } catch (const DecodingError& e) {
        qCWarning(categoria, "%s: answer not understood: %s", rota, e.what());
        throw;
    }
}

}  // namespace portiva
