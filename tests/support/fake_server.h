#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

namespace portiva::testes {

// One request as it arrived on the socket.
struct RequisicaoCrua {
    QByteArray linha;              // "GET /api/x?y=1 HTTP/1.1"
    QList<QByteArray> cabecalhos;  // "Name: value" in arrival order
    QByteArray corpo;
    QByteArray metodo() const { return linha.split(' ').value(0); }
    QByteArray alvo() const { return linha.split(' ').value(1); }  // path and query
    QByteArray caminho() const { return alvo().split('?').value(0); }
    QByteArray cabecalho(const QByteArray& nome) const;  // value of the first header with that name
};

// How the fake server answers one request.
struct RespostaFalsa {
    enum class Modo { Normal, Fechar, Silencio };
    Modo modo = Modo::Normal;
    int status = 200;
    QByteArray corpo = "{}";
    QByteArray tipo = "application/json";
    int atrasoMs = 0;  // answer only after this delay

    static RespostaFalsa json(int status, const QByteArray& corpo) { return {Modo::Normal, status, corpo}; }
    static RespostaFalsa fechar() { return {Modo::Fechar, 0, {}}; }
    static RespostaFalsa silencio() { return {Modo::Silencio, 0, {}}; }
};

// An HTTP/1.1 server on a loopback port that records every raw request and
// answers from a table of routes (method + path without query) or a handler.
class FakeServer : public QObject {
    Q_OBJECT
public:
    explicit FakeServer(QObject* parent = nullptr);
    ~FakeServer() override;

    quint16 porta() const { return servidor_.serverPort(); }
    QString baseUrl() const;  // "http://127.0.0.1:<port>"

    // Route key: "GET /api/painel". A route answers every time until replaced.
    void responder(const QByteArray& metodo, const QByteArray& caminho, RespostaFalsa r);
    void responderJson(const QByteArray& metodo, const QByteArray& caminho, int status, const QByteArray& corpo) {
        responder(metodo, caminho, RespostaFalsa::json(status, corpo));
    }
    // Overrides the table for every request when set.
    std::function<RespostaFalsa(const RequisicaoCrua&)> manipulador;

    const QList<RequisicaoCrua>& requisicoes() const { return requisicoes_; }
    QList<RequisicaoCrua> requisicoesPara(const QByteArray& caminho) const;
    void limpar() { requisicoes_.clear(); }

Q_SIGNALS:
    void recebida(const portiva::testes::RequisicaoCrua& r);

private:
    void novaConexao();
    QTcpServer servidor_;
    QMap<QByteArray, RespostaFalsa> rotas_;
    QList<RequisicaoCrua> requisicoes_;
};

}  // namespace portiva::testes
