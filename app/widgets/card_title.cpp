/*
 * Lays out a card heading as one row, and builds new cards that already carry such a heading as
 * their first content.
 */
#include "widgets/card_title.h"

#include "widgets/app_card.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>

namespace portiva {

// ---------------------------------------------------------------- CardTitle

CardTitle::CardTitle(const QString& titulo, QWidget* acao, QWidget* parent) : QWidget(parent) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espaco::pequeno);
    auto* t = new Rotulo(titulo, AppText::title(tipo::tituloCartao), papel(&AppPalette::text));
    t->setObjectName(QStringLiteral("titulo"));
    t->setWordWrap(true);
    // The stretch gives the title all the spare width, which pushes an action to the right edge.
    l->addWidget(t, 1);
    if (acao) l->addWidget(acao, 0, Qt::AlignVCenter);
}

// The card is returned without a parent, so the caller must place it. Widgets appended to corpo()
// afterwards land below the gap.
AppCard* cartaoComTitulo(const QString& nome, const QString& titulo) {
    auto* card = new AppCard;
    card->setObjectName(nome);
    card->corpo()->addWidget(new CardTitle(titulo));
    card->corpo()->addSpacing(espaco::amplo);
    return card;
}

}  // namespace portiva
