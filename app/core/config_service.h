#pragma once

#include "core/api_client.h"
#include "models/configuracoes.h"
#include "models/importacao.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace portiva {

namespace textos {
inline const QString kServidorDesatualizado =
    QStringLiteral("O servidor ainda não tem esta função pelo aplicativo. Atualize o SystemTarvo e tente de novo.");
inline const QString kNaoFoiPossivelConcluir = QStringLiteral("Não foi possível concluir. Tente novamente.");
}  // namespace textos

// The settings' requests (and the spreadsheet import of people). Built per
// use on the controller's current client; failures reach the caller.
class ConfigService {
public:
    explicit ConfigService(ApiClient api) : api_(std::move(api)) {}

    // GET "/preferencias".
    QCoro::Task<PreferenciasData> preferencias() const;
    // POST "/preferencias/notificacao" {chave, ativo}: the bell's new count ("sino").
    QCoro::Task<qint64> salvarNotificacao(QString chave, bool ativo) const;
    // POST "/preferencias/sistema" {periodo_padrao, itens_pagina}.
    QCoro::Task<QString> salvarSistema(qint64 itensPorPagina, QString periodoPadrao) const;

    // POST "/perfil" {nome, email, cargo[, senha_atual]}: the current password only when given.
    QCoro::Task<ResultadoPerfil> atualizarPerfil(QString cargo, QString email, QString nome, QString senhaAtual) const;
    // POST "/perfil/foto" {imagem}: the bytes in standard Base64.
    QCoro::Task<ResultadoPerfil> enviarFoto(QByteArray imagem) const;
    // POST "/perfil/senha" {senha_atual, senha_nova, senha_confirmar}, exactly as typed.
    QCoro::Task<QString> atualizarSenha(QString atual, QString confirmacao, QString nova) const;

    // GET "/sessoes": none when the server has no session control ("disponivel" false).
    QCoro::Task<std::optional<std::vector<SessaoWeb>>> sessoes() const;
    // POST "/sessoes/encerrar" {id}.
    QCoro::Task<QString> encerrarSessao(qint64 id) const;
    // POST "/sessoes/encerrar" {todas: true}.
    QCoro::Task<QString> encerrarTodasAsSessoes() const;

    // GET "/dispositivos".
    QCoro::Task<DispositivosData> dispositivos() const;
    // POST "/dispositivos/criar" {nome, tipo, localizacao}.
    QCoro::Task<ResultadoToken> criarDispositivo(QString localizacao, QString nome, QString tipo) const;
    // POST "/dispositivos/token" {id}.
    QCoro::Task<ResultadoToken> novoToken(qint64 id) const;
    // POST "/dispositivos/simular" {id, uid}.
    QCoro::Task<ResultadoLeitura> simularLeitura(qint64 catracaId, QString uid) const;
    // POST "/dispositivos/pesagem" {id, tipo, desperdicio_kg}: kg always a number with a fraction.
    QCoro::Task<QString> registrarPesagem(qint64 balancaId, QString refeicao, double kg) const;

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
