#pragma once

#include "models/json.h"

#include <QString>

#include <optional>

namespace portiva {

// One summary indicator computed by the server ("cardsResumo" of several screens).
struct CardResumo {
    QString chave, label;
    std::optional<double> valor;
    QString sufixo;
    std::optional<double> variacao;  // percentage against the period in `periodo`
    std::optional<bool> positiva;    // good news or not; overrides the sign for the colour
    std::optional<QString> periodo, extra;
    std::optional<QString> valorTexto;  // never decoded: only records built on the client set it

    static CardResumo fromJson(const Json& j);
    bool operator==(const CardResumo&) const = default;
};

// One option offered by the server: the value sent back and the text shown.
struct OpcaoValor {
    QString valor, rotulo;

    static OpcaoValor fromJson(const Json& j);
    bool operator==(const OpcaoValor&) const = default;
};

}  // namespace portiva
