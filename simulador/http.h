#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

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

// Listens on one address and hands every request to a single handler.
class ServidorHttp : public QObject {
public:
    explicit ServidorHttp(Tratador tratador, QObject* parent = nullptr);
    ~ServidorHttp() override;

    // Port 0 picks a free port. Returns the port listened on, or 0 on failure.
    quint16 ouvir(const QHostAddress& endereco, quint16 porta);
    QString erro() const { return erro_; }

private:
    class Adaptador;
    std::unique_ptr<Adaptador> adaptador_;
    QString erro_;
};

// Splits a raw (percent-encoded) query in form style.
std::vector<std::pair<QString, QString>> lerQuery(const QByteArray& bruta);

}  // namespace portiva::simulador
