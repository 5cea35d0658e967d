#include "core/ao_vivo.h"
#include "core/api_client.h"
#include "fake_server.h"
#include "test_helpers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

#include <deque>
#include <memory>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

QByteArray estado(const char* assinatura, int ultimoLog, int novos, const char* eventos = "[]") {
    return QStringLiteral(R"({"sucesso":true,"assinatura":"%1","ultimoLog":%2,"novosAcessos":%3,"eventos":%4})")
        .arg(QLatin1String(assinatura))
        .arg(ultimoLog)
        .arg(novos)
        .arg(QLatin1String(eventos))
        .toUtf8();
}

// The "ultimo" the request carried, or empty when it had no query.
QString ultimoDe(const RequisicaoCrua& r) {
    return QUrlQuery(QString::fromUtf8(r.alvo().split('?').value(1))).queryItemValue(QStringLiteral("ultimo"));
}

using Lote = std::pair<std::vector<EventoAcesso>, int>;

}  // namespace

class TstAoVivo : public QObject {
    Q_OBJECT

    // The server answers from this queue, then repeats `padrao`.
    struct Roteiro {
        std::deque<RespostaFalsa> fila;
        RespostaFalsa padrao = RespostaFalsa::json(200, estado("a", 1, 0));
    };

    std::unique_ptr<FakeServer> srv_;
    std::shared_ptr<Roteiro> roteiro_;
    std::shared_ptr<rede::Conexoes> rede_;
    std::chrono::milliseconds timeout_{2000};

    std::unique_ptr<AoVivo> novoAoVivo(std::chrono::milliseconds intervalo = 20ms) {
        return std::make_unique<AoVivo>(
            [this] { return ApiClient(srv_->baseUrl(), QStringLiteral("tok"), {}, rede_, timeout_); }, intervalo);
    }
    int pedidos() const { return static_cast<int>(srv_->requisicoesPara("/api/aovivo").size()); }

private Q_SLOTS:
    void init() {
        srv_ = std::make_unique<FakeServer>();
        rede_ = rede::novasConexoes();
        roteiro_ = std::make_shared<Roteiro>();
        timeout_ = 2000ms;
        srv_->manipulador = [r = roteiro_](const RequisicaoCrua&) {
            if (r->fila.empty()) return r->padrao;
            RespostaFalsa x = r->fila.front();
            r->fila.pop_front();
            return x;
        };
    }
    void cleanup() {
        srv_.reset();
        rede_.reset();
    }

