#pragma once

#include <QString>

namespace portiva {

// Card identifiers. A typed UID loses every run of whitespace and colons and
// goes to upper case: "04:a3 1b:22" -> "04A31B22".
QString normalizarUid(const QString& texto);
// 4 to 100 characters, each A-Z, 0-9, "_" or "-" (applied to a normalised UID).
bool uidValido(const QString& uid);

// What a UID field holds after an edit: the normalised text and the cursor.
struct EdicaoUid {
    QString texto;
    int cursor = 0;
    bool operator==(const EdicaoUid&) const = default;
};
// The edit that produced `bruto` with the selection [inicio, fim]: the cursor
// stays after the same meaningful character (a negative bound means "at the end").
EdicaoUid normalizarEdicaoUid(const QString& bruto, int inicio, int fim);

}  // namespace portiva
