/*
 * Centres an amber spinner: equal stretches above and below share the spare height, and the
 * alignment keeps it from being widened. The layout makes it a child of this widget, which then
 * owns it.
 */
#include "widgets/loading_state.h"

#include "widgets/estilo.h"
#include "widgets/spinner.h"
#include "widgets/tema.h"

#include <QVBoxLayout>

namespace portiva {

// ---------------------------------------------------------------- LoadingState / ErrorState / EmptyNote

LoadingState::LoadingState(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("carregando"));
    auto* l = new QVBoxLayout(this);
    l->addStretch(1);
    l->addWidget(new Spinner(36, 3.5, fixa(cores::amber)), 0, Qt::AlignCenter);
    l->addStretch(1);
}

}  // namespace portiva
