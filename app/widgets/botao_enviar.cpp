/*
 * Runs a stored action on click and derives the enabled state from that action and the busy flag
 * held by BotaoPintado. Both setters change their part and then call reavaliar(), so a direct
 * setEnabled() lasts only until the next of these calls.
 */
#include "widgets/botao_enviar.h"

#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

namespace portiva {

// ---------------------------------------------------------------- BotaoEnviar

namespace {
BotaoPintado::Estilo estiloEnviar(bool secundario) {
    BotaoPintado::Estilo e;
    if (secundario) {
        e.fundo = papel(&AppPalette::surfaceAlt);
        e.frente = papel(&AppPalette::text);
        e.contorno = papel(&AppPalette::border);
    } else {
        e.fundo = fixa(cores::amber);
        e.frente = fixa(QColor(Qt::black));
    }
    e.raio = raio::campo;
    e.padX = 18;
    e.padY = 14;
    e.tamanhoIcone = 19;
    e.fonte = AppText::fonte(tipo::corpoMaior, QFont::Bold);
    return e;
}
}  // namespace

BotaoEnviar::BotaoEnviar(const QString& texto, const QString& icone, bool secundario, QWidget* parent)
    : BotaoPintado(texto, icone, estiloEnviar(secundario), parent), secundario_(secundario) {
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Disabled buttons emit nothing; the check also covers a click queued
        // before the form turned busy.
        if (!enviando() && aoPressionar_) aoPressionar_();
    });
    // No action is set yet, so the button starts disabled.
    reavaliar();
}

void BotaoEnviar::setEnviando(bool enviando) {
    // Comes first because reavaliar() reads the busy flag through enviando().
    setOcupado(enviando);
    reavaliar();
}

void BotaoEnviar::setAoPressionar(std::function<void()> acao) {
    aoPressionar_ = std::move(acao);
    reavaliar();
}

void BotaoEnviar::reavaliar() {
    setEnabled(!enviando() && static_cast<bool>(aoPressionar_));
}

}  // namespace portiva
