#pragma once

#include "widgets/medidas.h"

#include <QString>

class QWidget;

namespace portiva {

class Rotulo;

// What the settings page asks of each of its tabs, whatever widget the tab
// is: F5 on the page refreshes the tab in view. A tab that loads nothing
// keeps the default (F5 has nothing to do there); a tab that loads derives
// from AbaCarregada<T>, which answers with a new load or a retry.
class AbaConfiguracao {
public:
    virtual ~AbaConfiguracao() = default;

    // F5 on the settings page while this tab is in view.
    virtual void atualizarAba() {}

    // The contract of `vista` when it is a settings tab; null otherwise.
    static AbaConfiguracao* de(QWidget* vista);

    // The muted, wrapping explanation under a card title, as every tab writes it.
    static Rotulo* textoMudo(const QString& texto, double tamanho = tipo::nota);
};

}  // namespace portiva
