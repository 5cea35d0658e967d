/*
 * Declares a user and the company embedded in it, both comparable field by field and convertible
 * to and from JSON.
 */
#pragma once

#include "models/json.h"

#include <QString>

#include <optional>

namespace portiva {

struct Empresa {
    qint64 id = 0;
    QString nome;
    // No value means null or a missing key, which equality treats as different from an empty text.
    std::optional<QString> cnpj, cidade, estado, horarioFuncionamento;

    static Empresa fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const Empresa&) const = default;
};

struct Usuario {
    qint64 id = 0;
    QString nome, email, perfil;
    std::optional<QString> cargo, telefone, matricula, foto;
    Empresa empresa;

    static Usuario fromJson(const Json& j);
    Json toJson() const;
    // `perfil` with its first character upper-cased ("admin" gives "Admin").
    QString perfilRotulo() const;
    bool operator==(const Usuario&) const = default;
};

}  // namespace portiva
