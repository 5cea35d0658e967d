// The shell against the real simulated server with turnstile activity: the
// live poller's notices reach the message bar, and the reloads it brings move
// nobody.
#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "screens/abas.h"
#include "screens/pessoas/pessoas_screen.h"
#include "sessao_teste.h"
#include "shell/app_shell.h"
#include "shell/navegacao.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/async_body.h"
#include "widgets/barra_mensagens.h"
#include "widgets/tema_aplicacao.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

// Both tests lean on a simulator that produces passes by itself every 300 ms, so notices and
// reloads arrive without being triggered here. The first test waits for a live notice, checks its
// text, icon and action, follows the action and then changes tab. The second runs once per data
// row: it opens a page, sets focus, text and scroll position, records them, and compares them
// after each finished reload and once more at the end. Each run has its own controller and window,
// while the simulator process is shared.
class TstE2eShell : public QObject {
    Q_OBJECT

    SimuladorTeste simulador_;

private Q_SLOTS:
    void initTestCase() {
        prepararTelas();
        if (!SimuladorTeste::construido()) QSKIP("simulador not built");
        QVERIFY2(simulador_.iniciar(QStringList{QStringLiteral("--atividade"), QStringLiteral("--intervalo-atividade"),
                                                QStringLiteral("300")}),
                 simulador_.saida().constData());
    }

    void avisoDeAcessoAoVivo() {
        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
        const auto conectado = controladorNoSimulador(simulador_.endereco(), 400ms);
        AppController& app = *conectado;
        QVERIFY(app.isLoggedIn());

        QWidget janela;
        auto* shell = abrirShell(janela, app, {1280, 720});
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QVERIFY(app.aoVivo().rodando());

        // Any tab but the assistant shows notices.
        shell->select(Aba::relatorios);
        BarraMensagens* barra = nullptr;
        // The bar is looked up again on every try, because existente can give null before a notice
        // has been shown. The assignment inside the condition leaves barra set for the checks
        // below.
        QTRY_VERIFY_WITH_TIMEOUT((barra = BarraMensagens::existente(&janela)) && barra->mostrando(), 20000);
        // Three parts joined by " · ", for example "Entrada · Maria · 08:15". The end is not
        // anchored, so more text may follow the third part.
        static const QRegularExpression forma(QStringLiteral("^(Entrada|Saída|Acesso negado) · .+ · \\S+"));
        QVERIFY2(forma.match(barra->texto()).hasMatch(), qPrintable(barra->texto()));
        QCOMPARE(barra->acao(), QStringLiteral("Ver"));
        QCOMPARE(barra->duracaoMs(), 0);
        // Read before the action runs, as the text may be another one afterwards. A refusal leads
        // to the reports, which is the tab already open, and a pass leads to the people.
        const bool negado = barra->texto().startsWith(QStringLiteral("Acesso negado"));
        QCOMPARE(barra->icone(), negado ? QStringLiteral("block_rounded")
                                 : barra->texto().startsWith(QStringLiteral("Saída"))
                                     ? QStringLiteral("logout_rounded")
                                     : QStringLiteral("login_rounded"));
        barra->acionar();
        QCOMPARE(shell->aba(), negado ? Aba::relatorios : Aba::pessoas);
        // A notice belongs to its tab: it does not follow the user to another one.
        QTRY_VERIFY_WITH_TIMEOUT(barra->mostrandoAoVivo(), 20000);
        shell->select(Aba::analise);
        // Checked straight after select with no wait, so the tab change itself has to hide the
        // notice.
        QVERIFY(!barra->mostrando());
    }

