/*
 * Checks the building blocks shared by forms: the submit button, the confirmation dialog and the
 * decorated field, plus a sample page in both themes. Behaviour is tested with simulated clicks
 * and keys, while appearance is tested by painting a widget into an image and comparing single
 * pixels with a colour computed by the helpers. Dialog tests keep the pending task, act on the
 * dialog and only then wait for the task's answer. The theme is process-wide state, so it is set
 * back to light before each test.
 */
#include "amostras.h"
#include "test_helpers.h"
#include "widgets/aviso_formulario.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/tema.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace portiva;
using namespace portiva::testes;

namespace {

// The colour of `b`'s pixel at `p` when painted over a white page.
QColor pixelSobreBranco(QWidget* b, QPoint p) {
    // The image has one pixel per widget unit, so `p` can be given in widget coordinates.
    // DrawChildren alone leaves out the window background: what the widget paints translucently
    // mixes with the white fill, and what it does not paint stays white.
    QImage img(b->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    b->render(&img, {}, {}, QWidget::DrawChildren);
    return img.pixelColor(p);
}

// The colour expected when `cor` is laid over `fundo` with opacity `alfa`, channel by channel and
// rounded. For example, a channel of 0 at 0.6 over 255 gives 0 × 0.6 + 255 × 0.4 = 102.
QColor mistura(QColor cor, double alfa, QColor fundo) {
    auto c = [&](double a, double f) { return qRound(a * alfa + f * (1 - alfa)); };
    return QColor(c(cor.red(), fundo.red()), c(cor.green(), fundo.green()), c(cor.blue(), fundo.blue()));
}

// Each channel may differ by `tol`, which absorbs the rounding of premultiplied painting. Alpha is
// not compared.
bool perto(QColor a, QColor b, int tol = 3) {
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol && qAbs(a.blue() - b.blue()) <= tol;
}

}  // namespace

class TstFormularios : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Some tests leave the dark theme on; without this reset the result of the next one would
    // depend on the order they run in.
    void init() { Tema::atual().aplicar(Brilho::Claro); }

    void botaoHabilitado_data();
    void botaoHabilitado();
    void ocupadoBloqueiaSegundoEnvio();
    void opacidadeDesativado();
    void neutroDesativadoMantemContorno();
    void confirmar_data();
    void confirmar();
    void confirmarDestrutivo_data();
    void confirmarDestrutivo();
    void confirmarTabFicaNoDialogo();
    void decoracaoSemDica();
    void decoracaoComDicaEErro();
    void decoracaoDeLista();
    void amostraClaraEEscura();
};

// All four combinations of having an action and being busy; only an action with no submission
// running enables the button.
void TstFormularios::botaoHabilitado_data() {
    QTest::addColumn<bool>("comAcao");
    QTest::addColumn<bool>("enviando");
    QTest::addColumn<bool>("habilitado");
    QTest::newRow("com ação, livre") << true << false << true;
    QTest::newRow("com ação, ocupado") << true << true << false;
    QTest::newRow("sem ação, livre") << false << false << false;
    QTest::newRow("sem ação, ocupado") << false << true << false;
}

void TstFormularios::botaoHabilitado() {
    QFETCH(bool, comAcao);
    QFETCH(bool, enviando);
    QFETCH(bool, habilitado);
    int cliques = 0;
    BotaoEnviar b(QStringLiteral("Salvar alterações"), QStringLiteral("save_outlined"));
    // Without this call the button has no action at all, which by itself must keep it disabled.
    if (comAcao) b.setAoPressionar([&] { ++cliques; });
    b.setEnviando(enviando);
    b.show();
    QCOMPARE(b.isEnabled(), habilitado);
    // The busy state follows setEnviando() even with no action set, apart from whether the button
    // is enabled.
    QCOMPARE(b.ocupado(), enviando);  // the spinner replaces the icon
    QCOMPARE(b.accessibleName(), QStringLiteral("Salvar alterações"));
    // The click is sent in every row; on a disabled button the counter has to stay at 0.
    QTest::mouseClick(&b, Qt::LeftButton);
    QCOMPARE(cliques, habilitado ? 1 : 0);
}

void TstFormularios::ocupadoBloqueiaSegundoEnvio() {
    // A form sets its busy flag in the action; further taps and key presses do nothing.
    int envios = 0;
    BotaoEnviar b(QStringLiteral("Criar"), QStringLiteral("add_rounded"));
    // The action turns the busy state on from inside its own call. The first click therefore
    // counts 1 and the second click and the Space key find the button blocked; after
    // setEnviando(false), Space counts 2.
    b.setAoPressionar([&] {
        ++envios;
        b.setEnviando(true);
    });
    b.show();
    QVERIFY(b.focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::LeftButton);
    // Focus is requested while the button is busy, so the Space key reaches it the way it would
    // for a keyboard user.
    b.setFocus();
    QTest::keyClick(&b, Qt::Key_Space);
    QCOMPARE(envios, 1);
    // Leaving the busy state must bring the same action back without setting it again.
    b.setEnviando(false);
    QTest::keyClick(&b, Qt::Key_Space);
    QCOMPARE(envios, 2);
}

