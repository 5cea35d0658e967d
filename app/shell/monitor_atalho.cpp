/*
 * Builds an icon button whose click opens the access monitor.
 */
#include "shell/monitor_atalho.h"

#include "shell/navegacao.h"
#include "widgets/botao_icone.h"
#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QAbstractButton>
#include <QWidget>

namespace portiva {

MonitorAtalho::MonitorAtalho(QWidget* parent)
    : BotaoIcone(QStringLiteral("contactless_outlined"), 22, papel(&AppPalette::text),
                 QStringLiteral("Monitor de acessos (Ctrl+E)"), parent) {
    setObjectName(QStringLiteral("btn-monitor-eventos"));
    setLado(44);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Looked up at each click rather than stored; where no navigation is found the click does
        // nothing.
        if (auto* nav = ShellNavegacao::maybeOf(this)) nav->abrirMonitor();
    });
}

}  // namespace portiva
