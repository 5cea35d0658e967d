#pragma once

#include "core/api_client.h"
#include "models/importacao.h"

#include <QCoroTask>

#include <exception>
#include <functional>

namespace portiva {

namespace textos {
inline const QString kServidorDesatualizado = QStringLiteral(
    "O servidor ainda não tem esta função pelo aplicativo. Atualize o SystemTarvo e tente de novo.");
inline const QString kNaoFoiPossivelConcluir = QStringLiteral("Não foi possível concluir. Tente novamente.");
}  // namespace textos

// The settings' requests (and the spreadsheet import of people). Built per
// use on the controller's current client; failures reach the caller.
class ConfigService {
public:
    explicit ConfigService(ApiClient api) : api_(std::move(api)) {}

    // POST "/pessoas/importar" {csv}.
    QCoro::Task<ResultadoImportacao> importarPlanilha(QString csv) const;
    // GET "/pessoas/modelo": the template's CSV text as received.
    QCoro::Task<QString> modeloPlanilha() const;

private:
    ApiClient api_;
};

// A 404 "Rota não encontrada.": the server is older than this operation.
bool servidorDesatualizado(std::exception_ptr erro);
// The one sentence shown for a failure.
QString mensagemDoErro(std::exception_ptr erro);

// Runs `carga`; an outdated server's 404 becomes an ApiException (404) with
// the update-the-server sentence; every other failure passes unchanged.
template <typename T>
QCoro::Task<T> comAvisoDeServidorAntigo(std::function<QCoro::Task<T>()> carga) {
    try {
        co_return co_await carga();
    } catch (...) {
        if (servidorDesatualizado(std::current_exception())) throw ApiException(textos::kServidorDesatualizado, 404);
        throw;
    }
}

}  // namespace portiva
