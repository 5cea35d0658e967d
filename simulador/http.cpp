/*
 * Runs an HTTP server on top of Qt's while measuring the raw bytes of each connection before Qt
 * parses them. ouvir opens a ServidorTcp, which attaches a GuardaConexao to each new socket; the
 * guard peeks at arriving data and feeds it to a MedidorPedidos, which follows the boundaries of
 * heads, bodies and chunks. Once a limit is passed, the guard answers 413 or 431 itself and
 * closes. Other requests reach the Adaptador, which converts them to a Pedido, calls the Tratador
 * and writes back its Resposta.
 */
#include "http.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace portiva::simulador {

// Header names ignore case and the first match wins. A missing header and an empty one both give
// an empty string; parametro behaves alike, but with exact names.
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

// Splits before decoding, so an encoded separator stays inside its value: "a=1%262&b" gives a =
// "1&2" and b = "". Repeated keys are kept in order.
std::vector<std::pair<QString, QString>> lerQuery(const QByteArray& bruta) {
    std::vector<std::pair<QString, QString>> saida;
    for (const QByteArray& parte : bruta.split('&')) {
        if (parte.isEmpty()) continue;
        const qsizetype igual = parte.indexOf('=');
        QByteArray chave = igual < 0 ? parte : parte.left(igual);
        QByteArray valor = igual < 0 ? QByteArray() : parte.mid(igual + 1);
        // Plus signs become spaces before percent-decoding; the other way round, an encoded %2B
        // would also end up as a space.
        chave.replace('+', ' ');
        valor.replace('+', ' ');
        saida.emplace_back(QString::fromUtf8(QByteArray::fromPercentEncoding(chave)),
                           QString::fromUtf8(QByteArray::fromPercentEncoding(valor)));
    }
    return saida;
}

// ---------------------------------------------------------------- framing

MedidorPedidos::Veredito MedidorPedidos::ler(const char* dados, qint64 n) {
    qint64 i = 0;
    while (i < n) {
        switch (etapa_) {
            case Etapa::Cabeca:
            case Etapa::TamanhoPedaco:
            case Etapa::Trailers: {
                // One byte at a time up to the end of the line (or of the head).
                const char c = dados[i++];
                // Skips blank lines ahead of a request line, which would otherwise look like the
                // end of an empty head.
                if (etapa_ == Etapa::Cabeca && linha_.isEmpty() && (c == '\r' || c == '\n')) break;
                linha_ += c;
                if (linha_.size() > cabecaMax_) return Veredito::CabecaGrande;
                if (c != '\n') break;
                Veredito v = Veredito::Seguir;
                if (etapa_ == Etapa::Cabeca) {
                    // Head lines pile up in linha_ until a blank one, with either CRLF or bare LF
                    // endings.
                    if (!linha_.endsWith("\r\n\r\n") && !linha_.endsWith("\n\n")) break;
                    v = fimDaCabeca();
                } else if (etapa_ == Etapa::TamanhoPedaco) {
                    v = fimDoTamanho();
                } else if (linha_ == "\r\n" || linha_ == "\n") {
                    etapa_ = Etapa::Cabeca;  // the blank line after the trailers
                    linha_.clear();
                } else {
                    linha_.clear();  // a trailer; the head limit bounds them all
                }
                if (v != Veredito::Seguir) return v;
                break;
            }
            case Etapa::Corpo:
            case Etapa::DadosPedaco: {
                // Body bytes are only counted, not kept. With 10 due and 4 arriving, 6 remain for
                // the next call.
                const qint64 k = std::min(restante_, n - i);
                i += k;
                restante_ -= k;
                // After a plain body comes a new head; after a chunk comes the next size line.
                if (restante_ == 0) etapa_ = etapa_ == Etapa::Corpo ? Etapa::Cabeca : Etapa::TamanhoPedaco;
                break;
            }
            case Etapa::Perdido:
                // Here the end of the request can't be known, so everything that follows on this
                // connection is counted against the body and head limits together. No later byte
                // leads out of this stage.
                corpo_ += n - i;
                return corpo_ > corpoMax_ + cabecaMax_ ? Veredito::CorpoGrande : Veredito::Seguir;
        }
    }
    return Veredito::Seguir;
}

