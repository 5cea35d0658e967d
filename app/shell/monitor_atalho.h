#pragma once

#include "widgets/botao_icone.h"

#include <QWidget>

namespace portiva {

// Opens the live access monitor; shell only.
class MonitorAtalho : public BotaoIcone {
    Q_OBJECT
public:
    explicit MonitorAtalho(QWidget* parent = nullptr);
};

}  // namespace portiva
