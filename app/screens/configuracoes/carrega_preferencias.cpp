/*
 * Fetches the preferences through a ConfigService made anew for each load, wrapped in the
 * old-server notice.
 */
#include "screens/configuracoes/carrega_preferencias.h"

#include "core/app_state.h"
#include "widgets/error_state.h"

#include <functional>

namespace portiva {

CarregaPreferencias::CarregaPreferencias(AppController& app, const QString& nome, QWidget* parent)
    : AbaCarregada<PreferenciasData>(app, nome, parent) {}

ConfigService CarregaPreferencias::servico() const {
    // Without a controller the load fails with the generic message instead of reaching for a null
    // client.
    if (!app_) throw ApiException(ErrorState::kGenerica);
    return ConfigService(app_->api());
}

QCoro::Task<PreferenciasData> CarregaPreferencias::carregar() {
    const ConfigService s = servico();
    std::function<QCoro::Task<PreferenciasData>()> carga = [s] { return s.preferencias(); };
    co_return co_await comAvisoDeServidorAntigo<PreferenciasData>(std::move(carga));
}

}  // namespace portiva