// Decides from the finished head how the body is delimited, then clears the line and the body
// count for what follows.
MedidorPedidos::Veredito MedidorPedidos::fimDaCabeca() {
    bool pedacos = false, temTamanho = false, tamanhoValido = true;
    qint64 tamanho = 0;
    const QList<QByteArray> linhas = linha_.split('\n');
    // Starts at 1 to skip the request line, whose target may contain a colon.
    for (qsizetype k = 1; k < linhas.size(); ++k) {
        const QByteArray& l = linhas[k];
        const qsizetype dois = l.indexOf(':');
        if (dois <= 0) continue;
        const QByteArray nome = l.left(dois).trimmed().toLower();
        const QByteArray valor = l.mid(dois + 1).trimmed();
        if (nome == "transfer-encoding") {
            pedacos = pedacos || valor.toLower().contains("chunked");
        } else if (nome == "content-length") {
            const bool digitos = !valor.isEmpty() &&
                                 std::all_of(valor.begin(), valor.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digitos) {
                tamanhoValido = false;
                continue;
            }
            // Up to 18 digits always fit in a qint64, so the conversion below can't overflow.
            if (valor.size() > 18) return Veredito::CorpoGrande;  // more digits than any size taken
            const qint64 t = valor.toLongLong();
            // Repeated lengths are accepted if they agree; differing ones leave the body's end
            // unknown.
            if (temTamanho && t != tamanho) tamanhoValido = false;
            temTamanho = true;
            tamanho = t;
        }
    }
    linha_.clear();
    corpo_ = 0;
    // Chunked encoding takes precedence over any Content-Length. With neither, or with length 0,
    // the stage stays at Cabeca and the next byte begins a new request.
    if (pedacos) {
        etapa_ = Etapa::TamanhoPedaco;
    } else if (!tamanhoValido) {
        etapa_ = Etapa::Perdido;
    } else if (tamanho > corpoMax_) {
        return Veredito::CorpoGrande;
    } else if (tamanho > 0) {
        etapa_ = Etapa::Corpo;
        restante_ = tamanho;
    }
    return Veredito::Seguir;
}

// Reads a chunk-size line, dropping any extension after the semicolon: "1A;x=1" is 26 bytes, so 28
// are awaited with the closing CRLF. Fifteen hex digits stay below 2^60 and fit in a qint64.
MedidorPedidos::Veredito MedidorPedidos::fimDoTamanho() {
    QByteArray hex = linha_.trimmed();
    linha_.clear();
    if (const qsizetype ext = hex.indexOf(';'); ext >= 0) hex = hex.left(ext).trimmed();
    bool ok = !hex.isEmpty() && hex.size() <= 15;
    const qint64 tamanho = ok ? hex.toLongLong(&ok, 16) : 0;
    if (!ok) {
        if (hex.size() > 15) return Veredito::CorpoGrande;
        etapa_ = Etapa::Perdido;
        return Veredito::Seguir;
    }
    // Sums the announced sizes of all chunks in the request, so an excess is found before the
    // chunk's data arrives.
    corpo_ += tamanho;
    if (corpo_ > corpoMax_) return Veredito::CorpoGrande;
    if (tamanho == 0) {
        etapa_ = Etapa::Trailers;
    } else {
        etapa_ = Etapa::DadosPedaco;
        restante_ = tamanho + 2;  // and the CRLF after the data
    }
    return Veredito::Seguir;
}

namespace {

// Watches one connection ahead of the HTTP layer: its handler is connected
// first, so it sees each arrival before the layer reads it.
class GuardaConexao : public QObject {
public:
    // The guard is a child of the socket and is destroyed with it. The idle timer restarts on
    // every arrival and every write, so a long download that keeps moving isn't cut off.
    GuardaConexao(QTcpSocket* socket, const LimitesHttp& limites)
        : QObject(socket), socket_(socket), medidor_(limites), corpoMax_(limites.corpo) {
        ocioso_.setSingleShot(true);
        ocioso_.setInterval(limites.ocioso);
        connect(&ocioso_, &QTimer::timeout, socket, [socket] { socket->disconnectFromHost(); });
        connect(socket, &QTcpSocket::readyRead, this, &GuardaConexao::chegou);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { ocioso_.start(); });
        ocioso_.start();
    }

private:
    void chegou() {
        ocioso_.start();
        // After a refusal, late data is drained and dropped so that it is neither measured nor
        // answered again.
        if (recusado_) {
            socket_->readAll();
            return;
        }
        // Peeking leaves the bytes for the HTTP layer. The count is right only if that layer
        // empties the buffer on each arrival; bytes left there would be measured twice.
        const QByteArray novos = socket_->peek(socket_->bytesAvailable());
        const auto v = medidor_.ler(novos.constData(), novos.size());
        if (v != MedidorPedidos::Veredito::Seguir) recusar(v);
    }

