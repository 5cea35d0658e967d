#include "core/uid.h"

#include <QRegularExpression>

#include <algorithm>

namespace portiva {

namespace {

// What a UID field drops: a colon or a white space as ECMAScript's \s has it
// (QChar::isSpace would also take U+0085 and miss U+FEFF).
bool separador(QChar c) {
    switch (c.unicode()) {
        case u':':
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0xA0:
        case 0x2028:
        case 0x2029:
        case 0xFEFF:
            return true;
        default:
            return c.category() == QChar::Separator_Space;
    }
}

}  // namespace

QString normalizarUid(const QString& texto) {
    QString limpo;
    limpo.reserve(texto.size());
    for (const QChar c : texto)
        if (!separador(c)) limpo += c;
    return std::move(limpo).toUpper();
}

bool uidValido(const QString& uid) {
    // Anchored to the very end: "$" would also accept a final newline.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9_-]{4,100}")));
    return re.match(uid).hasMatch();
}

EdicaoUid normalizarEdicaoUid(const QString& bruto, int inicio, int fim) {
    EdicaoUid e;
    e.texto = normalizarUid(bruto);
    const qsizetype tamanho = bruto.size();
    const qsizetype corte = inicio < 0 || fim < 0 ? tamanho : std::clamp<qsizetype>(fim, 0, tamanho);
    const qsizetype antes = normalizarUid(bruto.left(corte)).size();
    e.cursor = static_cast<int>(std::min(antes, e.texto.size()));
    return e;
}

}  // namespace portiva
