#pragma once

#include "widgets/sobreposicao.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace portiva {

// Yes/no dialog over the window: "Cancelar" then the confirm button, which
// is the default (focused on opening, pressed by Enter); Escape cancels.
// Screen readers see a dialog named by its title.
class DialogoConfirmacao : public Sobreposicao {
    Q_OBJECT
public:
    DialogoConfirmacao(QWidget* janela, const QString& rotuloConfirmar, const QString& mensagem, const QString& titulo);

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;
};

// Shows the dialog and gives true only when the confirm button was pressed.
QCoro::Task<bool> confirmar(QWidget* janela, QString rotuloConfirmar, QString mensagem, QString titulo);

}  // namespace portiva
