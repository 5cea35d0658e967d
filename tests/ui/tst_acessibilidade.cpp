// What screen readers get from the shared elements: scroll areas that survive
// a stale child index, painted controls with their real role, charts with a
// text alternative, notices spoken as they appear, sheets that focus a control.
#include "shell/alert_tile.h"
#include "widgets/acessibilidade.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/charts/bar_series_chart.h"
#include "widgets/charts/donut_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/chip_calendario.h"
#include "widgets/error_state.h"
#include "widgets/folha.h"
#include "widgets/tema_aplicacao.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

using namespace portiva;

namespace {

// Qt keeps and owns the interface; callers must not delete it.
QAccessibleInterface* ia(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

}  // namespace

class TstAcessibilidade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { iniciarRecursos(); }

    // A read-only field is read-only, not editable, even made so after it
    // was first read; its text still reads by word and by character.
    void campoSoLeitura() {
        QLineEdit campo(QStringLiteral("America/Sao_Paulo agora"));
        campo.setAccessibleName(QStringLiteral("Fuso horário"));
        QVERIFY(ia(&campo)->state().editable);
        campo.setReadOnly(true);
        QTRY_VERIFY(ia(&campo)->state().readOnly);
        QAccessibleInterface* i = ia(&campo);
        QVERIFY(!i->state().editable);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Fuso horário"));
        QCOMPARE(i->text(QAccessible::Value), campo.text());
        QAccessibleTextInterface* t = i->textInterface();
        QVERIFY(t);
        int a = 0, b = 0;
        QCOMPARE(t->textAtOffset(2, QAccessible::CharBoundary, &a, &b), QStringLiteral("e"));
        QCOMPARE(t->textAtOffset(20, QAccessible::WordBoundary, &a, &b), QStringLiteral("agora"));
        QCOMPARE(t->textAtOffset(0, QAccessible::LineBoundary, &a, &b), campo.text());
        QCOMPARE(t->characterCount(), int(campo.text().size()));
    }

    // A painted tab, segment or chip: its role, its choice as "selected", and
    // one activation path: a reader's press or toggle, UI Automation's Toggle
    // or Select (a press), Enter and Space all run what a click runs.
    void botaoPintadoUmCaminho() {
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        auto* aba = new BotaoPintado(QStringLiteral("Sistema"), QString(), {});
        definirPapel(aba, QAccessible::PageTab);
        aba->setCheckable(true);
        l->addWidget(aba);
        int cliques = 0;
        connect(aba, &QAbstractButton::clicked, aba, [&cliques] { ++cliques; });
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QAccessibleInterface* i = ia(aba);
        QCOMPARE(i->role(), QAccessible::PageTab);
        QVERIFY(!i->state().selected);
        QAccessibleActionInterface* a = i->actionInterface();
        QVERIFY(a);
        a->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(cliques, 1);
        QVERIFY(i->state().selected);
        QVERIFY(!i->state().checked);  // a tab is chosen, not checked
        a->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(cliques, 2);
        aba->setFocus();
        QTest::keyClick(aba, Qt::Key_Return);
        QCOMPARE(cliques, 3);
        QTest::keyClick(aba, Qt::Key_Space);
        QCOMPARE(cliques, 4);

        // A checkable button without a role: a check box, toggled by a click.
        auto* caixa = new BotaoPintado(QStringLiteral("Avisos"), QString(), {});
        caixa->setCheckable(true);
        l->addWidget(caixa);
        int alternou = 0;
        connect(caixa, &QAbstractButton::clicked, caixa, [&alternou] { ++alternou; });
        QCOMPARE(ia(caixa)->role(), QAccessible::CheckBox);
        ia(caixa)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(alternou, 1);
        QVERIFY(ia(caixa)->state().checked);
    }

    // A reader counts a scroll area's children, then asks for them one by one;
    // by then a scroll bar may have gone (the page was hidden, the content
    // shrank). The index it still holds must give nothing, not a crash.
    void rolagemComIndiceVencido() {
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        auto* area = new QScrollArea;
        // The content follows the viewport's size, but not below its own minimum: 2000 pixels in a
        // window 300 high force the vertical scroll bar to show.
        area->setWidgetResizable(true);
        auto* conteudo = new QWidget;
        conteudo->setMinimumHeight(2000);
        area->setWidget(conteudo);
        l->addWidget(area);
        janela.resize(400, 300);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());

        QAccessibleInterface* i = ia(area);
        // Kept as the outdated count that a reader would still hold after the content shrinks.
        const int contados = i->childCount();
        QCOMPARE(contados, 2);  // the viewport and the scroll bar's container
        // Index and child must lead back to each other while both children exist.
        QCOMPARE(i->indexOfChild(i->child(1)), 1);

