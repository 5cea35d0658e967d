#pragma once

#include "widgets/botao_pintado.h"

#include <QWidget>

namespace portiva {

// The calendar chip's look: calendar icon, the month's text and, when it can be
// clicked, a drop-down arrow; a press darkens the fill, keyboard focus turns
// the outline amber.
BotaoPintado::Estilo estiloChipCalendario(bool interativo);

// Calendar box showing a month's text: the dashboard's period chip (static)
// and, with the arrow, the analysis's month button (clickable). A painted
// button with the chip's look; static, it is text to a screen reader and
// takes neither focus nor presses.
class ChipCalendario : public BotaoPintado {
    Q_OBJECT
public:
    ChipCalendario(const QString& texto, bool interativo, QWidget* parent = nullptr);
    bool interativo() const { return interativo_; }

private:
    bool interativo_;
};

}  // namespace portiva
