/*
 * Lays out one row, an icon beside wrapping text, entirely in the constructor; no pointer to
 * either is kept.
 */
#include "widgets/nota_config.h"

#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>

namespace portiva {

// ---------------------------------------------------------------- NotaConfig

NotaConfig::NotaConfig(const QString& texto, const QString& icone, QWidget* parent) : QWidget(parent) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(espaco::curto);
    auto* ic = new IconeWidget(icone, 15, papel(&AppPalette::muted));
    h->addWidget(ic, 0, Qt::AlignTop);
    auto* t = new Rotulo(texto, AppText::muted(tipo::apoio), papel(&AppPalette::muted));
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Stretch 1 gives the text the width the icon leaves, and both align to the top, so the icon
    // stays by the first line.
    h->addWidget(t, 1, Qt::AlignTop);
}

}  // namespace portiva
