#pragma once

#include <QByteArray>
#include <QString>

namespace portiva {

// A file the user chose: its whole content and its name without folder.
struct ArquivoEscolhido {
    QByteArray bytes;
    QString nome;
};

inline constexpr qint64 kMaxBytesPlanilha = 1024 * 1024;

// True for a name ending in ".csv" or ".txt" (any case); shorter than 4 characters: false.
bool extensaoDePlanilha(const QString& nome);

// True when the bytes are a spreadsheet program's own file (an .xlsx is a ZIP
// archive, an old .xls an OLE2 compound file), whatever the name says.
bool planilhaBinaria(const QByteArray& bytes);

// The text of a CSV file: strict UTF-8 (a leading byte-order mark dropped),
// else windows-1252 as the WHATWG Encoding Standard maps it.
QString textoDoCsv(const QByteArray& bytes);

}  // namespace portiva
