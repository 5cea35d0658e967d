/*
 * Builds an icon button whose click opens the integrations tab of the settings.
 */
#include "shell/iot_atalho.h"

#include "shell/navegacao.h"
#include "widgets/botao_icone.h"
#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QAbstractButton>
#include <QWidget>

namespace portiva {

IotAtalho::IotAtalho(QWidget* parent)
    : BotaoIcone(QStringLiteral("sensors_rounded"), 22, papel(&AppPalette::text),
                 QStringLiteral("Dispositivos IoT (catracas e balanças)"), parent) {
    setObjectName(QStringLiteral("btn-atalho-iot"));
    setLado(44);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Looked up at each click rather than stored; where no navigation is found the click does
        // nothing.
        if (auto* nav = ShellNavegacao::maybeOf(this)) nav->abrirConfig(AbaConfig::integracoes);
    });
}

}  // namespace portiva
