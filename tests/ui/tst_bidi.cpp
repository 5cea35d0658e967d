// Invisible bidirectional controls (U+202A–U+202E, U+2066–U+2069) in a text
// from the server cannot reorder the fields shown beside it, and the forms
// and the import refuse them.
#include "core/app_state.h"
#include "core/cadastro_service.h"
#include "core/config_service.h"
#include "fake_server.h"
#include "models/estado_ao_vivo.h"
#include "models/texto.h"
#include "screens/pessoas/formulario_pessoa.h"
#include "screens/pessoas/importar_planilha.h"
#include "screens/pessoas/lista_pessoas.h"
#include "screens/relatorios/tile_registro.h"
#include "sessao_teste.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/campo_decorado.h"
#include "widgets/entrega_csv.h"
#include "widgets/escolher_arquivo.h"

#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

const QChar kRlo(0x202E);

// True when `trecho`, found in `texto`, is laid out left to right as written
// (its first character left of its last).
bool naOrdem(const QString& texto, const QString& trecho) {
    const int i = static_cast<int>(texto.indexOf(trecho));
    if (i < 0) return false;
    QTextLayout layout(texto, QFont());
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    linha.setLineWidth(100000);
    layout.endLayout();
    return linha.cursorToX(i) < linha.cursorToX(i + static_cast<int>(trecho.size()) - 1);
}

// True when `depois` is laid out right of `antes` in `texto` (a left-to-right line).
bool aDireita(const QString& texto, const QString& antes, const QString& depois) {
    const int a = static_cast<int>(texto.indexOf(antes)), d = static_cast<int>(texto.indexOf(depois));
    if (a < 0 || d < 0) return false;
    QTextLayout layout(texto, QFont());
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    linha.setLineWidth(100000);
    layout.endLayout();
    qreal maisADireita = 0;
    for (int i = a; i < a + antes.size(); ++i) maisADireita = qMax(maisADireita, linha.cursorToX(i));
    return linha.cursorToX(d) >= maisADireita;
}

std::optional<ArquivoEscolhido> proximoArquivo;
QCoro::Task<std::optional<ArquivoEscolhido>> escolhaFalsa(QWidget*, bool) {
    co_return proximoArquivo;
}

}  // namespace

