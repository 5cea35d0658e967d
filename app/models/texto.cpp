#include "models/texto.h"

namespace portiva {

bool ehControleBidi(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

bool temControleBidi(const QString& s) {
    for (QChar c : s)
        if (ehControleBidi(c)) return true;
    return false;
}

QString semControlesBidi(const QString& s) {
    if (!temControleBidi(s)) return s;
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (!ehControleBidi(c)) r += c;
    return r;
}

// Whether `campo` could move what is beside it: a bidi control, or a letter
// of a right-to-left script (an Arabic name before " · 1234" would pull the
// number to its left).
static bool precisaIsolar(const QString& campo) {
    for (QChar c : campo) {
        if (ehControleBidi(c)) return true;
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirRLE || d == QChar::DirRLO ||
            d == QChar::DirLRE || d == QChar::DirLRO || d == QChar::DirPDF)
            return true;
    }
    return false;
}

QString isolado(const QString& campo) {
    // A left-to-right field stays as it is (and compares equal to what the server sent).
    if (!precisaIsolar(campo)) return campo;
    return QChar(0x2068) + semControlesBidi(campo) + QChar(0x2069);
}

QString juntarIsolados(const QStringList& campos, const QString& separador) {
    QString r;
    for (qsizetype k = 0; k < campos.size(); ++k) {
        if (k) r += separador;
        r += isolado(campos[k]);
    }
    return r;
}

QString cortado(const QString& s, qsizetype maximo) {
    if (s.size() <= maximo) return s;
    qsizetype n = qMax<qsizetype>(0, maximo - 1);
    // Never half of a surrogate pair.
    if (n > 0 && s.at(n - 1).isHighSurrogate()) --n;
    return s.left(n) + QChar(0x2026);
}

}  // namespace portiva
