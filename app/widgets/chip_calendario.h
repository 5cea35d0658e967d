#pragma once

#include "widgets/botao_base.h"
#include "widgets/estilo.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace portiva {

// Calendar box showing a month's text: the dashboard's period chip (static)
// and, with the arrow, the analysis's month button (clickable).
class ChipCalendario : public BotaoBase {
    Q_OBJECT
public:
    ChipCalendario(const QString& texto, bool interativo, QWidget* parent = nullptr);
    bool interativo() const { return interativo_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool interativo_;
};

// The first tab: the day's indicators, demand forecast against production,

}  // namespace portiva
