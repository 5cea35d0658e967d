#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTcpServer;

namespace portiva::simulador {

// One request, already taken apart: the rest of the simulator never sees Qt's
// HTTP server types, so a change of Qt version touches only http.cpp.
struct Pedido {
    QString metodo;                                  // "GET", "POST", ...
    QString caminho;                                 // decoded path, e.g. "/api/painel"
    std::vector<std::pair<QString, QString>> query;  // decoded, "+" read as a space
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;

    QString cabecalho(const QByteArray& nome) const;  // case-insensitive, "" when absent
    QString parametro(const QString& nome) const;     // first query value, "" when absent
};

struct Resposta {
    int status = 200;
    QByteArray tipo = "application/json; charset=utf-8";
    QByteArray corpo;
};

using Tratador = std::function<Resposta(const Pedido&)>;

// What one connection may send and how long it may stay silent.
struct LimitesHttp {
    qint64 corpo = qint64(8) << 20;  // above the import's 1 MiB spreadsheet once in JSON
    qint64 cabeca = 64 * 1024;
    std::chrono::milliseconds ocioso{60000};
};

// Follows the requests of one connection as their bytes arrive (heads, then
// bodies by Content-Length or by chunks) without keeping them, so that a body
// over the limit is refused before the HTTP layer, which buffers a whole
// request, has taken it in. Framing it cannot follow is left to that layer,
// while the bytes keep being counted against the limits.
class MedidorPedidos {
public:
    enum class Veredito { Seguir, CorpoGrande, CabecaGrande };
    explicit MedidorPedidos(const LimitesHttp& limites) : corpoMax_(limites.corpo), cabecaMax_(limites.cabeca) {}
    Veredito ler(const char* dados, qint64 n);

private:
    enum class Etapa { Cabeca, Corpo, TamanhoPedaco, DadosPedaco, Trailers, Perdido };
    Veredito fimDaCabeca();
    Veredito fimDoTamanho();

    qint64 corpoMax_, cabecaMax_;
    Etapa etapa_ = Etapa::Cabeca;
    QByteArray linha_;     // the head, or the chunk-size or trailer line, so far
    qint64 restante_ = 0;  // body or chunk bytes still to come
    qint64 corpo_ = 0;     // body bytes of the current request
};

// Listens on one address and hands every request to a single handler. A
// body over the limit is answered with 413 and its connection closed; a
// connection silent for longer than `ocioso` is closed.
class ServidorHttp : public QObject {
public:
    explicit ServidorHttp(Tratador tratador, QObject* parent = nullptr, LimitesHttp limites = {});
    ~ServidorHttp() override;

    // Port 0 picks a free port. Returns the port listened on, or 0 on failure.
    quint16 ouvir(const QHostAddress& endereco, quint16 porta);
    QString erro() const { return erro_; }

private:
    class Adaptador;
    std::unique_ptr<Adaptador> adaptador_;
    LimitesHttp limites_;
    QString erro_;
};

// Splits a raw (percent-encoded) query in form style.
std::vector<std::pair<QString, QString>> lerQuery(const QByteArray& bruta);

}  // namespace portiva::simulador
