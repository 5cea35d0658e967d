#include "models/busca_texto.h"

#include <array>

namespace portiva {

namespace {

// The full rules: canonical decomposition, combining marks out, case folded.
QString dobrarPorExtenso(const QString& texto) {
    const QString d = texto.normalized(QString::NormalizationForm_D);
    QString saida;
    saida.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) saida += c;
    return std::move(saida).toCaseFolded();
}

// What the full rules give for each Latin character (ASCII, Latin-1 and the
// Latin Extended blocks, where pt-BR names live), worked out once by those
// same rules; 0 where the answer is not one character.
struct Tabela {
    static constexpr char16_t kFim = 0x250;
    std::array<char16_t, kFim> mapa{};
    Tabela() {
        for (char16_t u = 1; u < kFim; ++u) {
            const QString r = dobrarPorExtenso(QString(QChar(u)));
            mapa[u] = r.size() == 1 ? r[0].unicode() : 0;
        }
    }
};

const Tabela& tabela() {
    static const Tabela t;
    return t;
}

}  // namespace

QString dobrarBusca(QString texto) {
    // In place while every character is in the table (almost every name);
    // the full rules for the rest (combining marks, other scripts).
    const Tabela& t = tabela();
    for (QChar& ch : texto) {
        const char16_t u = ch.unicode();
        const char16_t m = u < Tabela::kFim ? t.mapa[u] : 0;
        if (!m) return dobrarPorExtenso(texto);
        ch = QChar(m);
    }
    return texto;
}

}  // namespace portiva
