#pragma once

#include <QString>

namespace portiva {

// What the user typed in a search field, ready to match texts folded by
// dobrarBusca: the folded, trimmed query and, when the query reads as a card
// UID typed with separators ("04:a3", "04 a3"), that UID as the UID fields
// keep it ("04a3").
class ConsultaBusca {
public:
    ConsultaBusca() = default;
    explicit ConsultaBusca(const QString& digitado);

    bool vazia() const { return texto_.isEmpty(); }
    // `textoBusca` was folded by dobrarBusca.
    bool casa(const QString& textoBusca) const {
        return texto_.isEmpty() || textoBusca.contains(texto_) || (!uid_.isEmpty() && textoBusca.contains(uid_));
    }
    const QString& texto() const { return texto_; }
    const QString& uid() const { return uid_; }

private:
    QString texto_, uid_;
};

}  // namespace portiva
