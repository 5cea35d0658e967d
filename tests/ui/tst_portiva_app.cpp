// The root: gate, theme changes, AppScope and mouse-drag scrolling.
#include "core/app_state.h"
#include "entry/portiva_app.h"
#include "screens/login/login_screen.h"
#include "shell/app_scope.h"
#include "test_helpers.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/portiva_logo.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace portiva;
using namespace portiva::testes;

// Covers the root widget together with the parts it relies on: theme, scope, drag scrolling, icons
// and fonts. Tests that need a root either call `criar` or, where the order of start-up matters,
// build controller and root themselves.
class TstPortivaApp : public QObject {
    Q_OBJECT

    std::unique_ptr<AppController> app_;
    // Built with a reference to `*app_`, so it is destroyed first in `cleanup`.
    std::unique_ptr<PortivaApp> raiz_;

    // Leaves the controller uninitialised on purpose of the callers: the root shows the splash
    // until the test awaits `app_->init()`. The token store lives in memory and starts empty, so
    // initialisation leads to the login page.
    void criar() {
        AppController::Opcoes op;
        op.tokens = std::make_unique<MemoryTokenStore>();
        app_ = std::make_unique<AppController>(std::move(op));
        raiz_ = std::make_unique<PortivaApp>(*app_);
        raiz_->resize(1000, 700);
        raiz_->show();
        QVERIFY(QTest::qWaitForWindowExposed(raiz_.get()));
    }

private Q_SLOTS:
    // QSettings persists between tests and runs, so a theme stored by one test would otherwise
    // decide the colours of the next.
    void init() { QSettings("Tarvo", "PORTIVA").clear(); }
    void cleanup() {
        raiz_.reset();
        app_.reset();
    }

    void splashAtePronto() {
        criar();
        QCOMPARE(raiz_->pagina(), PortivaApp::Pagina::Splash);
        // The spy is attached before initialisation, since a first-frame signal sent earlier would
        // be lost.
        QSignalSpy quadros(raiz_.get(), &PortivaApp::primeiroQuadro);
        aguardar(app_->init());
        QCOMPARE(raiz_->pagina(), PortivaApp::Pagina::Login);
        // Searches all recorded signals and not just the last, because the splash may report its
        // own first frame too.
        auto pintou = [&quadros](PortivaApp::Pagina p) {
            for (const auto& q : quadros)
                if (q.first().value<PortivaApp::Pagina>() == p) return true;
            return false;
        };
        QTRY_VERIFY(pintou(PortivaApp::Pagina::Login));
        // A notification that changes nothing keeps the same login screen.
        QWidget* antes = raiz_->paginaAtual();
        aguardar(app_->setAoVivoAtivo(false));
        QCOMPARE(raiz_->paginaAtual(), antes);
    }