    // A reload never moves the user: on every tab, while the site changes
    // every 300 ms, the focused control, the text typed into it and the item
    // in view (scrolled half-way down) stay where they were over ten reloads.
    void recargaNaoMoveOUsuario_data() {
        // Zero and above is a tab index for select. The negative values stand for pages that need
        // another step: -1 is the second tab of the people screen, and any other negative value
        // opens the integrations settings.
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("texto");
        QTest::newRow("painel") << indice(Aba::painel) << QString() << QString();
        QTest::newRow("analise") << indice(Aba::analise) << QStringLiteral("btn-mes") << QString();
        QTest::newRow("presentes") << indice(Aba::pessoas) << QStringLiteral("campo-busca-presentes") << QStringLiteral("a");
        QTest::newRow("cadastro") << -1 << QStringLiteral("campo-busca-cadastro") << QStringLiteral("a");
        QTest::newRow("relatorios") << indice(Aba::relatorios) << QStringLiteral("preset-1") << QString();
        QTest::newRow("integracoes") << -2 << QStringLiteral("simular-uid") << QStringLiteral("AB12");
    }
    void recargaNaoMoveOUsuario() {
        QFETCH(int, aba);
        QFETCH(QString, foco);
        QFETCH(QString, texto);
        const auto conectado = controladorNoSimulador(simulador_.endereco(), 300ms);
        AppController& app = *conectado;
        QWidget janela;
        auto* shell = abrirShell(janela, app, {1280, 720});
        janela.activateWindow();
        // Keyboard focus is only reported for an active window, so without this wait the
        // focusWidget comparisons below would see null.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        if (aba >= 0) {
            shell->select(static_cast<Aba>(aba));
        } else if (aba == -1) {
            shell->select(Aba::pessoas);
            qobject_cast<PessoasScreen*>(shell->pagina(Aba::pessoas))->selecionarAba(1);
        } else {
            shell->openConfig(AbaConfig::integracoes);
        }
        // The page loaded: its body shows data.
        AsyncBodyBase* corpo = nullptr;
        // The window may hold several bodies, hidden ones included. The one wanted is visible, has
        // data and is not in the middle of a load.
        const auto corpoVisivel = [&] {
            for (auto* c : janela.findChildren<AsyncBodyBase*>())
                if (c->isVisible() && c->estado() == AsyncBodyBase::Estado::Dados && !c->rodando()) return c;
            // The cast gives both return statements the same type, which the deduced return type
            // of a lambda requires.
            return static_cast<AsyncBodyBase*>(nullptr);
        };
        QTRY_VERIFY_WITH_TIMEOUT((corpo = corpoVisivel()), 15000);
        QWidget* alvo = nullptr;
        if (foco.isEmpty()) {
            alvo = corpo->conteudo();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT((alvo = corpo->findChild<QWidget*>(foco)) && alvo->isVisible(), 10000);
        }
        // The name may belong to a wrapper around the line edit, and then the inner field is what
        // takes the focus and the keys.
        if (auto* campo = alvo->findChild<QLineEdit*>(); campo && !qobject_cast<QLineEdit*>(alvo)) alvo = campo;
        alvo->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), alvo);
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        if (!texto.isEmpty()) {
            QVERIFY(campo);
            QTest::keyClicks(campo, texto);
            // Typing "AB12" leaves the cursor at 4. Moving it to 0 exposes a reload that sets the
            // same text again, since QLineEdit::setText puts the cursor at the end.
            campo->setCursorPosition(0);
        }
        const QString digitado = campo ? campo->text() : QString();
        // The list the page scrolls, half-way down, and what is then in its middle.
        QAbstractScrollArea* area = nullptr;
        // Picks the tallest visible area that can really scroll. When the whole page fits, area
        // stays null and the scroll checks are left out.
        for (auto* a : corpo->findChildren<QAbstractScrollArea*>())
            if (a->isVisible() && a->verticalScrollBar()->maximum() > 0 &&
                (!area || a->viewport()->height() > area->viewport()->height()))
                area = a;
        // Gives the name and the top edge of the item at the centre of the viewport. The climb
        // stops at a grandchild of the viewport: from a label inside a card of the page it goes up
        // to the card, whose parent is the page and whose grandparent is the viewport.
        const auto noMeio = [&area]() -> std::pair<QString, int> {
            if (!area) return {};
            const QPoint centro = area->viewport()->rect().center();
            QWidget* w = area->viewport()->childAt(centro);
            // Up to the item (a section of the page, a row of the list).
            while (w && w->parentWidget() && w->parentWidget() != area->viewport() &&
                   w->parentWidget()->parentWidget() != area->viewport())
                w = w->parentWidget();
            if (!w) return {};
            const QString nome = w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
            return {nome, w->mapTo(area->viewport(), QPoint(0, 0)).y()};
        };
        if (area) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2);
            QApplication::processEvents();
        }
        const auto antes = noMeio();

        int recargas = 0;
        connect(corpo, &AsyncBodyBase::estadoMudou, &janela, [&] {
            // The signal also comes when a load begins; only the end of one counts as a reload. A
            // comparison that fails below leaves just the lambda, but still marks the test as
            // failed.
            if (corpo->rodando()) return;
            ++recargas;
            QCOMPARE(QApplication::focusWidget(), alvo);
            if (campo) {
                QCOMPARE(campo->text(), digitado);
                QCOMPARE(campo->cursorPosition(), 0);
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(recargas >= 10, 40000);
        // Lets pending layout work from the last reload finish before positions are measured.
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), alvo);
        if (campo) QCOMPARE(campo->text(), digitado);
        if (area) {
            const auto depois = noMeio();
            QCOMPARE(depois.first, antes.first);
            // Two pixels of drift are tolerated: an item that went from 118 to 120 passes, one at
            // 121 does not.
            QVERIFY2(std::abs(depois.second - antes.second) <= 2,
                     qPrintable(QStringLiteral("%1 -> %2").arg(antes.second).arg(depois.second)));
        }
    }
};

QTEST_MAIN(TstE2eShell)
#include "tst_e2e_shell.moc"
