#include "core/consulta_busca.h"

#include "core/uid.h"
#include "models/busca_texto.h"

namespace portiva {

ConsultaBusca::ConsultaBusca(const QString& digitado) : texto_(dobrarBusca(digitado.trimmed())) {
    const QString uid = normalizarUid(digitado);
    // Only a query that lost separators and looks like a card number (it has
    // a digit): a name with a space must not also match its letters run together.
    bool digito = false;
    for (QChar c : uid) {
        if (c.isDigit()) digito = true;
        const bool permitido = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        if (!permitido) return;
    }
    if (!digito) return;
    QString dobrado = dobrarBusca(uid);
    if (dobrado != texto_) uid_ = std::move(dobrado);
}

}  // namespace portiva
