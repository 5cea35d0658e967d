#pragma once

#include "widgets/botao_pintado.h"

namespace portiva {

// The look of a stadium chip: amber when chosen, the surface otherwise.
BotaoPintado::Estilo estiloChip(bool escolhido);

// A stadium filter chip that stays on or off: amber when on, the surface
// otherwise. It follows `toggled`, so a screen reader's toggle action works
// like a click.
class ChipFiltro : public BotaoPintado {
    Q_OBJECT
public:
    explicit ChipFiltro(const QString& texto, bool ligado = false, QWidget* parent = nullptr);

private:
    void aplicarEstilo();
};

}  // namespace portiva