void TstFormularios::opacidadeDesativado() {
    BotaoEnviar b(QStringLiteral("Importar"), QStringLiteral("cloud_upload_rounded"));
    // Never shown, so no layout gives it a size; it needs its own before it can be painted and
    // measured.
    b.resize(b.sizeHint());
    const QPoint canto(6, b.height() / 2);  // background only, clear of the rounded corner
    const QColor ambar = QColor::fromRgba(cores::amber);

    b.setAoPressionar([] {});
    QVERIFY(perto(pixelSobreBranco(&b, canto), ambar));
    // An empty function removes the action, and that alone disables the button.
    b.setAoPressionar({});
    QVERIFY(!b.isEnabled());
    QVERIFY2(perto(pixelSobreBranco(&b, canto), mistura(ambar, 0.6, Qt::white)), "background at 60 %");

    // The text keeps 70 % of its ink: its darkest pixel lies between black and
    // the background behind it.
    auto maisEscuro = [&] {
        // Returns the lowest grey value in the right half of the button, short of its last 20 px,
        // where the label's ink lies.
        QImage img(b.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        b.render(&img);
        int menor = 255;
        for (int y = 0; y < img.height(); ++y)
            for (int x = b.width() / 2; x < b.width() - 20; ++x) menor = qMin(menor, qGray(img.pixel(x, y)));
        return menor;
    };
    const int desativado = maisEscuro();
    b.setAoPressionar([] {});
    const int ativo = maisEscuro();
    QVERIFY(ativo < 40);
    // Black ink at 70 % lets 30 % of the background through: over a grey of 200 that is about 60.
    // A result under 40 would mean undimmed text, one above 120 text that is too faint.
    QVERIFY2(desativado > 40 && desativado < 120, qPrintable(QString::number(desativado)));
}

// The third constructor argument selects the neutral look. No action is set, so the button is
// disabled from the start.
void TstFormularios::neutroDesativadoMantemContorno() {
    Tema::atual().aplicar(Brilho::Escuro);
    const AppPalette& pal = Tema::atual().pal();
    BotaoEnviar b(QStringLiteral("Simular passagem"), QStringLiteral("credit_card_rounded"), true);
    b.resize(b.sizeHint());
    QVERIFY(!b.isEnabled());
    // Row 0 at the middle of the width lies on the outline, away from the rounded corners. It is
    // compared with the plain border colour: the outline is not dimmed as the fill is.
    const QColor topo = pixelSobreBranco(&b, QPoint(b.width() / 2, 0));
    QVERIFY2(perto(topo, pal.border, 4), qPrintable(topo.name()));
    const QColor dentro = pixelSobreBranco(&b, QPoint(6, b.height() / 2));
    // The fill is dimmed to 60 %. The mix is with white, although the theme is dark, because the
    // helper paints over a white page.
    QVERIFY(perto(dentro, mistura(pal.surfaceAlt, 0.6, Qt::white)));
}

// The first column names the gesture that confirmar() turns into a click or key; the second is the
// answer the task must give.
void TstFormularios::confirmar_data() {
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("confirma") << "confirmar" << true;
    QTest::newRow("cancela") << "cancelar" << false;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Enter do teclado numérico") << "enter-numerico" << true;
    QTest::newRow("Enter em Cancelar") << "tab-enter" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("clique fora") << "fora" << false;
}

void TstFormularios::confirmar() {
    QFETCH(QString, como);
    QFETCH(bool, esperado);
    QWidget janela;
    janela.resize(1000, 700);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    // The namespace is needed because this test method has the same name and would hide the
    // function. The dialog is looked up on the next line with no wait, so the call must have
    // opened it before returning the pending task.
    auto tarefa = portiva::confirmar(&janela, QStringLiteral("Desativar"), QStringLiteral("A pessoa deixa de passar."),
                                     QStringLiteral("Desativar pessoa?"));
    auto* dialogo = janela.findChild<DialogoConfirmacao*>();
    QVERIFY(dialogo && dialogo->isVisible());
    QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("titulo-dialogo"))->text(),
             QStringLiteral("Desativar pessoa?"));
    QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("mensagem-dialogo"))->text(),
             QStringLiteral("A pessoa deixa de passar."));
    auto* cancelar = dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-cancelar-dialogo"));
    auto* ok = dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-confirmar-dialogo"));
    QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
    QCOMPARE(ok->text(), QStringLiteral("Desativar"));
    // Both rectangles are relative to the parent the buttons share, so the edges can be compared
    // directly.
    QVERIFY(cancelar->geometry().right() < ok->geometry().left());  // "Cancelar" first
    // The confirm button is the default: it has the focus from the start.
    QCOMPARE(QApplication::focusWidget(), ok);
    // A screen reader meets a dialog named by its title.
    QAccessibleInterface* painel = QAccessible::queryAccessibleInterface(dialogo->painel());
    QVERIFY(painel);
    // Role, name and description are asked of the inner panel, not of the widget that covers the
    // window.
    QCOMPARE(painel->role(), QAccessible::Dialog);
    QCOMPARE(painel->text(QAccessible::Name), QStringLiteral("Desativar pessoa?"));
    QCOMPARE(painel->text(QAccessible::Description), QStringLiteral("A pessoa deixa de passar."));

    if (como == QStringLiteral("confirmar")) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else if (como == QStringLiteral("cancelar")) {
        QTest::mouseClick(cancelar, Qt::LeftButton);
    } else if (como == QStringLiteral("enter")) {
        // Keys go to whichever widget has the focus, as real ones would, so this branch also
        // depends on the initial focus being right.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (como == QStringLiteral("enter-numerico")) {
        // The keypad sends Key_Enter with its own modifier, a different key from Key_Return, so it
        // needs its own case.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    } else if (como == QStringLiteral("tab-enter")) {
        // Enter presses the focused button, not the default one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // From the confirm button, Tab wraps round to "Cancelar", so the Enter that follows must
        // answer false.
        QCOMPARE(QApplication::focusWidget(), cancelar);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (como == QStringLiteral("escape")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        // The dialog widget covers more than its panel; a point 10 px from its corner falls
        // outside the panel and counts as a cancel.
        QTest::mouseClick(dialogo, Qt::LeftButton, {}, QPoint(10, 10));
    }

    // Runs the event loop until the task ends; the task is moved in, so it cannot be used
    // afterwards.
    QCOMPARE(aguardar(std::move(tarefa)), esperado);
    // The dialog may go a little after the answer is delivered, so its absence is retried rather
    // than checked once.
    QTRY_VERIFY(!janela.findChild<DialogoConfirmacao*>());
}

