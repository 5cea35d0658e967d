#include "widgets/movimento.h"

#include "core/movimento_do_sistema.h"

#include <QByteArray>
#include <QtGlobal>

namespace portiva::movimento {

namespace {

std::optional<bool> forcado;

}  // namespace

bool reduzido() {
    if (forcado) return *forcado;
    const QByteArray ambiente = qgetenv("PORTIVA_MOVIMENTO");
    if (ambiente == "0") return true;
    if (ambiente == "1") return false;
    // The system's wish, asked by core; until it answers, things move.
    return movimentoReduzidoDoSistema().value_or(false);
}

void forcarReduzido(std::optional<bool> reduzido) {
    forcado = reduzido;
}

}  // namespace portiva::movimento