        // Ten pixels fit in the viewport, so the scroll bar goes and index 1, valid a moment ago,
        // is now past the end.
        conteudo->setMinimumHeight(10);
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        QCOMPARE(i->childCount(), 1);
        // Runs from -1 to 3: one below the range, the viewport at 0, the outdated 1, and two that
        // were never valid. Only 0 may give a child.
        for (int k = -1; k <= contados + 1; ++k) {
            QAccessibleInterface* filho = i->child(k);
            // The index is the failure message, since the loop would otherwise not tell which one
            // broke.
            QVERIFY2((filho != nullptr) == (k == 0), qPrintable(QString::number(k)));
        }
        janela.hide();  // every scroll bar goes with the page
        // The hidden viewport is still counted; only the bars' containers drop out.
        QCOMPARE(i->childCount(), 1);
        QVERIFY(!i->child(1));
    }

    // Painted elements that are not controls are not announced as buttons;
    // those that act are buttons reached with Tab.
    void elementosPintados_data() {
        // Rows hold factories rather than widgets, so each widget is created inside its own run
        // and deleted there.
        QTest::addColumn<std::function<QWidget*()>>("criar");
        QTest::addColumn<bool>("controle");
        QTest::addColumn<QString>("nome");
        // This row and the next show the same text and differ only in the flag, so the name must
        // stay equal while the role changes.
        QTest::newRow("mês do painel") << std::function<QWidget*()>([] {
            return new ChipCalendario(QStringLiteral("Março de 2025"), false);
        }) << false << "Março de 2025";
        QTest::newRow("mês escolhível") << std::function<QWidget*()>([] {
            return new ChipCalendario(QStringLiteral("Março de 2025"), true);
        }) << true << "Março de 2025";
        // Without a link and a callback the tile is plain text to a reader; the next row gives it
        // both and expects a button.
        QTest::newRow("alerta sem link") << std::function<QWidget*()>([] {
            return new AlertTile(Alerta{QStringLiteral("aviso"), QStringLiteral("Estoque baixo"), QStringLiteral("x"),
                                        std::nullopt, std::nullopt});
        }) << false << "Estoque baixo";
        QTest::newRow("alerta com link") << std::function<QWidget*()>([] {
            return new AlertTile(Alerta{QStringLiteral("aviso"), QStringLiteral("Estoque baixo"), QStringLiteral("x"),
                                        std::nullopt, QStringLiteral("/relatorios")},
                                 [] {});
        }) << true << "Estoque baixo";
    }

    void elementosPintados() {
        QFETCH(std::function<QWidget*()>, criar);
        QFETCH(bool, controle);
        QFETCH(QString, nome);
        std::unique_ptr<QWidget> w(criar());
        QAccessibleInterface* i = ia(w.get());
        QCOMPARE(i->text(QAccessible::Name), nome);
        // Role, Tab focus and press action are checked against the same flag: a control must have
        // all three and a painted element none. A button that Tab can't reach, or one that offers
        // no press, would fail here.
        const bool botao = i->role() == QAccessible::Button || i->role() == QAccessible::PushButton;
        QCOMPARE(botao, controle);
        QCOMPARE(bool(w->focusPolicy() & Qt::TabFocus), controle);
        // A widget may have no action interface at all; the empty list then counts as having no
        // press action.
        const QStringList acoes = i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
        QCOMPARE(acoes.contains(QAccessibleActionInterface::pressAction()), controle);
    }

    // Each chart says what it shows: its title and the values.
    void graficos_data() {
        // The expected text is the title, a colon, and then each label with its value, separated
        // by commas.
        QTest::addColumn<std::function<ChartBase*()>>("criar");
        QTest::addColumn<QString>("texto");
        QTest::newRow("linha") << std::function<ChartBase*()>([] {
            auto* g = new LineSeriesChart;
            g->setTitulo(QStringLiteral("Número de Pessoas por Dia"));
            // With a single series its name is left out. 1250 must read "1.250", with the dot
            // grouping thousands.
            g->setDados({QStringLiteral("01/12"), QStringLiteral("02/12"), QStringLiteral("03/12")}, {36, 39, 1250},
                        Qt::black);
            return g;
        }) << "Número de Pessoas por Dia: 01/12 36, 02/12 39, 03/12 1.250";
        QTest::newRow("barras com decimais e lacuna") << std::function<ChartBase*()>([] {
            auto* g = new BarSeriesChart;
            g->setTitulo(QStringLiteral("Produção Diária (kg)"));
            // NaN marks a day without a value, which is spoken as "sem dado" rather than skipped
            // or read as zero; 12.5 takes a decimal comma.
            g->setDados({QStringLiteral("01/12"), QStringLiteral("02/12")}, {12.5, std::nan("")}, Qt::black);
            return g;
        }) << "Produção Diária (kg): 01/12 12,5, 02/12 sem dado";
        QTest::newRow("duas séries") << std::function<ChartBase*()>([] {
            auto* g = new LineSeriesChart;
            g->setTitulo(QStringLiteral("Previsão de Demanda"));
            // With two series each value follows its series' name, and the pair under one label is
            // joined by "e": 11h takes the first value of each list, 12h the second.
            g->setDados({QStringLiteral("11h"), QStringLiteral("12h")},
                        {{QStringLiteral("previsto"), Qt::black, {120, 140}},
                         {QStringLiteral("realizado"), Qt::black, {95, 150}}});
            return g;
        }) << "Previsão de Demanda: 11h previsto 120 e realizado 95, 12h previsto 140 e realizado 150";
        QTest::newRow("anel") << std::function<ChartBase*()>([] {
            auto* g = new DonutChart;
            g->setTitulo(QStringLiteral("Distribuição de Refeições"));
            // A ring has no axis labels, so each slice's own name stands before its value.
            g->setDados({{QStringLiteral("Almoço"), 320, Qt::black}, {QStringLiteral("Jantar"), 140, Qt::black}});
            return g;
        }) << "Distribuição de Refeições: Almoço 320, Jantar 140";
        QTest::newRow("vazio") << std::function<ChartBase*()>([] {
            auto* g = new LineSeriesChart;
            g->setTitulo(QStringLiteral("Número de Pessoas por Dia"));
            // With no points at all, a fixed phrase takes the place of the values, so the name
            // never ends at the colon.
            g->setDados({}, std::vector<double>{}, Qt::black);
            return g;
        }) << "Número de Pessoas por Dia: Sem dados no período";
    }

    void graficos() {
        QFETCH(std::function<ChartBase*()>, criar);
        QFETCH(QString, texto);
        std::unique_ptr<ChartBase> g(criar());
        QAccessibleInterface* i = ia(g.get());
        QCOMPARE(i->role(), QAccessible::Chart);
        QCOMPARE(i->text(QAccessible::Name), texto);
    }

    // Notices are alerts named by their text, which readers speak as they
    // appear (the events themselves reach only a platform bridge, not an
    // offscreen test: the AT-SPI test reads the real thing).
    void avisosSaoAnunciados() {
        QWidget janela;
        janela.resize(800, 600);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        BarraMensagens& barra = BarraMensagens::de(&janela);
        barra.mostrar(Mensagem::simples(QStringLiteral("Pessoa salva.")));
        auto* texto = barra.findChild<QLabel*>(QStringLiteral("barra-mensagens-texto"));
        QCOMPARE(ia(texto)->role(), kPapelAviso);
        QCOMPARE(ia(texto)->text(QAccessible::Name), QStringLiteral("Pessoa salva."));
        barra.mostrar(Mensagem::simples(QStringLiteral("Cartão vinculado.")));
        QCOMPARE(ia(texto)->text(QAccessible::Name), QStringLiteral("Cartão vinculado."));

        auto* l = new QVBoxLayout(&janela);
        auto* aviso = new AvisoFormulario(QStringLiteral("Não foi possível salvar."), false);
        l->addWidget(aviso);
        QCOMPARE(ia(aviso)->role(), kPapelAviso);
        QCOMPARE(ia(aviso)->text(QAccessible::Name), QStringLiteral("Não foi possível salvar."));

        ErrorState erro(std::exception_ptr{}, {});
        QCOMPARE(ia(&erro)->role(), kPapelAviso);
        QCOMPARE(ia(&erro)->text(QAccessible::Name), ErrorState::kGenerica);
    }

    // A sheet puts the focus on its first control; one without controls keeps
    // it on the overlay, which then carries the sheet's name.
    void folhaFocaPrimeiroControle() {
        QWidget janela;
        janela.resize(800, 600);
        janela.show();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // checks below depend on this activation.
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));

        // The builder names the panel and returns the content. Its label stands before the field,
        // so the sheet must look for something that takes focus, not just the first child.
        auto* comCampo = new Folha(&janela, [](Folha& f) {
            f.painelFolha()->setAccessibleName(QStringLiteral("Nova pessoa"));
            auto* w = new QWidget;
            auto* l = new QVBoxLayout(w);
            l->addWidget(new QLabel(QStringLiteral("Nova pessoa")));
            auto* nome = new QLineEdit;
            nome->setObjectName(QStringLiteral("campo-nome"));
            l->addWidget(nome);
            return w;
        });
        // No wait comes before this check: the focus must have moved by the time the constructor
        // returns.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("campo-nome"));
        QCOMPARE(ia(comCampo->painelFolha())->role(), QAccessible::Dialog);
        QCOMPARE(ia(comCampo->painelFolha())->text(QAccessible::Name), QStringLiteral("Nova pessoa"));
        comCampo->fechar();

        auto* soTexto = new Folha(&janela, [](Folha& f) {
            f.painelFolha()->setAccessibleName(QStringLiteral("Notificações"));
            return new QLabel(QStringLiteral("Nada por aqui."));
        });
        // A label takes no keyboard focus, so the overlay itself must hold it. The name was set on
        // the panel, yet the reader has to hear it from the overlay, the widget in focus.
        QCOMPARE(QApplication::focusWidget(), soTexto);
        QCOMPARE(ia(soTexto)->text(QAccessible::Name), QStringLiteral("Notificações"));
        soTexto->fechar();
    }
};

// Creates the application object and runs the slots. The class is declared in a .cpp file, so its
// moc output is included below.
QTEST_MAIN(TstAcessibilidade)
#include "tst_acessibilidade.moc"
