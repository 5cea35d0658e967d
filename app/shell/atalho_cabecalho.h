#pragma once

#include "widgets/botao_icone.h"

#include <QWidget>

#include <functional>

namespace portiva {

class ShellNavegacao;

// A shortcut of the page header to a place of the shell (the IoT devices,
// the access monitor): an icon button that asks the shell's navigation to
// go there; shell only.
class AtalhoCabecalho : public BotaoIcone {
    Q_OBJECT
public:
    AtalhoCabecalho(const QString& icone, const QString& rotulo, const QString& nome,
                    std::function<void(ShellNavegacao&)> abrir, QWidget* parent = nullptr);
};

}  // namespace portiva
