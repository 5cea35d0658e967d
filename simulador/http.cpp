#include "http.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QUrl>

namespace portiva::simulador {

QString Pedido::cabecalho(const QByteArray& nome) const {
    for (const auto& [chave, valor] : cabecalhos)
        if (chave.compare(nome, Qt::CaseInsensitive) == 0) return QString::fromUtf8(valor);
    return {};
}

QString Pedido::parametro(const QString& nome) const {
    for (const auto& [chave, valor] : query)
        if (chave == nome) return valor;
    return {};
}

std::vector<std::pair<QString, QString>> lerQuery(const QByteArray& bruta) {
    std::vector<std::pair<QString, QString>> saida;
    for (const QByteArray& parte : bruta.split('&')) {
        if (parte.isEmpty()) continue;
        const qsizetype igual = parte.indexOf('=');
        QByteArray chave = igual < 0 ? parte : parte.left(igual);
        QByteArray valor = igual < 0 ? QByteArray() : parte.mid(igual + 1);
        chave.replace('+', ' ');
        valor.replace('+', ' ');
        saida.emplace_back(QString::fromUtf8(QByteArray::fromPercentEncoding(chave)),
                           QString::fromUtf8(QByteArray::fromPercentEncoding(valor)));
    }
    return saida;
}

namespace {

QString nomeDoMetodo(QHttpServerRequest::Method m) {
    switch (m) {
        case QHttpServerRequest::Method::Get:
            return QStringLiteral("GET");
        case QHttpServerRequest::Method::Post:
            return QStringLiteral("POST");
        case QHttpServerRequest::Method::Put:
            return QStringLiteral("PUT");
        case QHttpServerRequest::Method::Delete:
            return QStringLiteral("DELETE");
        case QHttpServerRequest::Method::Head:
            return QStringLiteral("HEAD");
        case QHttpServerRequest::Method::Options:
            return QStringLiteral("OPTIONS");
        case QHttpServerRequest::Method::Patch:
            return QStringLiteral("PATCH");
        default:
            return QStringLiteral("OUTRO");
    }
}

Pedido converter(const QHttpServerRequest& r) {
    Pedido p;
    p.metodo = nomeDoMetodo(r.method());
    p.caminho = r.url().path();
    p.query = lerQuery(r.url().query(QUrl::FullyEncoded).toUtf8());
    p.cabecalhos = r.headers();
    p.corpo = r.body();
    return p;
}

}  // namespace

// Everything that depends on the Qt HTTP server's version lives here: Qt 6.4
// hands the socket to handleRequest, later versions hand a responder.
class ServidorHttp::Adaptador : public QAbstractHttpServer {
public:
    explicit Adaptador(Tratador t) : tratador_(std::move(t)) {}

protected:
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        responder(request, makeResponder(request, socket));
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        responder(request, makeResponder(request, socket));
    }
#else
    bool handleRequest(const QHttpServerRequest& request, QHttpServerResponder& r) override {
        responder(request, r);
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QHttpServerResponder&& r) override {
        responder(request, r);
    }
#endif

private:
    template <typename R>
    void responder(const QHttpServerRequest& request, R&& r) {
        const Resposta resp = tratador_(converter(request));
        r.write(resp.corpo, {{QByteArrayLiteral("Content-Type"), resp.tipo}},
                static_cast<QHttpServerResponder::StatusCode>(resp.status));
    }

    Tratador tratador_;
};

ServidorHttp::ServidorHttp(Tratador tratador, QObject* parent)
    : QObject(parent), adaptador_(std::make_unique<Adaptador>(std::move(tratador))) {}

ServidorHttp::~ServidorHttp() = default;

quint16 ServidorHttp::ouvir(const QHostAddress& endereco, quint16 porta) {
    auto* tcp = new QTcpServer(adaptador_.get());
    if (!tcp->listen(endereco, porta)) {
        erro_ = tcp->errorString();
        delete tcp;
        return 0;
    }
    adaptador_->bind(tcp);
    return tcp->serverPort();
}

}  // namespace portiva::simulador
