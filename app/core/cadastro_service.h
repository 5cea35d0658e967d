#pragma once

#include "core/api_client.h"
#include "models/cadastro.h"

#include <QCoroTask>

#include <vector>

namespace portiva {

// The registry of people and cards. Built per use on the controller's current
// client; every failure reaches the caller (ApiException, or a DecodingError
// for an answer that cannot be read). Writes give the server's message, or
// "Pronto." when it sends none.
class CadastroService {
public:
    explicit CadastroService(ApiClient api) : api_(std::move(api)) {}

    // GET "/pessoas/cadastro".
    QCoro::Task<CadastroData> carregar() const;
    // GET "/pessoas/leituras": cards read recently that nobody owns yet.
    QCoro::Task<std::vector<LeituraCartao>> leituras() const;

    // POST "/pessoas/criar" {nome, cargo, categoria, matricula[, uid]}: uid only when not empty.
    QCoro::Task<QString> criarPessoa(QString nome, QString cargo, QString categoria, QString matricula,
                                     QString uid) const;
    // POST "/pessoas/editar" {id, nome, cargo, categoria, matricula}.
    QCoro::Task<QString> editarPessoa(qint64 id, QString nome, QString cargo, QString categoria,
                                      QString matricula) const;
    // POST "/pessoas/ativo" {id, ativo}.
    QCoro::Task<QString> definirPessoaAtiva(qint64 id, bool ativo) const;
    // POST "/pessoas/cartao" {funcionario_id, uid}.
    QCoro::Task<QString> vincularCartao(qint64 pessoaId, QString uid) const;
    // POST "/pessoas/cartao/ativo" {id, ativo}.
    QCoro::Task<QString> definirCartaoAtivo(qint64 cartaoId, bool ativo) const;
    // POST "/pessoas/cartao/remover" {id}.
    QCoro::Task<QString> removerCartao(qint64 cartaoId) const;

private:
    QCoro::Task<QString> escrever(QString caminho, Json corpo) const;
    ApiClient api_;
};

}  // namespace portiva
