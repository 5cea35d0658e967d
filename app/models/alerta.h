#pragma once

#include "models/json.h"

#include <QString>

#include <optional>

namespace portiva {

// One alert or recommendation (bell, dashboard, assistant).
struct Alerta {
    QString tipo = QStringLiteral("info");  // "sucesso", "aviso" or anything else (information)
    QString titulo, descricao;
    std::optional<QString> data, link;

    static Alerta fromJson(const Json& j);
    bool operator==(const Alerta&) const = default;
};

}  // namespace portiva
