#include "fake_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace portiva::testes {

QByteArray RequisicaoCrua::cabecalho(const QByteArray& nome) const {
    for (const auto& c : cabecalhos) {
        const int i = c.indexOf(':');
        if (i > 0 && c.left(i).trimmed().compare(nome, Qt::CaseInsensitive) == 0) return c.mid(i + 1).trimmed();
    }
    return {};
}

FakeServer::FakeServer(QObject* parent) : QObject(parent) {
    connect(&servidor_, &QTcpServer::newConnection, this, &FakeServer::novaConexao);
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
    while (QTcpSocket* sock = servidor_.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
        connect(sock, &QTcpSocket::readyRead, this, [this, sock, buffer] {
            buffer->append(sock->readAll());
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
                if (buffer->size() < fimCab + 4 + tamanho) return;
                req.corpo = buffer->mid(fimCab + 4, tamanho);
                buffer->remove(0, fimCab + 4 + tamanho);
                requisicoes_ << req;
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
                QPointer<QTcpSocket> alvo(sock);
                auto enviar = [alvo, r] {
                    if (!alvo) return;
                    if (r.modo == RespostaFalsa::Modo::Fechar) {
                        alvo->abort();
                        return;
                    }
                    if (r.modo == RespostaFalsa::Modo::Silencio) return;
                    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + motivo(r.status) + "\r\n";
                    if (!r.tipo.isEmpty()) out += "Content-Type: " + r.tipo + "\r\n";
                    out += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
                    out += "Connection: keep-alive\r\n\r\n";
                    out += r.corpo;
                    alvo->write(out);
                };
                if (r.atrasoMs > 0)
                    QTimer::singleShot(r.atrasoMs, this, enviar);
                else
                    enviar();
            }
        });
    }
}

}  // namespace portiva::testes
