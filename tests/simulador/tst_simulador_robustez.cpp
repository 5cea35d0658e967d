// The simulator against a hostile or careless client: guessable tokens, bodies
// over the limit, connections left open. Raw sockets where the client's own
// API client would never send such a thing.
#include "core/api_client.h"
#include "test_helpers.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <nlohmann/json.hpp>

using namespace portiva;
using portiva::testes::aguardar;
using portiva::testes::falhaDe;
using portiva::testes::iniciarSimulador;

namespace {

const QString kAdmin = QStringLiteral("admin@serraverde.com.br");

// Starts the simulator and returns its address ("" when it did not start).
QString iniciar(QProcess& processo, const QStringList& argumentos = {}) {
    return iniciarSimulador(processo, QStringLiteral(PORTIVA_BIN_DIR "/simulador"), argumentos);
}

void parar(QProcess& processo) {
    processo.terminate();
    if (!processo.waitForFinished(5000)) processo.kill();
}

// What the server sent until it closed the connection or `limiteMs` passed.
QByteArray lerAteFechar(QTcpSocket& s, int limiteMs) {
    QByteArray lido;
    QElapsedTimer relogio;
    relogio.start();
    while (s.state() == QAbstractSocket::ConnectedState && relogio.elapsed() < limiteMs) {
        s.waitForReadyRead(50);
        lido += s.readAll();
    }
    return lido + s.readAll();
}

// One whole answer (head and Content-Length body) from a connection kept open.
QByteArray lerResposta(QTcpSocket& s, int limiteMs = 5000) {
    QByteArray lido;
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < limiteMs) {
        const qsizetype fim = lido.indexOf("\r\n\r\n");
        if (fim >= 0) {
            static const QRegularExpression tamanho(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
            const auto m = tamanho.match(QString::fromLatin1(lido.left(fim)));
            if (lido.size() >= fim + 4 + (m.hasMatch() ? m.captured(1).toLongLong() : 0)) return lido;
        }
        s.waitForReadyRead(50);
        lido += s.readAll();
    }
    return lido;
}

QByteArray pedaco(const QByteArray& dados) {
    return QByteArray::number(dados.size(), 16) + "\r\n" + dados + "\r\n";
}

}  // namespace

class TstSimuladorRobustez : public QObject {
    Q_OBJECT

    QProcess processo_;
    QString base_;
    quint16 porta_ = 0;

    bool conectar(QTcpSocket& s) {
        s.connectToHost(QStringLiteral("127.0.0.1"), porta_);
        return s.waitForConnected(5000);
    }

private Q_SLOTS:
    void initTestCase() {
        base_ = iniciar(processo_, {QStringLiteral("--ocioso-ms"), QStringLiteral("600")});
        QVERIFY(!base_.isEmpty());
        porta_ = quint16(QUrl(base_).port());
    }
    void cleanupTestCase() { parar(processo_); }

    // Tokens come from the system's generator: the first token the seeded
    // generator gives (an administrator's web session, once) opens nothing,
    // while the seeded data is the same on every run with the same seed.
    void tokensNaoSaemDaSemente() {
        QRandomGenerator semente(42);
        QString previsto = QStringLiteral("stv_");
        for (int i = 0; i < 4; ++i) previsto += QStringLiteral("%1").arg(semente.generate(), 8, 16, QLatin1Char('0'));
        auto erro = falhaDe<ApiException>(ApiClient(base_, previsto).get(QStringLiteral("/me")));
        QVERIFY(erro);
        QCOMPARE(erro->status, std::optional<int>(401));

        QProcess outro;
        const QString base2 = iniciar(outro);
        QVERIFY(!base2.isEmpty());
        auto cadastro = [](const QString& base) {
            const Json r = aguardar(ApiClient(base).post(QStringLiteral("/login"),
                                                         {{"email", kAdmin.toStdString()}, {"senha", "admin123"}}));
            const QString token = QString::fromStdString(r.at("token").get<std::string>());
            return std::make_pair(token, aguardar(ApiClient(base, token).get(QStringLiteral("/pessoas/cadastro"))));
        };
        const auto [token1, cadastro1] = cadastro(base_);
        const auto [token2, cadastro2] = cadastro(base2);
        parar(outro);
        QVERIFY(token1 != token2);
        QVERIFY(cadastro1.at("pessoas").size() > 10);
        QCOMPARE(cadastro1.at("pessoas").dump(), cadastro2.at("pessoas").dump());
    }

