#pragma once

#include "http.h"
#include "modelo.h"

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace portiva::simulador {

// A refusal of a request: becomes {"sucesso": false, "mensagem": ...} with the status.
class ErroPedido : public std::exception {
public:
    ErroPedido(int status, QString mensagem) : status(status), mensagem(std::move(mensagem)) {}
    int status;
    QString mensagem;
    const char* what() const noexcept override { return "pedido recusado"; }
};

[[noreturn]] inline void falhar(int status, const QString& mensagem) {
    throw ErroPedido(status, mensagem);
}

// Typed reading of a request body; a missing or mistyped member is a 400.
class Corpo {
public:
    Corpo() = default;
    explicit Corpo(Json j) : j_(std::move(j)) {}
    bool tem(const char* chave) const;
    QString texto(const char* chave) const;  // required
    std::optional<QString> textoOpcional(const char* chave) const;
    qint64 inteiro(const char* chave) const;
    bool booleano(const char* chave) const;
    double numero(const char* chave) const;

private:
    const Json& membro(const char* chave) const;
    Json j_ = Json::object();
};

struct Contexto {
    const Pedido& pedido;
    Estado& estado;
    Conta* conta = nullptr;  // the signed-in account; null on public routes
    QString token;
    Corpo corpo;
};

using Rota = std::function<Resposta(Contexto&)>;

Resposta ok(Json payload = Json::object());  // {"sucesso": true, ...payload}
Resposta erro(int status, const QString& mensagem);
Resposta textoCsv(const QString& conteudo);
void exigirAdmin(const Contexto& c, const QString& mensagem);

// Routes under "/api", grouped by area in the rotas_*.cpp files.
class Api {
public:
    Api(Estado& estado, bool verbose);
    Resposta atender(const Pedido& pedido);

    void get(const char* caminho, Rota rota, bool publica = false);
    void post(const char* caminho, Rota rota, bool publica = false);

private:
    struct Def {
        QString metodo, caminho;
        bool publica;
        Rota rota;
    };
    Resposta despachar(const Pedido& pedido);
    Resposta foto(const QString& caminho) const;

    Estado& estado_;
    bool verbose_;
    std::vector<Def> rotas_;
};

void rotasSessao(Api& api);
void rotasPainel(Api& api);  // dashboard, monthly analysis, live updates
void rotasPessoas(Api& api);
void rotasRelatorios(Api& api);
void rotasAssistente(Api& api);
void rotasConfiguracoes(Api& api);  // preferences, profile, sessions, devices

}  // namespace portiva::simulador
