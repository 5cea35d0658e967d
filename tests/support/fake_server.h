#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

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
    // Fluxo: `corpo` followed by spaces, sent piece by piece: `tamanho` bytes in
    // all (declared in Content-Length), or without end (chunked) when negative;
    // a piece every `intervaloMs`, or as fast as the peer reads when 0.
    enum class Modo { Normal, Fechar, Silencio, Fluxo };
    Modo modo = Modo::Normal;
    int status = 200;
    QByteArray corpo = "{}";
    QByteArray tipo = "application/json";
    int atrasoMs = 0;  // answer only after this delay
    qint64 tamanho = -1;
    int intervaloMs = 0;
    QByteArray cabecalhos = {};  // more header lines, each ending in "\r\n"

    static RespostaFalsa json(int status, const QByteArray& corpo) { return {Modo::Normal, status, corpo}; }
    static RespostaFalsa fechar() { return {Modo::Fechar, 0, {}}; }
    static RespostaFalsa silencio() { return {Modo::Silencio, 0, {}}; }
    static RespostaFalsa fluxo(const QByteArray& inicio, qint64 tamanho = -1, int intervaloMs = 0) {
        RespostaFalsa r{Modo::Fluxo, 200, inicio};
        r.tamanho = tamanho;
        r.intervaloMs = intervaloMs;
        return r;
    }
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

    // Streamed answers: body bytes written so far, and those whose connection is still open.
    qint64 enviadosEmFluxo() const { return enviadosEmFluxo_; }
    int fluxosAbertos() const { return fluxosAbertos_; }

Q_SIGNALS:
    void recebida(const portiva::testes::RequisicaoCrua& r);
    // The answer to `r` has been written to its connection (a delayed one
    // after its delay), or the connection closed for Modo::Fechar.
    void respondida(const portiva::testes::RequisicaoCrua& r);

private:
    void novaConexao();
    void iniciarFluxo(QTcpSocket* sock, const RespostaFalsa& r);
    QTcpServer servidor_;
    qint64 enviadosEmFluxo_ = 0;
    int fluxosAbertos_ = 0;
    QMap<QByteArray, RespostaFalsa> rotas_;
    QList<RequisicaoCrua> requisicoes_;
};

}  // namespace portiva::testes