// A destructive action opens on "Cancelar": Enter at once confirms nothing;
// Tab then Enter on the confirm button does confirm.
void TstFormularios::confirmarDestrutivo_data() {
    QTest::addColumn<bool>("tab");
    QTest::newRow("enter de imediato") << false;
    QTest::newRow("tab e enter") << true;
}

// Same dialog, but the destructive risk moves the initial focus to "Cancelar", so that an Enter
// pressed out of habit is harmless.
void TstFormularios::confirmarDestrutivo() {
    QFETCH(bool, tab);
    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    auto tarefa = portiva::confirmar(&janela, QStringLiteral("Encerrar"), QStringLiteral("Precisará entrar de novo."),
                                     QStringLiteral("Encerrar todas as sessões?"), Risco::Destrutivo);
    auto* dialogo = janela.findChild<DialogoConfirmacao*>();
    auto* cancelar = dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-cancelar-dialogo"));
    auto* ok = dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-confirmar-dialogo"));
    QCOMPARE(QApplication::focusWidget(), cancelar);
    if (tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The expected answer equals the column itself: false when Enter is pressed at once, true
    // after the Tab.
    QCOMPARE(aguardar(std::move(tarefa)), tab);
}

void TstFormularios::confirmarTabFicaNoDialogo() {
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    // Stands for the page under the dialog: it has the focus before and must get it back
    // afterwards, but must not receive it in between.
    auto* fora = new QLineEdit;
    l->addWidget(fora);
    janela.resize(800, 600);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    fora->setFocus();

    auto tarefa = portiva::confirmar(&janela, QStringLiteral("Sair"), QStringLiteral("Deseja sair?"),
                                     QStringLiteral("Sair da conta"));
    auto* dialogo = janela.findChild<DialogoConfirmacao*>();
    auto* cancelar = dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-cancelar-dialogo"));
    auto* ok = dialogo->findChild<QAbstractButton*>(QStringLiteral("btn-confirmar-dialogo"));
    QCOMPARE(QApplication::focusWidget(), ok);
    // Two Tabs go through both buttons and return to the first, which shows that the focus chain
    // is closed within the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cancelar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);  // never the page below
    // Space presses the focused button just as Enter does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(aguardar(std::move(tarefa)), true);
    QCOMPARE(QApplication::focusWidget(), fora);  // focus goes back where it was
}

void TstFormularios::decoracaoSemDica() {
    auto* campo = new QLineEdit;
    // Starts empty and unfocused, so the label rests inside the field. The field becomes part of
    // the decoration, which the unique_ptr owns, so `campo` must not be used after `d` is gone.
    std::unique_ptr<CampoDecorado> d(decoracaoCampo(campo, QStringLiteral("Nome"), QStringLiteral("person_rounded")));
    QVERIFY(!d->rotuloFlutuando());
    d->show();
    // A widget only gets real keyboard focus in an active window, so hasFocus() below depends on
    // this.
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    QCOMPARE(campo->accessibleName(), QStringLiteral("Nome"));
    campo->setFocus();
    QVERIFY(campo->hasFocus());
    QVERIFY(d->rotuloFlutuando());
    // With no hint given, the placeholder stays empty even when the label has moved up.
    QCOMPARE(campo->placeholderText(), QString());
}

void TstFormularios::decoracaoComDicaEErro() {
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    // A second field to hold the focus, so that `campo` can be observed both with and without it.
    auto* outro = new QLineEdit;
    auto* campo = new QLineEdit;
    auto* d = decoracaoCampo(campo, QStringLiteral("Nome"), QStringLiteral("label_outline_rounded"),
                             QStringLiteral("Ex.: Catraca · Entrada Principal"));
    l->addWidget(outro);
    l->addWidget(d);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    outro->setFocus();
    // The hint appears only once the label has floated away.
    QCOMPARE(campo->placeholderText(), QString());
    campo->setFocus();
    // While the label rests inside the field, a hint would overlap it; on focus the label rises
    // and leaves the room free.
    QCOMPARE(campo->placeholderText(), QStringLiteral("Ex.: Catraca · Entrada Principal"));
    QTest::keyClicks(campo, QStringLiteral("Catraca 1"));
    outro->setFocus();
    QVERIFY(d->rotuloFlutuando());  // text keeps the label up

    auto* erro = d->findChild<QLabel*>(QStringLiteral("erro-campo"));
    // The error label exists from the start and is merely hidden, so the same pointer stays valid
    // through every setErro().
    QVERIFY(!erro->isVisible());
    d->setErro(QStringLiteral("Informe o nome."));
    QVERIFY(erro->isVisible());
    QCOMPARE(erro->text(), QStringLiteral("Informe o nome."));
    // An empty text clears the error and hides its label again.
    d->setErro({});
    QVERIFY(!erro->isVisible());
}

void TstFormularios::decoracaoDeLista() {
    auto* lista = new QComboBox;
    lista->addItems({QStringLiteral("Catraca"), QStringLiteral("Balança")});
    std::unique_ptr<CampoDecorado> d(
        decoracaoCampo(lista, QStringLiteral("Tipo"), QStringLiteral("category_outlined")));
    QVERIFY(d->rotuloFlutuando());  // a chosen item holds the label up
    // Index -1 means no item is chosen, which for a list is the same as an empty field: the label
    // comes down.
    lista->setCurrentIndex(-1);
    QVERIFY(!d->rotuloFlutuando());
}

void TstFormularios::amostraClaraEEscura() {
    // A form of these elements in both themes (bench/capturas writes it out,
    // with a sheet and a dialog open).
    for (Brilho b : {Brilho::Claro, Brilho::Escuro}) {
        Tema::atual().aplicar(b);
        const AppPalette& pal = Tema::atual().pal();
        QWidget pagina;
        // Fills the page and returns the positive and negative notices, whose fill is checked
        // below.
        const auto [positivo, negativo] = amostraFormulario(pagina);
        pagina.resize(900, 760);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));

        QImage img = pagina.grab().toImage();
        // 40 px in and 3 px down is inside the box but above its content, so only the fill is
        // read.
        const QPoint dentroPositivo = positivo->geometry().topLeft() + QPoint(40, 3);
        const QPoint dentroNegativo = negativo->geometry().topLeft() + QPoint(40, 3);
        // The soft green carries its own alpha, so the pixel on screen is that colour mixed with
        // the page background.
        QVERIFY(perto(img.pixelColor(dentroPositivo), mistura(pal.greenSoft, pal.greenSoft.alphaF(), pal.bg)));
        // The red fill has 9 % opacity: over pure white, its red channel would be 239 × 0.09 + 255
        // × 0.91, about 254, and the other two about 238. The theme's own background takes the
        // place of white here.
        QVERIFY(perto(img.pixelColor(dentroNegativo), mistura(QColor::fromRgba(0xFFEF4444), 0.09, pal.bg)));
    }
}

QTEST_MAIN(TstFormularios)
#include "tst_formularios.moc"