    void recusar(MedidorPedidos::Veredito v) {
        recusado_ = true;
        socket_->readAll();  // the layer never sees the rest of this request
        const bool corpo = v == MedidorPedidos::Veredito::CorpoGrande;
        // The limit is shown in MiB when it is a whole number of them, otherwise in KiB: 2097152
        // gives "2 MiB" and 1572864 gives "1536 KiB".
        const QString mensagem = corpo ? QStringLiteral("Requisição grande demais: o corpo pode ter até %1.")
                                             .arg(corpoMax_ % (1 << 20) ? QStringLiteral("%1 KiB").arg(corpoMax_ >> 10)
                                                                        : QStringLiteral("%1 MiB").arg(corpoMax_ >> 20))
                                       : QStringLiteral("Cabeçalhos da requisição grandes demais.");
        // The text is converted to UTF-8 before its size is taken, because Content-Length counts
        // bytes and accented letters take more than one.
        const QByteArray json = "{\"sucesso\":false,\"mensagem\":\"" + mensagem.toUtf8() + "\"}";
        const QByteArray linha =
            corpo ? "HTTP/1.1 413 Payload Too Large\r\n" : "HTTP/1.1 431 Request Header Fields Too Large\r\n";
        socket_->write(linha + "Content-Type: application/json; charset=utf-8\r\nContent-Length: " +
                       QByteArray::number(json.size()) + "\r\nConnection: close\r\n\r\n" + json);
        // Closes only after the pending reply has been written out.
        socket_->disconnectFromHost();
    }

    QTcpSocket* socket_;
    MedidorPedidos medidor_;
    qint64 corpoMax_;
    QTimer ocioso_;
    bool recusado_ = false;
};

// Puts a guard on every connection before the HTTP layer takes it.
class ServidorTcp : public QTcpServer {
public:
    ServidorTcp(const LimitesHttp& limites, QObject* parent) : QTcpServer(parent), limites_(limites) {}

protected:
    void incomingConnection(qintptr descritor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descritor)) {
            delete socket;
            return;
        }
        // Must come before addPendingConnection: Qt runs handlers in the order they were
        // connected, and the guard has to see the data first. The socket owns the guard, so no
        // pointer is kept.
        new GuardaConexao(socket, limites_);
        addPendingConnection(socket);
    }

private:
    LimitesHttp limites_;
};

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
    // The query is taken fully encoded because lerQuery must split it before decoding.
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
    // Takes either the temporary responder built for older Qt or the reference handed over by
    // newer versions. The handler runs to completion here, and its reply is written before
    // returning.
    template <typename R>
    void responder(const QHttpServerRequest& request, R&& r) {
        const Resposta resp = tratador_(converter(request));
        r.write(resp.corpo, {{QByteArrayLiteral("Content-Type"), resp.tipo}},
                static_cast<QHttpServerResponder::StatusCode>(resp.status));
    }

    Tratador tratador_;
};

ServidorHttp::ServidorHttp(Tratador tratador, QObject* parent, LimitesHttp limites)
    : QObject(parent), adaptador_(std::make_unique<Adaptador>(std::move(tratador))), limites_(limites) {}

// Defined here because unique_ptr needs the complete Adaptador type to destroy it.
ServidorHttp::~ServidorHttp() = default;

// Returns the port actually bound, which matters when porta is 0 and the system picks one. A
// return of 0 means failure, with the reason in erro_, copied before the server object is deleted.
quint16 ServidorHttp::ouvir(const QHostAddress& endereco, quint16 porta) {
    auto* tcp = new ServidorTcp(limites_, adaptador_.get());
    if (!tcp->listen(endereco, porta)) {
        erro_ = tcp->errorString();
        delete tcp;
        return 0;
    }
    adaptador_->bind(tcp);
    return tcp->serverPort();
}

}  // namespace portiva::simulador
