#pragma once

#include "models/alerta.h"
#include "widgets/botao_base.h"
#include "widgets/botao_icone.h"
#include "widgets/tema.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace portiva {

// Background, colour and icon of an alert, by its `tipo`.
struct EstiloAlerta {
    QColor fundo, cor;
    QString icone;
};
EstiloAlerta estiloAlerta(const QString& tipo, const AppPalette& pal);
EstiloAlerta estiloAlerta(const QString& tipo);  // with the current palette

// One alert as a coloured card; tappable (with a chevron) when `onTap` is given.
class AlertTile : public BotaoBase {
    Q_OBJECT
public:
    explicit AlertTile(const Alerta& alerta, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    const Alerta& alerta() const { return alerta_; }
    bool tocavel() const { return static_cast<bool>(onTap_); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Alerta alerta_;
    std::function<void()> onTap_;
};

}  // namespace portiva
