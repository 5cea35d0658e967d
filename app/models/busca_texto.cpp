#include "models/busca_texto.h"

namespace portiva {

QString dobrarBusca(QString texto) {
    // Plain ASCII, the usual case, in place; anything else by the full rules.
    for (QChar& ch : texto) {
        const char16_t u = ch.unicode();
        if (u >= 0x80) {
            QString d = texto.normalized(QString::NormalizationForm_D);
            QString saida;
            saida.reserve(d.size());
            for (QChar c : std::as_const(d))
                if (c.category() != QChar::Mark_NonSpacing) saida += c;
            return std::move(saida).toCaseFolded();
        }
        if (u >= u'A' && u <= u'Z') ch = QChar(char16_t(u + (u'a' - u'A')));
    }
    return texto;
}

}  // namespace portiva
