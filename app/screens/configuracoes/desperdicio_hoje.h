#pragma once

#include "models/configuracoes.h"
#include "widgets/app_card.h"

#include <QWidget>

namespace portiva {

// "Desperdício de hoje": today's total of each meal, or "Sem registro".
class DesperdicioHoje : public AppCard {
    Q_OBJECT
public:
    explicit DesperdicioHoje(const DispositivosData& dados, QWidget* parent = nullptr);
};

}  // namespace portiva
