#pragma once

#include "models/configuracoes.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace portiva {

class BotaoPintado;

// One device: type icon with its status dot, name, type and place, the token
// as the list carries it, the status pill and last signal, and "Novo token"
// when an action is given.
class ItemDispositivo : public QWidget {
    Q_OBJECT
public:
    ItemDispositivo(const DispositivoIot& dispositivo, std::function<void()> novoToken, QWidget* parent = nullptr);

    // Below this width "Novo token" goes under the line.
    static constexpr int kLarguraEstreita = 520;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QHBoxLayout* linha_;
    QHBoxLayout* abaixo_ = nullptr;
    BotaoPintado* botao_ = nullptr;
};

}  // namespace portiva