    // Nothing stored: the controller is ready before the root exists, so the
    // login screen is the first page built (no splash made and thrown away),
    // with the theme's palette and without the application style sheet,
    // which waits for the shell.
    void prontoAntesDaRaizSoOLogin() {
        // The style sheet belongs to the whole application and may remain from an earlier test.
        // Clearing it makes the emptiness check below prove that this root did not set one.
        qApp->setStyleSheet(QString());
        AppController::Opcoes op;
        op.tokens = std::make_unique<MemoryTokenStore>();
        app_ = std::make_unique<AppController>(std::move(op));
        aguardar(app_->init());
        raiz_ = std::make_unique<PortivaApp>(*app_);
        QCOMPARE(raiz_->pagina(), PortivaApp::Pagina::Login);
        QVERIFY(qobject_cast<LoginScreen*>(raiz_->paginaAtual()));
        QVERIFY(!raiz_->findChild<QWidget*>("splash"));
        QVERIFY(qApp->styleSheet().isEmpty());
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppPalette::para(Tema::atual().brilho()).bg);
    }

    void temaGuardadoAplicadoSemEsmaecer() {
        // Stored before the controller exists, so the saved choice is there when start-up reads
        // it.
        QSettings("Tarvo", "PORTIVA").setValue("tema", "dark");
        criar();
        aguardar(app_->init());
        QCOMPARE(Tema::atual().brilho(), Brilho::Escuro);
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppPalette::dark().bg);
    }

    void trocaDeTemaEsmaeceSemPerderEstado() {
        // A fixed light start guarantees that the change to dark is a real one, whatever the
        // system prefers.
        QSettings("Tarvo", "PORTIVA").setValue("tema", "light");
        criar();
        aguardar(app_->init());
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppPalette::light().bg);
        auto* tela = qobject_cast<LoginScreen*>(raiz_->paginaAtual());
        QVERIFY(tela);
        auto* email = tela->findChild<QLineEdit*>("campo-email");
        // Typed text exists only in the widget, so it would vanish if the page were rebuilt.
        email->setText("ana@tarvo.com");

        QElapsedTimer relogio;
        // Started before the switch, so the measured time includes the whole fade and can only
        // come out longer. The 20 ms taken off below allow for timer inaccuracy.
        relogio.start();
        aguardar(app_->setThemeMode(ThemeMode::Dark));
        // New colours underneath at once, the old picture fading on top of them.
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppPalette::dark().bg);
        QCOMPARE(Tema::atual().pal(), AppPalette::dark());
        // Checked right after the switch: the palette is already dark while the transition is
        // still running, so the fade does not delay the new colours.
        QVERIFY(raiz_->temaEmTransicao());
        QTRY_VERIFY_WITH_TIMEOUT(!raiz_->temaEmTransicao(), 2000);
        QVERIFY(relogio.elapsed() >= Tema::kDuracaoFadeMs - 20);
        // Same page, same text: nothing was rebuilt.
        QCOMPARE(raiz_->paginaAtual(), tela);
        QCOMPARE(email->text(), QString("ana@tarvo.com"));

        aguardar(app_->setThemeMode(ThemeMode::Light));
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppPalette::light().bg);
    }

    void buildThemeSegueAPaleta_data() {
        QTest::addColumn<int>("brilho");
        QTest::newRow("claro") << int(Brilho::Claro);
        QTest::newRow("escuro") << int(Brilho::Escuro);
    }
    void buildThemeSegueAPaleta() {
        QFETCH(int, brilho);
        const auto b = static_cast<Brilho>(brilho);
        // The expected values come from the palette table for the same brightness, so changing a
        // colour there does not break this test; changing which role it feeds does.
        const AppPalette& p = AppPalette::para(b);
        const TemaQt t = buildTheme(b);
        QCOMPARE(t.paleta.color(QPalette::Window), p.bg);
        QCOMPARE(t.paleta.color(QPalette::Base), p.surface);
        QCOMPARE(t.paleta.color(QPalette::Text), p.text);
        QCOMPARE(t.paleta.color(QPalette::PlaceholderText), p.muted);
        QCOMPARE(t.paleta.color(QPalette::Mid), p.border);
        QCOMPARE(t.paleta.color(QPalette::Highlight), QColor::fromRgba(cores::amber));
        // Black in both themes, because the highlight behind it is the same amber in both.
        QCOMPARE(t.paleta.color(QPalette::HighlightedText), QColor(Qt::black));
        // Links: amber in dark, dark amber in light.
        const QColor acento = QColor::fromRgba(b == Brilho::Escuro ? cores::amber : cores::amberEscuro);
        QCOMPARE(t.paleta.color(QPalette::Link), acento);
        // The sheet is the same in both themes (a switch never replaces it);
        // the scroll-bar handle it paints comes from the palette.
        QCOMPARE(t.folha, buildTheme(b == Brilho::Escuro ? Brilho::Claro : Brilho::Escuro).folha);
        QVERIFY(t.folha.contains(QStringLiteral("palette(link-visited)")));
        // `rgb()` ignores opacity, so this role may carry the muted colour at a different alpha
        // and still match.
        QCOMPARE(t.paleta.color(QPalette::LinkVisited).rgb(), p.muted.rgb());
    }

    void appScopeAchaOControladorESubscreve() {
        criar();
        // The child has no scope of its own, so the controller must be found by climbing its
        // parents. It belongs to the splash page, which initialisation replaces, so it is not used
        // after that.
        auto* filho = new QWidget(raiz_->paginaAtual());
        QCOMPARE(&AppScope::read(filho), app_.get());
        int avisos = 0;
        AppScope::of(filho, [&avisos] { ++avisos; });
        aguardar(app_->init());
        // The number of notifications during initialisation is not fixed, so one is enough.
        QVERIFY(avisos >= 1);
        // A widget without a parent has no scope above it: `maybeOf` reports that with null,
        // `read` with an exception.
        QWidget solto;
        QVERIFY(AppScope::maybeOf(&solto) == nullptr);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, AppScope::read(&solto));
    }

    void arrastarComOMouseRola() {
        QScrollArea area;
        auto* conteudo = new QWidget;
        // Content 3000 high in an area of 300 leaves plenty of range, so the drag cannot be cut
        // short by the end of the content.
        conteudo->setMinimumSize(300, 3000);
        area.setWidget(conteudo);
        area.resize(300, 300);
        arrastarParaRolar(&area);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QWidget* vp = area.viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(150, 250));
        // Eleven moves, from y 240 down to 40, about one display frame apart. With the press at
        // 250 the pointer travels 210 pixels upwards, which scrolls the content down; the limit of
        // 100 below leaves room for a drag threshold.
        for (int y = 240; y >= 40; y -= 20) {
            QTest::mouseMove(vp, QPoint(150, y));
            QTest::qWait(16);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(150, 40));
        QTRY_VERIFY(area.verticalScrollBar()->value() > 100);
    }

    void logoEIcones() {
        PortivaLogo logo(300);
        QCOMPARE(logo.accessibleName(), QString("PORTIVA by Tarvo"));
        QCOMPARE(logo.sizeHint().width(), 300);
        QVERIFY(logo.sizeHint().height() > 40 && logo.sizeHint().height() < 150);
        const QImage img = logo.grab().toImage();
        int opacos = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) opacos += qAlpha(img.pixel(x, y)) > 0;
        QVERIFY(opacos > 1000);  // the artwork was found and drawn

        const QPixmap a = icone("mail", "rounded", QColor(255, 0, 0), 20, 1.0);
        QCOMPARE(a.size(), QSize(20, 20));
        const QImage ia = a.toImage();
        bool vermelho = false;
        // Smoothed edges are only partly opaque, so a single fully opaque red pixel is enough, and
        // both loops stop there.
        for (int y = 0; y < 20 && !vermelho; ++y)
            for (int x = 0; x < 20 && !vermelho; ++x) {
                const QColor c = ia.pixelColor(x, y);
                vermelho = c.alpha() == 255 && c.red() == 255 && c.green() == 0;
            }
        QVERIFY(vermelho);  // tinted at paint time
        // The size is in logical pixels and the last argument is the scale: 20 at 2.0 gives a
        // pixmap of 40 device pixels.
        QCOMPARE(icone("mail", "rounded", QColor(255, 0, 0), 20, 2.0).size(), QSize(40, 40));
    }

    // A button icon renders each mode when asked for it: the normal (and
    // hovered) look in the colour, the disabled one at 38 % of its opacity.
    void iconeDeBotaoPorModo_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("alfaMaximo");
        QTest::newRow("normal") << int(QIcon::Normal) << 255;
        QTest::newRow("sob o ponteiro") << int(QIcon::Active) << 255;
        // 255 × 0.38 = 96.9, rounded to 97.
        QTest::newRow("desativado") << int(QIcon::Disabled) << qRound(255 * 0.38);
    }
    void iconeDeBotaoPorModo() {
        QFETCH(int, modo);
        const auto m = static_cast<QIcon::Mode>(modo);
        QFETCH(int, alfaMaximo);
        const QIcon ic = iconeQIcon("mail", "rounded", QColor(255, 0, 0), 20);
        QVERIFY(!ic.isNull());
        QCOMPARE(ic.actualSize(QSize(20, 20), m), QSize(20, 20));
        const QImage img = ic.pixmap(QSize(20, 20), 1.0, m).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(20, 20));
        int alfa = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Fully transparent pixels carry no useful colour and are skipped. The small
                // tolerance covers rounding in half-transparent pixels.
                if (c.alpha() > 0) QVERIFY(c.red() >= 250 && c.green() <= 5);
                // The highest alpha stands for the solid part of the icon, since edge pixels are
                // lower in every mode.
                alfa = qMax(alfa, c.alpha());
            }
        QVERIFY2(qAbs(alfa - alfaMaximo) <= 1, qPrintable(QString::number(alfa)));
        // The normal mode must equal the directly drawn pixmap pixel by pixel. Both go through the
        // same image format first, because images in different formats do not compare as equal.
        if (m == QIcon::Normal)
            QCOMPARE(
                img,
                icone("mail", "rounded", QColor(255, 0, 0), 20, 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
    }

    // Only the login's faces are registered at start; another family or
    // weight is registered when a font first asks for it, so text in it is
    // drawn with its own face, not a fallback or a synthesised weight.
    void faceRegistradaQuandoPedida_data() {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<int>("peso");
        QTest::addColumn<QString>("estilo");
        QTest::newRow("Sora bold") << "Sora" << int(QFont::Bold) << "Bold";
        QTest::newRow("Sora extra-bold") << "Sora" << int(QFont::ExtraBold) << "ExtraBold";
        QTest::newRow("Inter extra-bold") << "Inter" << int(QFont::ExtraBold) << "ExtraBold";
        QTest::newRow("Inter black: the nearest, extra-bold") << "Inter" << int(QFont::Black) << "ExtraBold";
    }
    void faceRegistradaQuandoPedida() {
        QFETCH(QString, familia);
        QFETCH(int, peso);
        QFETCH(QString, estilo);
        // This must come before the style query below: asking for the font is what registers the
        // face. A family that differs from the request would mean that Qt fell back to another
        // font.
        const QFontInfo info(AppText::fonte(20, peso, familia));
        QCOMPARE(info.family(), familia);
        QVERIFY2(QFontDatabase::styles(familia).contains(estilo), qPrintable(QFontDatabase::styles(familia).join(',')));
    }
};

QTEST_MAIN(TstPortivaApp)
#include "tst_portiva_app.moc"
