#pragma once

#include <QString>
#include <QStringList>

namespace portiva {

// Texts from the server, a file or a user, made safe to show.

// The explicit bidirectional controls: embeddings and overrides
// (U+202A–U+202E) and isolates (U+2066–U+2069). Invisible, they reorder the
// text around them: a job title ending in U+202E shows the registration
// number after it backwards.
bool ehControleBidi(QChar c);
bool temControleBidi(const QString& s);
QString semControlesBidi(const QString& s);

// The refusal of a field holding one of them.
inline const QString kErroControleBidi =
    QStringLiteral("Há um caractere invisível de direção do texto. Apague-o ou digite o texto de novo.");

// `campo` as one isolated run (U+2068 … U+2069), its own controls dropped,
// so neither its direction nor its content can move the text it is joined to.
// A field with no right-to-left letter and no control is given back as it is.
QString isolado(const QString& campo);
// The fields, each isolated, joined with `separador`.
QString juntarIsolados(const QStringList& campos, const QString& separador);

// At most `maximo` characters: longer ones end in "…" (a name or a label
// from the server, bounded before anything measures or lays it out).
QString cortado(const QString& s, qsizetype maximo);

}  // namespace portiva
