/*
 * An icon button that looks up the shell's navigation at click time, not at construction, and
 * passes it to the given callback.
 */
#include "shell/atalho_cabecalho.h"

#include "shell/navegacao.h"
#include "widgets/estilo.h"
#include "widgets/tema.h"

namespace portiva {

AtalhoCabecalho::AtalhoCabecalho(const QString& icone, const QString& rotulo, const QString& nome,
                                 std::function<void(ShellNavegacao&)> abrir, QWidget* parent)
    : BotaoIcone(icone, 22, papel(&AppPalette::text), rotulo, parent) {
    setObjectName(nome);
    setLado(44);
    connect(this, &QAbstractButton::clicked, this, [this, abrir = std::move(abrir)] {
        // With no navigation found, the click does nothing.
        if (auto* nav = ShellNavegacao::maybeOf(this)) abrir(*nav);
    });
}

}  // namespace portiva
