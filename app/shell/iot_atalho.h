#pragma once

#include "widgets/botao_icone.h"

#include <QWidget>

namespace portiva {

// Shortcut to the IoT devices (settings, integrations tab); shell only.
class IotAtalho : public BotaoIcone {
    Q_OBJECT
public:
    explicit IotAtalho(QWidget* parent = nullptr);
};

}  // namespace portiva