class TstBidi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        escolherArquivo() = escolhaFalsa;
    }

    void auxiliares() {
        QCOMPARE(isolado(QStringLiteral("a") + kRlo + QChar(0x2069) + QStringLiteral("b")),
                 QChar(0x2068) + QStringLiteral("ab") + QChar(0x2069));
        // Only a field that could move its neighbours is isolated.
        QCOMPARE(juntarIsolados({QStringLiteral("x"), QStringLiteral("\u05D0"), QStringLiteral("y\u202E")},
                                QStringLiteral(" · ")),
                 QStringLiteral("x · \u2068\u05D0\u2069 · \u2068y\u2069"));
        for (char16_t c : {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069})
            QVERIFY(temControleBidi(QStringLiteral("a") + QChar(c)));
        // The marks (LRM, RLM) and the letters of a right-to-left script are fine.
        QVERIFY(!temControleBidi(QStringLiteral("\u200E\u200F\u05D0\u0627")));
    }

    // A job title, a name or a file name ending in U+202E (or opening with a
    // PDI that would close the isolate early): the field after it still reads in order.
    void camposVizinhosNaOrdem_data() {
        QTest::addColumn<QString>("sujo");
        QTest::newRow("RLO") << QStringLiteral("Gerente") + kRlo;
        QTest::newRow("PDI e RLO") << QStringLiteral("Gerente\u2069") + kRlo;
        QTest::newRow("RLI") << QStringLiteral("Gerente\u2067");
        QTest::newRow("árabe") << QStringLiteral("\u0645\u062D\u0645\u062F");
    }
    void camposVizinhosNaOrdem() {
        QFETCH(QString, sujo);
        // Without isolation the next field is turned around.
        if (sujo.contains(kRlo)) QVERIFY(!naOrdem(sujo + QStringLiteral(" · Matrícula 1234"), QStringLiteral("1234")));

        // The registry row.
        PessoaCadastro p;
        p.nome = QStringLiteral("Ana");
        p.cargo = sujo;
        p.categoriaRotulo = QStringLiteral("Operador");
        p.matricula = QStringLiteral("1234");
        QVERIFY2(naOrdem(LinhaPessoa::detalhes(p), QStringLiteral("1234")), qPrintable(LinhaPessoa::detalhes(p)));

        // The access notice of the message bar.
        EventoAcesso e;
        e.nome = sujo;
        e.hora = QStringLiteral("08:15");
        QVERIFY(naOrdem(e.texto(), QStringLiteral("08:15")));
        QVERIFY(aDireita(e.texto(), semControlesBidi(sujo).left(2), QStringLiteral("08:15")));
        if (!sujo.contains(kRlo))  // without isolation an Arabic name pulls the time to its left
            QVERIFY(!aDireita(QStringLiteral("Entrada · ") + sujo + QStringLiteral(" · 08:15"), sujo.left(2),
                              QStringLiteral("08:15")) ||
                    !sujo.at(0).isLetter() || sujo.at(0).unicode() < 0x600);

        // The report tile, as a screen reader and a copy read it.
        RegistroAcesso r;
        r.nome = QStringLiteral("Ana");
        r.cargo = sujo;
        r.categoriaRotulo = QStringLiteral("Operador");
        r.dia = QStringLiteral("2027-01-02");
        r.entrada = QStringLiteral("08:15");
        TileRegistro tile(r, false);
        QVERIFY(naOrdem(tile.accessibleDescription(), QStringLiteral("08:15")));

        // The export's bar: the app's own words after the server's file name.
        QWidget janela;
        janela.resize(600, 400);
        janela.show();
        entregarCsv(&janela, QStringLiteral("a;b\n"), QStringLiteral("acessos") + sujo + QStringLiteral(".csv"));
        BarraMensagens* barra = BarraMensagens::existente(&janela);
        QVERIFY(barra);
        QVERIFY2(naOrdem(barra->texto(), QStringLiteral("Downloads")), qPrintable(barra->texto()));
    }

    // The person form refuses a bidi control in the name, the job or the
    // registration, in that field, and sends nothing.
    void formularioRecusa_data() {
        QTest::addColumn<QString>("campo");
        QTest::newRow("nome") << "campo-nome";
        QTest::newRow("cargo") << "campo-cargo";
        QTest::newRow("matrícula") << "campo-matricula";
    }
    void formularioRecusa() {
        QFETCH(QString, campo);
        FakeServer srv;
        srv.responderJson("POST", "/api/login", 200, kLoginAna);
        auto app = controladorConectado(srv.baseUrl());
        srv.limpar();
        auto janela = std::make_unique<QWidget>();
        janela->resize(900, 900);
        janela->show();
        auto tarefa = abrirFormularioPessoa(janela.get(), CadastroData::categoriasPadrao(), {},
                                            CadastroService(app->api()), std::nullopt, 3s);
        auto* form = janela->findChild<FormularioPessoa*>();
        QVERIFY(form);
        janela->findChild<QLineEdit*>("campo-nome")->setText(QStringLiteral("Ana"));
        janela->findChild<QLineEdit*>("campo-cargo")->setText(QStringLiteral("Cozinha"));
        auto* edit = janela->findChild<QLineEdit*>(campo);
        edit->setText(edit->text() + QStringLiteral("12") + kRlo);
        aguardar(form->enviar());
        auto* decoracao = qobject_cast<CampoDecorado*>(edit->parentWidget()->parentWidget());
        QVERIFY(decoracao);
        QCOMPARE(decoracao->erro(), kErroControleBidi);
        QVERIFY(srv.requisicoesPara("/api/pessoas/criar").isEmpty());
        janela.reset();
        aguardar(std::move(tarefa));
    }

    // A spreadsheet holding one is refused before anything is sent.
    void planilhaRecusada() {
        FakeServer srv;
        auto janela = std::make_unique<QWidget>();
        janela->resize(900, 900);
        janela->show();
        auto tarefa = abrirImportarPlanilha(janela.get(), {}, ConfigService(ApiClient(srv.baseUrl())));
        auto* folha = janela->findChild<FolhaImportarPlanilha*>();
        QVERIFY(folha);
        proximoArquivo = ArquivoEscolhido{QByteArray("nome;cargo\nAna;Gerente\xE2\x80\xAE;1234\n"), "p.csv"};
        aguardar(folha->escolher());
        QVERIFY(folha->erro().contains(QStringLiteral("direção do texto")));
        proximoArquivo = ArquivoEscolhido{QByteArray("nome;cargo\nAna;Gerente\n"), "p.csv"};
        aguardar(folha->escolher());
        QVERIFY(folha->erro().isEmpty());
        janela.reset();
        aguardar(std::move(tarefa));
    }
};

QTEST_MAIN(TstBidi)
#include "tst_bidi.moc"