    // A body over 8 MiB is refused with 413 and a message as soon as its size
    // shows (declared, or summed up chunk by chunk), and the connection closed.
    void corpoGrandeRecusado_data() {
        QTest::addColumn<QByteArray>("envio");
        QTest::addColumn<int>("status");
        const QByteArray post = "POST /api/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n";
        QTest::newRow("tamanho declarado") << post + "Content-Length: 9437184\r\n\r\n{" << 413;
        QTest::newRow("tamanho de 30 digitos") << post + "Content-Length: " + QByteArray(30, '9') + "\r\n\r\n" << 413;
        QTest::newRow("um pedaco de 9 MiB") << post + "Transfer-Encoding: chunked\r\n\r\n900000\r\n" << 413;
        QByteArray muitos = post + "Transfer-Encoding: chunked\r\n\r\n";
        for (int i = 0; i < 9; ++i) muitos += pedaco(QByteArray(1 << 20, ' '));
        QTest::newRow("pedacos somando 9 MiB") << muitos << 413;
        QTest::newRow("cabecalho de 70 KiB") << "GET /api/me HTTP/1.1\r\nX: " + QByteArray(70 * 1024, 'a') << 431;
    }
    void corpoGrandeRecusado() {
        QFETCH(QByteArray, envio);
        QFETCH(int, status);
        QTcpSocket s;
        QVERIFY(conectar(s));
        s.write(envio);
        const QByteArray resposta = lerAteFechar(s, 5000);
        QVERIFY2(resposta.startsWith("HTTP/1.1 " + QByteArray::number(status)), resposta.left(200).constData());
        const Json j = lerJson(resposta.mid(resposta.indexOf("\r\n\r\n") + 4).toStdString());
        QVERIFY2(j.is_object() && j.value("mensagem", "") != "", resposta.constData());
        QCOMPARE(s.state(), QAbstractSocket::UnconnectedState);
    }

    // Bodies under the limit, chunked or not, one after another on the same
    // connection: each is answered by its route.
    void corpoNoLimiteSegue() {
        QTcpSocket s;
        QVERIFY(conectar(s));
        const QByteArray corpo = "{\"email\":\"x@y.z\",\"senha\":\"" + QByteArray(7 << 20, 'a') + "\"}";
        s.write("POST /api/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
        for (qsizetype i = 0; i < corpo.size(); i += 256 * 1024) s.write(pedaco(corpo.mid(i, 256 * 1024)));
        s.write("0\r\n\r\n");
        QByteArray r = lerResposta(s, 20000);
        QVERIFY2(r.startsWith("HTTP/1.1 401"), r.left(200).constData());
        s.write("POST /api/login HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(corpo.size()) +
                "\r\n\r\n" + corpo);
        r = lerResposta(s, 20000);
        QVERIFY2(r.startsWith("HTTP/1.1 401"), r.left(200).constData());
        s.write("GET /api/me HTTP/1.1\r\nHost: x\r\n\r\n");
        r = lerResposta(s);
        QVERIFY2(r.startsWith("HTTP/1.1 401"), r.left(200).constData());
        QCOMPARE(s.state(), QAbstractSocket::ConnectedState);
    }

    // A connection that stays silent (opened and never used, or left after an
    // answer) is closed by the server.
    void conexaoOciosaFechada() {
        QTcpSocket calada, usada;
        QVERIFY(conectar(calada));
        QVERIFY(conectar(usada));
        usada.write("GET /api/me HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(lerResposta(usada).startsWith("HTTP/1.1 401"));
        QElapsedTimer relogio;
        relogio.start();
        lerAteFechar(calada, 3000);
        lerAteFechar(usada, 3000);
        QCOMPARE(calada.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(usada.state(), QAbstractSocket::UnconnectedState);
        QVERIFY2(relogio.elapsed() < 2000, QByteArray::number(relogio.elapsed()));
    }
};

QTEST_GUILESS_MAIN(TstSimuladorRobustez)
#include "tst_simulador_robustez.moc"
