#pragma once

#include "widgets/botao_pintado.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace portiva {

// The main button of a form. Enabled only when not busy and an action is
// given; busy, a spinner replaces the icon.
class BotaoEnviar : public BotaoPintado {
    Q_OBJECT
public:
    BotaoEnviar(const QString& texto, const QString& icone, bool secundario = false, QWidget* parent = nullptr);

    void setEnviando(bool enviando);
    bool enviando() const { return ocupado(); }
    // Empty: disabled.
    void setAoPressionar(std::function<void()> acao);
    bool secundario() const { return secundario_; }

private:
    void reavaliar();
    std::function<void()> aoPressionar_;
    bool secundario_;
};

}  // namespace portiva
