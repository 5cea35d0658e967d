/*
 * Tells by a run-time cross-cast whether a widget also carries the tab contract, null in giving
 * null out, and builds the tabs' explanatory label.
 */
#include "screens/configuracoes/aba_configuracao.h"

#include "widgets/estilo.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QWidget>

namespace portiva {

AbaConfiguracao* AbaConfiguracao::de(QWidget* vista) {
    return dynamic_cast<AbaConfiguracao*>(vista);
}

Rotulo* AbaConfiguracao::textoMudo(const QString& texto, double tamanho) {
    auto* r = new Rotulo(texto, AppText::muted(tamanho), papel(&AppPalette::muted));
    r->setWordWrap(true);
    return r;
}

}  // namespace portiva
