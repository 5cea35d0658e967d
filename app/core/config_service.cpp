#include "core/config_service.h"

#include "core/log.h"

namespace portiva {

QCoro::Task<ResultadoImportacao> ConfigService::importarPlanilha(QString csv) const {
    const ApiClient api = api_;  // the task may outlive this facade
    Json corpo = Json::object();
    corpo["csv"] = toStd(csv);
    const Json resposta = co_await api.post(QStringLiteral("/pessoas/importar"), corpo);
    co_return decodificarResposta<ResultadoImportacao>(logConfig(), "POST /pessoas/importar", resposta);
}

QCoro::Task<QString> ConfigService::modeloPlanilha() const {
    const ApiClient api = api_;
    co_return co_await api.getText(QStringLiteral("/pessoas/modelo"));
}

bool servidorDesatualizado(std::exception_ptr erro) {
    if (!erro) return false;
    try {
        std::rethrow_exception(erro);
    } catch (const ApiException& e) {
        return e.status == 404 && e.mensagem == QStringLiteral("Rota não encontrada.");
    } catch (...) {
        return false;
    }
}

QString mensagemDoErro(std::exception_ptr erro) {
    if (servidorDesatualizado(erro)) return textos::kServidorDesatualizado;
    if (erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const ApiException& e) {
            return e.mensagem;
        } catch (...) {
        }
    }
    return textos::kNaoFoiPossivelConcluir;
}

}  // namespace portiva
