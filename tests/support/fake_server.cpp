/*
 * Answers HTTP requests on a loopback socket from scripted replies. Bytes from a connection gather
 * in its own buffer until a whole request is there; the request is then recorded, announced
 * through recebida, matched to a reply and answered at once or after a delay. Ordinary replies go
 * out in one write, while streamed ones are handed to iniciarFluxo, which keeps writing as long as
 * the connection lasts. Everything is driven by signals, so the thread that owns the server must
 * run its event loop for anything to be answered.
 */
#include "fake_server.h"

#include "test_helpers.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace portiva::testes {

QByteArray RequisicaoCrua::cabecalho(const QByteArray& nome) const {
    for (const auto& c : cabecalhos) {
        const int i = c.indexOf(':');
        if (i > 0 && c.left(i).trimmed().compare(nome, Qt::CaseInsensitive) == 0) return c.mid(i + 1).trimmed();
    }
    return {};
}

FakeServer::FakeServer(QObject* parent) : QObject(parent) {
    // Counting starts before the server listens, so answers to requests made to it are counted
    // from the first one.
    contarRespostas();
    connect(&servidor_, &QTcpServer::newConnection, this, &FakeServer::novaConexao);
    // Port 0 lets the system pick a free port, so servers in parallel test runs do not collide;
    // porta() tells which one it was.
    servidor_.listen(QHostAddress::LocalHost, 0);
}

FakeServer::~FakeServer() = default;

QString FakeServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(porta());
}

void FakeServer::responder(const QByteArray& metodo, const QByteArray& caminho, RespostaFalsa r) {
    rotas_.insert(metodo + ' ' + caminho, std::move(r));
}

QList<RequisicaoCrua> FakeServer::requisicoesPara(const QByteArray& caminho) const {
    QList<RequisicaoCrua> out;
    for (const auto& r : requisicoes_)
        if (r.caminho() == caminho) out << r;
    return out;
}

namespace {
// Clients go by the number, so a status without an entry here can carry a placeholder phrase.
QByteArray motivo(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}
}  // namespace

void FakeServer::novaConexao() {
    // One newConnection signal may stand for several waiting connections, hence the loop until
    // none is left.
    while (QTcpSocket* sock = servidor_.nextPendingConnection()) {
        // Shared with the readyRead handler so that a request split over several reads survives
        // between them.
        auto buffer = std::make_shared<QByteArray>();
        connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
        connect(sock, &QTcpSocket::readyRead, this, [this, sock, buffer] {
            buffer->append(sock->readAll());
            // One read may hold several requests or only part of one. The loop answers the
            // complete ones and returns when bytes are lacking, leaving the rest in the buffer for
            // the next readyRead.
            for (;;) {
                const int fimCab = buffer->indexOf("\r\n\r\n");
                if (fimCab < 0) return;
                RequisicaoCrua req;
                const QList<QByteArray> linhas = buffer->left(fimCab).split('\n');
                req.linha = linhas.value(0).trimmed();
                qsizetype tamanho = 0;
                for (int i = 1; i < linhas.size(); ++i) {
                    QByteArray l = linhas[i];
                    if (l.endsWith('\r')) l.chop(1);
                    req.cabecalhos << l;
                }
                tamanho = req.cabecalho("Content-Length").toLongLong();
                // With the blank line found at 80 and a Content-Length of 20, the request is
                // complete at 80 + 4 + 20 = 104 bytes. Without that header the length converts to
                // 0 and no body is awaited.
                if (buffer->size() < fimCab + 4 + tamanho) return;
                req.corpo = buffer->mid(fimCab + 4, tamanho);
                buffer->remove(0, fimCab + 4 + tamanho);
                requisicoes_ << req;
                // Emitted after recording and before the reply is chosen, so a directly connected
                // slot finds the request in requisicoes() and can still change the route that
                // answers it.
                Q_EMIT recebida(req);

                RespostaFalsa r;
                if (manipulador) {
                    r = manipulador(req);
                } else {
                    const QByteArray chave = req.metodo() + ' ' + req.caminho();
                    r = rotas_.contains(chave)
                            ? rotas_.value(chave)
                            : RespostaFalsa::json(404, R"({"sucesso":false,"mensagem":"Rota não encontrada."})");
                }
                // The socket deletes itself after disconnecting, which can happen during the
                // delay; the guarded pointer then turns null and the reply is dropped.
                QPointer<QTcpSocket> alvo(sock);
                auto enviar = [this, alvo, r, req] {
                    if (!alvo) return;
                    if (r.modo == RespostaFalsa::Modo::Fechar) {
                        alvo->abort();
                        Q_EMIT respondida(req);
                        return;
                    }
                    // The connection stays open without a byte, and respondida is not emitted. A
                    // stream does not emit it either.
                    if (r.modo == RespostaFalsa::Modo::Silencio) return;
                    if (r.modo == RespostaFalsa::Modo::Fluxo) {
                        iniciarFluxo(alvo, r);
                        return;
                    }
                    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + motivo(r.status) + "\r\n";
                    if (!r.tipo.isEmpty()) out += "Content-Type: " + r.tipo + "\r\n";
                    // On a kept-alive connection the client finds the end of the body by this
                    // length, so it must match the bytes written below.
                    out += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
                    out += r.cabecalhos;
                    out += "Connection: keep-alive\r\n\r\n";
                    out += r.corpo;
                    alvo->write(out);
                    Q_EMIT respondida(req);
                };
                if (r.atrasoMs > 0)
                    QTimer::singleShot(r.atrasoMs, this, enviar);
                else
                    enviar();
            }
        });
    }
}