    void texto_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("saida com nome")
            << QByteArray(R"({"direcao":"saida","resultado":"autorizado","nome":"  Ana ","hora":"14:05"})")
            << "Saída · Ana · 14:05";
        QTest::newRow("negado sem nome") << QByteArray(R"({"resultado":"negado","hora":"09:12"})")
                                         << "Acesso negado · cartão não cadastrado · 09:12";
        QTest::newRow("tudo ausente") << QByteArray(R"({"hora":"10:00"})") << "Entrada · sem nome · 10:00";
        QTest::newRow("nome so brancos")
            << QByteArray(R"({"direcao":"entrada","resultado":"autorizado","nome":"  ","hora":"10:00"})")
            << "Entrada · sem nome · 10:00";
        QTest::newRow("nome nulo, direcao estranha")
            << QByteArray(R"({"direcao":"lateral","nome":null,"hora":"8h"})") << "Entrada · sem nome · 8h";
        QTest::newRow("saida negada") << QByteArray(
                                             R"({"direcao":"saida","resultado":"negado","nome":"Rui","hora":""})")
                                      << "Acesso negado · Rui · ";
    }
    void texto() {
        QFETCH(QByteArray, json);
        QFETCH(QString, esperado);
        QCOMPARE(EventoAcesso::fromJson(Json::parse(json.toStdString())).texto(), esperado);
    }

    void decodificacao() {
        const auto e = EstadoAoVivo::fromJson(Json::parse(
            R"({"assinatura":7,"ultimoLog":"501","novosAcessos":2.0,"eventos":[{"id":1,"nome":"A"},3,{"nome":"B"}]})"));
        QCOMPARE(e.assinatura, QStringLiteral("7"));
        QCOMPARE(e.ultimoLog, 501);
        QCOMPARE(e.novosAcessos, 2);
        QCOMPARE(e.eventos.size(), size_t(2));
        QCOMPARE(e.eventos[0].nome, std::optional<QString>(QStringLiteral("A")));
        QCOMPARE(e.eventos[1].nome, std::optional<QString>(QStringLiteral("B")));

        const auto vazio = EstadoAoVivo::fromJson(Json::object());
        QCOMPARE(vazio.assinatura, QString());
        QCOMPARE(vazio.ultimoLog, 0);
        QVERIFY(vazio.eventos.empty());

        QVERIFY_THROWS_EXCEPTION(DecodingError, EstadoAoVivo::fromJson(Json::parse(R"({"eventos":{}})")));
        QVERIFY_THROWS_EXCEPTION(DecodingError, EventoAcesso::fromJson(Json::parse(R"({"nome":5})")));
    }

    // An answer nested past the limit is one failed poll, not a crash (the first
    // poll printed "assinatura" recursively), and sets no baseline.
    void respostaAninhadaDemais() {
        const QByteArray fundo = QByteArray(40000, '[') + QByteArray(40000, ']');
        roteiro_->fila.push_back(RespostaFalsa::json(200, R"({"sucesso":true,"assinatura":)" + fundo + "}"));
        roteiro_->fila.push_back(RespostaFalsa::json(200, estado("s1", 10, 0)));
        roteiro_->fila.push_back(RespostaFalsa::json(200, estado("s2", 11, 0)));
        auto av = novoAoVivo();
        for (int k = 0; k < 3; ++k) aguardar(av->consultarAgora());
        QCOMPARE(pedidos(), 3);
        QCOMPARE(av->mudancas(), 1);
        QVERIFY(av->conectado());
    }

    // Baseline, change counting and batches, one request at a time.
    void mudancasELotes() {
        auto av = novoAoVivo();
        QSignalSpy mudou(av.get(), &AoVivo::mudancasChanged);
        std::vector<Lote> lotes;
        bool loteAntesDaMudanca = false;
        connect(av.get(), &AoVivo::eventos, this,
                [&](const std::vector<EventoAcesso>& e, int total) { lotes.emplace_back(e, total); });
        connect(av.get(), &AoVivo::mudancasChanged, this, [&] { loteAntesDaMudanca = !lotes.empty(); });

        const auto consultar = [&](QByteArray corpo) {
            roteiro_->fila.push_back(RespostaFalsa::json(200, corpo));
            aguardar(av->consultarAgora());
            QTest::qWait(10);  // let queued batches arrive
        };

        // First answer: only the baseline.
        consultar(estado("s1", 500, 3, R"([{"nome":"A"},{"nome":"B"},{"nome":"C"}])"));
        QCOMPARE(av->mudancas(), 0);
        QVERIFY(lotes.empty());
        QCOMPARE(ultimoDe(srv_->requisicoes().at(0)), QString());

        // Changed signature and new accesses: one change, one batch, delivered after the change.
        consultar(estado("s2", 502, 2, R"([{"nome":"D","hora":"10:00"},{"direcao":"saida","nome":"E"}])"));
        QCOMPARE(ultimoDe(srv_->requisicoes().at(1)), QStringLiteral("500"));
        QCOMPARE(av->mudancas(), 1);
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(mudou.at(0).at(0).toInt(), 1);
        QVERIFY(!loteAntesDaMudanca);
        QCOMPARE(lotes.size(), size_t(1));
        QCOMPARE(lotes[0].second, 2);
        QCOMPARE(lotes[0].first.size(), size_t(2));
        QCOMPARE(lotes[0].first[1].direcao, QStringLiteral("saida"));

        // Same signature: nothing; new accesses with an empty list still make a batch.
        consultar(estado("s2", 504, 2));
        QCOMPARE(ultimoDe(srv_->requisicoes().at(2)), QStringLiteral("502"));
        QCOMPARE(av->mudancas(), 1);
        QCOMPARE(lotes.size(), size_t(2));
        QVERIFY(lotes[1].first.empty());
        QCOMPARE(lotes[1].second, 2);

        // Empty signature: no change, but it replaces the stored one...
        consultar(estado("", 504, 0));
        QCOMPARE(av->mudancas(), 1);
        // ...so the next non-empty one, even the old text, counts.
        consultar(estado("s2", 504, 0));
        QCOMPARE(av->mudancas(), 2);
        QCOMPARE(lotes.size(), size_t(2));

        // reiniciar forgets the baseline: the next answer counts nothing and carries no ultimo.
        av->reiniciar();
        QVERIFY(!av->rodando());
        consultar(estado("s9", 900, 4));
        QCOMPARE(ultimoDe(srv_->requisicoes().last()), QString());
        QCOMPARE(av->mudancas(), 2);
        QCOMPARE(lotes.size(), size_t(2));
    }

    void proximoAtraso() {
        auto av = novoAoVivo(8s);
        const std::vector<std::chrono::milliseconds> esperado{8s, 16s, 32s, 60s, 60s, 60s};
        for (int f = 0; f < int(esperado.size()); ++f) QCOMPARE(av->proximoAtraso(f), esperado[size_t(f)]);
        QCOMPARE(av->proximoAtraso(1000), 60s);

        auto rapido = novoAoVivo(20ms);
        QCOMPARE(rapido->proximoAtraso(0), 20ms);
        QCOMPARE(rapido->proximoAtraso(1), 40ms);
        QCOMPARE(rapido->proximoAtraso(2), 80ms);
        QCOMPARE(rapido->proximoAtraso(3), 150ms);
        QCOMPARE(rapido->proximoAtraso(4), 150ms);
    }

    // Which failures count, and which ones mean "no answer".
    void falhas_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("conectado");
        using M = RespostaFalsa::Modo;
        QTest::newRow("500 com mensagem") << int(M::Normal) << 500 << QByteArray(R"({"mensagem":"falhou"})") << true;
        QTest::newRow("503 sem corpo") << int(M::Normal) << 503 << QByteArray() << true;
        QTest::newRow("sucesso falso") << int(M::Normal) << 200 << QByteArray(R"({"sucesso":false})") << true;
        QTest::newRow("lixo") << int(M::Normal) << 200 << QByteArray("<html>") << true;
        QTest::newRow("eventos nao lista") << int(M::Normal) << 200 << QByteArray(R"({"eventos":"x"})") << true;
        QTest::newRow("conexao fechada") << int(M::Fechar) << 0 << QByteArray() << false;
        QTest::newRow("tempo esgotado") << int(M::Silencio) << 0 << QByteArray() << false;
    }
    void falhas() {
        QFETCH(int, modo);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, conectado);
        timeout_ = 100ms;
        auto av = novoAoVivo();
        QSignalSpy changed(av.get(), &AoVivo::changed);

        RespostaFalsa r;
        r.modo = RespostaFalsa::Modo(modo);
        r.status = status;
        r.corpo = corpo;
        roteiro_->padrao = r;  // Qt may resend once on a closed connection
        aguardar(av->consultarAgora());
        aguardar(av->consultarAgora());
        QCOMPARE(av->falhas(), 2);
        QCOMPARE(av->conectado(), conectado);
        QCOMPARE(changed.count(), conectado ? 0 : 1);  // notified once, not per failure
        QVERIFY(av->disponivel());

        // The next success clears the count and reconnects.
        roteiro_->padrao = RespostaFalsa::json(200, estado("a", 1, 0));
        aguardar(av->consultarAgora());
        QCOMPARE(av->falhas(), 0);
        QVERIFY(av->conectado());
        QCOMPARE(changed.count(), conectado ? 0 : 2);
    }

    // Time-outs while polling: backed-off spacing, then back to normal on success.
    void backoffAoVivo() {
        timeout_ = 40ms;
        auto av = novoAoVivo(20ms);
        QElapsedTimer relogio;
        QList<qint64> chegadas;
        QList<int> falhasAntes;
        QList<bool> conectadoAntes;
        connect(srv_.get(), &FakeServer::recebida, this, [&] {
            chegadas << relogio.elapsed();
            falhasAntes << av->falhas();
            conectadoAntes << av->conectado();
        });
        roteiro_->padrao = RespostaFalsa::silencio();

        relogio.start();
        av->retomar();
        QVERIFY(av->rodando());
        QTRY_VERIFY_WITH_TIMEOUT(!av->conectado(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(chegadas.size(), 5, 5000);
        QCOMPARE(falhasAntes.mid(0, 5), (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(conectadoAntes.mid(0, 5), (QList<bool>{true, false, false, false, false}));

        // Each gap holds at least the backed-off delay (timers may fire a little
        // early, hence the slack); under load gaps only grow.
        const QList<qint64> minimo{40, 80, 150, 150};
        for (int k = 0; k < 4; ++k)
            QVERIFY2(chegadas[k + 1] - chegadas[k] >= minimo[k] * 9 / 10,
                     qPrintable(QStringLiteral("intervalo %1: %2 ms").arg(k).arg(chegadas[k + 1] - chegadas[k])));

        roteiro_->padrao = RespostaFalsa::json(200, estado("a", 1, 0));
        QTRY_VERIFY_WITH_TIMEOUT(av->conectado(), 3000);
        QCOMPARE(av->falhas(), 0);
        // Polling goes on at the base interval.
        const int depois = chegadas.size();
        QTRY_VERIFY_WITH_TIMEOUT(chegadas.size() >= depois + 3, 3000);

        av->pausar();
        QVERIFY(!av->rodando());
        QTest::qWait(50);  // a request already under way may still land
        const int parado = chegadas.size();
        QTest::qWait(150);
        QCOMPARE(chegadas.size(), parado);
    }

    // A request under way when paused is applied but schedules nothing.
    void pausarDuranteConsulta() {
        auto av = novoAoVivo(20ms);
        roteiro_->fila.push_back(RespostaFalsa::json(200, estado("s1", 10, 0)));
        aguardar(av->consultarAgora());

        RespostaFalsa lenta = RespostaFalsa::json(200, estado("s2", 11, 0));
        lenta.atrasoMs = 100;
        roteiro_->fila.push_back(lenta);
        av->retomar();
        QTRY_COMPARE(pedidos(), 2);
        av->pausar();
        QTRY_COMPARE(av->mudancas(), 1);
        QTest::qWait(150);
        QCOMPARE(pedidos(), 2);
    }

    void semEndpoint() {
        auto av = novoAoVivo(20ms);
        QSignalSpy changed(av.get(), &AoVivo::changed);
        roteiro_->padrao = RespostaFalsa::json(404, R"({"mensagem":"não encontrado"})");

        av->retomar();
        QTRY_VERIFY(!av->disponivel());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!av->rodando());
        QVERIFY(av->conectado());

        // Not polled again, whatever is asked.
        QTest::qWait(120);
        av->retomar();
        aguardar(av->consultarAgora());
        QTest::qWait(60);
        QCOMPARE(pedidos(), 1);

        // A change of server: it tries again at once, since it was wanted.
        roteiro_->padrao = RespostaFalsa::json(200, estado("a", 1, 0));
        av->reiniciar();
        QVERIFY(av->disponivel());
        QCOMPARE(changed.count(), 2);
        QVERIFY(av->rodando());
        QTRY_VERIFY(pedidos() >= 3);
    }

    void semEndpointDepoisDeSair() {
        auto av = novoAoVivo(20ms);
        roteiro_->padrao = RespostaFalsa::json(404, "{}");
        av->retomar();
        QTRY_VERIFY(!av->disponivel());

        // Sign-out: available again but stays stopped until the shell starts it.
        av->reiniciar(false);
        QVERIFY(av->disponivel());
        QVERIFY(!av->rodando());
        QTest::qWait(80);
        QCOMPARE(pedidos(), 1);

        // Paused while unavailable: a later change of server does not start it.
        av->retomar();
        QTRY_VERIFY(!av->disponivel());
        av->pausar();
        av->reiniciar();
        QVERIFY(!av->rodando());
    }

    // A change of server while a request is under way: the old answer is dropped
    // and the new server is asked at once, without a baseline.
    void reiniciarDuranteConsulta() {
        auto av = novoAoVivo(20ms);
        std::vector<Lote> lotes;
        connect(av.get(), &AoVivo::eventos, this,
                [&](const std::vector<EventoAcesso>& e, int total) { lotes.emplace_back(e, total); });
        roteiro_->fila.push_back(RespostaFalsa::json(200, estado("s1", 10, 0)));
        aguardar(av->consultarAgora());

        RespostaFalsa velha = RespostaFalsa::json(200, estado("velho", 900, 5));
        velha.atrasoMs = 1200;  // long enough to still be pending on a loaded machine
        roteiro_->fila.push_back(velha);
        roteiro_->padrao = RespostaFalsa::json(200, estado("novo", 7, 0));
        av->retomar();
        QTRY_COMPARE(pedidos(), 2);

        av->reiniciar();
        QTRY_VERIFY(pedidos() >= 3);
        QCOMPARE(ultimoDe(srv_->requisicoes().at(2)), QString());
        QTest::qWait(1400);  // the old answer arrives meanwhile
        QVERIFY(pedidos() >= 5);
        for (int k = 3; k < pedidos(); ++k) QCOMPARE(ultimoDe(srv_->requisicoes().at(k)), QStringLiteral("7"));
        QCOMPARE(av->mudancas(), 0);
        QVERIFY(lotes.empty());
    }

    // The poller may go away while its request is under way.
    void destruidoDuranteConsulta() {
        auto av = novoAoVivo(20ms);
        RespostaFalsa lenta = RespostaFalsa::json(200, estado("s1", 10, 3));
        lenta.atrasoMs = 50;
        roteiro_->padrao = lenta;
        av->retomar();
        QTRY_COMPARE(pedidos(), 1);
        av.reset();
        QTest::qWait(120);
        QCOMPARE(pedidos(), 1);
    }
};

QTEST_GUILESS_MAIN(TstAoVivo)
#include "tst_ao_vivo.moc"
