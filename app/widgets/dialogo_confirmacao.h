#pragma once

#include "widgets/sobreposicao.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace portiva {

// What a confirmed action does: a destructive one (it removes, ends or
// invalidates something) opens with "Cancelar" as the default, so an Enter
// pressed at once confirms nothing.
enum class Risco { Comum, Destrutivo };

// Yes/no dialog over the window: "Cancelar" then the confirm button, which
// is the default (focused on opening, pressed by Enter) unless the action is
// destructive; Escape cancels. Screen readers see a dialog named by its title.
class DialogoConfirmacao : public Sobreposicao {
    Q_OBJECT
public:
    DialogoConfirmacao(QWidget* janela, const QString& rotuloConfirmar, const QString& mensagem, const QString& titulo,
                       Risco risco = Risco::Comum);

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;
};

// Shows the dialog and gives true only when the confirm button was pressed.
QCoro::Task<bool> confirmar(QWidget* janela, QString rotuloConfirmar, QString mensagem, QString titulo,
                            Risco risco = Risco::Comum);

}  // namespace portiva