void FakeServer::iniciarFluxo(QTcpSocket* sock, const RespostaFalsa& r) {
    const bool semFim = r.tamanho < 0;
    QByteArray cab = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + motivo(r.status) + "\r\n";
    if (!r.tipo.isEmpty()) cab += "Content-Type: " + r.tipo + "\r\n";
    cab += semFim ? QByteArray("Transfer-Encoding: chunked\r\n")
                  : "Content-Length: " + QByteArray::number(r.tamanho) + "\r\n";
    sock->write(cab + "\r\n");
    ++fluxosAbertos_;

    struct Fluxo {
        QByteArray inicio;
        qint64 restante;
        bool aberto = true;
    };
    // The writer and the closing handler outlive this call, so they share the stream's state
    // through this pointer.
    auto f = std::make_shared<Fluxo>(Fluxo{r.corpo, r.tamanho});
    const qsizetype pedaco = r.intervaloMs > 0 ? 64 * 1024 : 256 * 1024;
    const QByteArray espacos(pedaco, ' ');
    QPointer<QTcpSocket> alvo(sock);
    // Writes one piece: first `inicio`, then blocks of spaces. With a total of 300000, a 10-byte
    // start and no interval, the pieces are 10, 262144 and 37846 bytes; after that `restante` is 0
    // and nothing more is written.
    auto escrever = [this, alvo, f, semFim, espacos] {
        if (!alvo || !f->aberto || alvo->state() != QAbstractSocket::ConnectedState) return;
        QByteArray dados = f->inicio.isEmpty() ? espacos : std::exchange(f->inicio, {});
        if (!semFim) {
            if (f->restante <= 0) return;
            if (dados.size() > f->restante) dados.truncate(f->restante);
            f->restante -= dados.size();
        }
        enviadosEmFluxo_ += dados.size();
        // Chunked framing puts the size in hexadecimal first, so 262144 bytes are announced as
        // "40000". It is added after counting, so enviadosEmFluxo_ holds body bytes alone.
        if (semFim) dados = QByteArray::number(dados.size(), 16) + "\r\n" + dados + "\r\n";
        alvo->write(dados);
    };
    // Runs for both disconnected and destroyed, whichever comes first; the flag keeps the count
    // from dropping twice.
    auto fechou = [this, f] {
        if (!f->aberto) return;
        f->aberto = false;
        --fluxosAbertos_;
    };
    connect(sock, &QTcpSocket::disconnected, this, fechou);
    connect(sock, &QObject::destroyed, this, fechou);
    if (r.intervaloMs > 0) {
        // As a child of the socket, the timer stops and goes away with it.
        auto* t = new QTimer(sock);
        connect(t, &QTimer::timeout, this, escrever);
        t->start(r.intervaloMs);
    } else {
        // Keep about a megabyte queued: as fast as the peer reads, no faster.
        connect(sock, &QTcpSocket::bytesWritten, this, [alvo, escrever] {
            while (alvo && alvo->bytesToWrite() < 1024 * 1024) {
                const qint64 antes = alvo->bytesToWrite();
                escrever();
                // A queue that did not grow means the body is finished or the connection is
                // closing. Without this exit the loop would spin forever below the limit.
                if (!alvo || alvo->bytesToWrite() == antes) break;
            }
        });
    }
    escrever();
}

}  // namespace portiva::testes
