// The sheet that asks for a proxy's credentials: named fields, the user
// required, the password hidden; what was typed comes back, nothing when dismissed.
#include "entry/folha_senha_proxy.h"
#include "test_helpers.h"
#include "widgets/campo_decorado.h"
#include "widgets/folha.h"
#include "widgets/tema_aplicacao.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace portiva;
using namespace portiva::testes;

// Drives the credentials sheet through one window, in a single slot whose steps build on each
// other. A first submit with no user is refused, the same sheet is then filled in and accepted,
// and a second request is dismissed with Escape. Each request hands back a task, which is checked
// for readiness before its result is taken.
class TstSenhaProxy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { iniciarRecursos(); }

    void pedeEDevolve() {
        QWidget janela;
        janela.resize(800, 600);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto tarefa = pedirSenhaDoProxy(&janela, QStringLiteral("proxy.empresa"));
        auto* usuario = janela.findChild<QLineEdit*>("campo-usuario-proxy");
        auto* senha = janela.findChild<QLineEdit*>("campo-senha-proxy");
        // QVERIFY leaves the slot on failure, so a renamed field fails here instead of being
        // dereferenced as null below.
        QVERIFY(usuario && senha);
        QCOMPARE(usuario->accessibleName(), QStringLiteral("Usuário do proxy"));
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        QVERIFY(esperar([&] { return usuario->hasFocus(); }));

        // Without a user the sheet stays, saying why.
        janela.findChild<QAbstractButton*>("btn-usar-proxy")->click();
        QVERIFY(janela.findChild<Folha*>());
        QVERIFY(usuario->hasFocus());

        // The pointers found before the refused click are reused, so the refusal must keep the
        // same fields alive.
        QTest::keyClicks(usuario, QStringLiteral("ana"));
        QTest::keyClick(usuario, Qt::Key_Tab);
        QVERIFY(esperar([&] { return senha->hasFocus(); }));
        // The "<e>" must come back character for character, neither escaped nor stripped.
        QTest::keyClicks(senha, QStringLiteral("s3gr<e>do"));
        janela.findChild<QAbstractButton*>("btn-usar-proxy")->click();
        QVERIFY(esperar([&] { return tarefa.isReady(); }));
        const auto par = aguardar(std::move(tarefa));
        QVERIFY(par);
        QCOMPARE(par->first, QStringLiteral("ana"));
        QCOMPARE(par->second, QStringLiteral("s3gr<e>do"));

        auto outra = pedirSenhaDoProxy(&janela, QStringLiteral("proxy.empresa"));
        QVERIFY(esperar([&] { return janela.findChild<QLineEdit*>("campo-usuario-proxy"); }));
        QTest::keyClick(janela.findChild<QLineEdit*>("campo-usuario-proxy"), Qt::Key_Escape);
        QVERIFY(esperar([&] { return outra.isReady(); }));
        // Dismissal gives an empty result, distinct from a pair of blank strings, which would
        // count as an answer.
        QVERIFY(!aguardar(std::move(outra)));
    }
};

QTEST_MAIN(TstSenhaProxy)
#include "tst_senha_proxy.moc"
