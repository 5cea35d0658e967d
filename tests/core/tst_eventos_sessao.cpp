/*
 * Checks the bounded store of access events and the accent-blind search by comparing exact results
 * on small inputs. Events come from evento or from literal JSON. The search slots follow one path:
 * a record's texts are folded into textoBusca when it is built or decoded, and ConsultaBusca is
 * then matched against that text whatever the case or accents typed. The slots share no state, so
 * they can run singly or in any order.
 */
#include "core/consulta_busca.h"
#include "core/eventos_sessao.h"
#include "models/busca_texto.h"
#include "models/cadastro.h"
#include "models/estado_ao_vivo.h"
#include "models/pessoas.h"

#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace portiva;

namespace {

// An empty name leaves nome unset instead of holding an empty text, and resultado keeps its
// default unless a denial is asked for.
EventoAcesso evento(const QString& nome, bool negado = false) {
    EventoAcesso e;
    if (!nome.isEmpty()) e.nome = nome;
    if (negado) e.resultado = QStringLiteral("negado");
    e.hora = QStringLiteral("10:00");
    return e;
}

Json js(const char* t) {
    return Json::parse(t);
}

}  // namespace

// The session's access events and the searches that ignore accents.
class TstEventosSessao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Numbered in arrival order, newest first when read; the oldest go once
    // the store is full, and the denied count follows what stays.
    void guardaOsMaisRecentes() {
        EventosSessao s(3);
        QSignalSpy mudou(&s, &EventosSessao::mudou);
        // An empty batch returns the last number given, here still 0, and emits nothing, so
        // listeners are not woken when nothing changed.
        QCOMPARE(s.adicionar({}), quint64(0));
        QCOMPARE(mudou.count(), 0);
        QCOMPARE(s.adicionar({evento("A", true), evento("B")}), quint64(2));
        QCOMPARE(s.recente(0).evento.nome, std::optional<QString>("B"));
        QCOMPARE(s.negados(), 1);
        // A to D take numbers 1 to 4 and the store holds three, so A leaves. One denial goes with
        // A and one arrives with D, which keeps the count at 1.
        QCOMPARE(s.adicionar({evento("C"), evento("D", true)}), quint64(4));
        QCOMPARE(s.tamanho(), 3);
        QCOMPARE(s.posicaoDe(1), -1);  // "A" is gone, and its denial with it
        QCOMPARE(s.negados(), 1);
        // Positions run back from the newest: 4 is at 0 and 2 is at 4 - 2 = 2. A number already
        // dropped and one not yet given both answer -1.
        QCOMPARE(s.posicaoDe(4), 0);
        QCOMPARE(s.posicaoDe(2), 2);
        QCOMPARE(s.posicaoDe(5), -1);
        QCOMPARE(s.primeiroNumero(), quint64(2));
        // The signal fires once for each batch that holds something, not once per event: four
        // events in two batches give 2.
        QCOMPARE(mudou.count(), 2);

        // A batch larger than the store keeps its newest part, numbers unbroken.
        QCOMPARE(s.adicionar({evento("E"), evento("F"), evento("G", true), evento("H"), evento("I")}), quint64(9));
        QCOMPARE(s.tamanho(), 3);
        QCOMPARE(s.recente(2).evento.nome, std::optional<QString>("G"));
        QCOMPARE(s.posicaoDe(7), 2);
        QCOMPARE(s.negados(), 1);

        s.limpar();
        QCOMPARE(s.tamanho(), 0);
        QCOMPARE(s.negados(), 0);
        QCOMPARE(s.posicaoDe(9), -1);
        QCOMPARE(s.adicionar({evento("J")}), quint64(10));  // numbers never repeat
    }

    // The card named by the server is kept; an odd value only means none.
    void uidDoEvento() {
        QCOMPARE(EventoAcesso::fromJson(js(R"({"resultado":"negado","uid":"04A3B2C1"})")).uid,
                 std::optional<QString>("04A3B2C1"));
        QCOMPARE(EventoAcesso::fromJson(js(R"({"uid":{}})")).uid, std::nullopt);
        QCOMPARE(EventoAcesso::fromJson(js(R"({"uid":null})")).uid, std::nullopt);
        // Two spaces are not an empty text, so the reader has to trim before it decides that there
        // is no card.
        QCOMPARE(EventoAcesso::fromJson(js(R"({"uid":"  "})")).uid, std::nullopt);
        QCOMPARE(EventoAcesso::fromJson(js(R"({})")).uid, std::nullopt);
    }

    void dobrar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ascii") << "Ana MARIA 04A3"
                               << "ana maria 04a3";
        QTest::newRow("agudo") << "Cláudio"
                               << "claudio";
        QTest::newRow("til") << "JOÃO"
                             << "joao";
        QTest::newRow("cedilha") << "Conceição"
                                 << "conceicao";
        // Here the accent is a separate combining mark after the e; it must fold to the same text
        // as a precomposed letter.
        QTest::newRow("decomposto") << QString::fromUtf16(u"Jose\u0301") << "jose";
        QTest::newRow("trema e circunflexo") << "Müller Ângela"
                                             << "muller angela";
        // Unicode gives Ø and Æ no decomposition, so there is no mark to drop and only their case
        // changes.
        QTest::newRow("sem decomposicao") << "Øystein Æsir"
                                          << "øystein æsir";
        QTest::newRow("fora do latim") << "ΣΟΦΊΑ Δήμου"
                                       << "σοφια δημου";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void dobrar() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(dobrarBusca(texto), esperado);
    }

    // What is typed meets what was folded at decoding.
    void consulta_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("casa");
        QTest::newRow("sem acento acha com acento") << "claudio" << true;
        QTest::newRow("maiusculas") << "  CLÁUDIO " << true;
        // The stored card has no separators, so "04:a3" is found only once it is reduced to
        // "04a3".
        QTest::newRow("uid com dois-pontos") << "04:a3" << true;
        QTest::newRow("uid com espacos") << "04 a3 b2" << true;
        QTest::newRow("funcao") << "cozinha" << true;
        QTest::newRow("outro nome") << "mariana" << false;
        // The name does hold "claudio", so this row fails if the query is split into words and one
        // hit is enough.
        QTest::newRow("nome com espaco nao vira uid") << "claudio joao" << false;
        QTest::newRow("vazio casa tudo") << "   " << true;
    }
    void consulta() {
        QFETCH(QString, digitado);
        QFETCH(bool, casa);
        PessoaCadastro p;
        p.nome = QStringLiteral("Cláudio Souza");
        p.cargo = QStringLiteral("Cozinha");
        // The card must be in place before calcularTextoBusca runs: the result is stored, and a
        // card added later would not be found until it is computed again.
        p.cartoes.push_back({1, QStringLiteral("04A3B2C1"), true});
        p.textoBusca = PessoaCadastro::calcularTextoBusca(p);
        QCOMPARE(ConsultaBusca(digitado).casa(p.textoBusca), casa);
    }

    // The people present: the name or the role, never both run together.
    void presentes() {
        PessoaPresente p{QStringLiteral("João Cláudio"), QStringLiteral("Cozinha"), {}, {}};
        p.textoBusca = PessoaPresente::calcularTextoBusca(p);
        QCOMPARE(PessoaPresente::fromJson(js(R"({"nome":"João Cláudio","funcao":"Cozinha"})")).textoBusca,
                 p.textoBusca);
        // The last query spans the space inside the name, so a match is any stretch of the folded
        // text and need not start at a word.
        for (const char* q : {"joao", "CLAUDIO", "cozinha", "ão cl"})
            QVERIFY2(ConsultaBusca(QString::fromUtf8(q)).casa(p.textoBusca), q);
        // Were name and role joined by a plain space, the folded text would contain "claudio
        // cozinha" and this would match.
        QVERIFY(!ConsultaBusca(QStringLiteral("claudio cozinha")).casa(p.textoBusca));
    }
};

QTEST_GUILESS_MAIN(TstEventosSessao)
#include "tst_eventos_sessao.moc"
