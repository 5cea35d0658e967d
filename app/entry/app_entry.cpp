// The app library's one exported entry point. The host creates the
// application and the hidden main window, then hands the window over here.
#include "core/app_state.h"
#include "core/marcas.h"
#include "entry/portiva_app.h"
#include "widgets/async_body.h"
#include "widgets/estilo.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

namespace portiva {
namespace {

void prepararLocale() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// Qt's own texts (dialog buttons, calendar, text-field menus) in Portuguese.
// No first frame shows one, so it is loaded once that frame is painted. The
// translator lives as long as the application.
void traduzirTextosDoQt() {
    auto* tradutor = new QTranslator(qApp);
    if (tradutor->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(tradutor);
    else
        delete tradutor;
}

QCoro::Task<> iniciar(QPointer<AppController> app) {
    try {
        co_await app->init();
    } catch (const std::exception& e) {
        qWarning("PORTIVA: falha ao restaurar o estado: %s", e.what());
    } catch (...) {
        qWarning("PORTIVA: falha ao restaurar o estado");
    }
}

// Test and benchmark aid (PORTIVA_AUTOMACAO=<file>, see core/marcas.h): one
// line per root page ("splash", "login", "shell") at its first painted frame;
// "entrar" when a sign-in is asked for (Enter in the password field or a click
// on "Entrar") and "painel" at the dashboard's first frame with its data.
class MarcasDaSessao : public QObject {
public:
    explicit MarcasDaSessao(QObject* pai) : QObject(pai) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        const QString nome = o->objectName();
        if ((e->type() == QEvent::MouseButtonRelease && nome == QLatin1String("btn-entrar")) ||
            (e->type() == QEvent::KeyPress && nome == QLatin1String("campo-senha") &&
             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return))
            marcas::gravar("entrar");
        if (e->type() == QEvent::Paint && !painelMarcado_ && dadosDoPainel(static_cast<QWidget*>(o))) {
            painelMarcado_ = true;
            QTimer::singleShot(0, this, [] { marcas::gravar("painel"); });
        }
        return false;
    }

private:
    // Whether `w` is (inside) the dashboard's loaded content.
    static bool dadosDoPainel(QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget()) {
            auto* corpo = qobject_cast<AsyncBodyBase*>(p);
            if (!corpo) continue;
            return corpo->estado() == AsyncBodyBase::Estado::Dados && corpo->parentWidget() &&
                   corpo->parentWidget()->objectName() == QLatin1String("tela-painel") && corpo->conteudo() &&
                   (w == corpo->conteudo() || corpo->conteudo()->isAncestorOf(w));
        }
        return false;
    }
    bool painelMarcado_ = false;
};

void registrarAutomacao(PortivaApp* raiz) {
    if (!marcas::ativas()) return;
    QObject::connect(raiz, &PortivaApp::primeiroQuadro, raiz, [](PortivaApp::Pagina p) {
        marcas::gravar(p == PortivaApp::Pagina::Splash ? "splash" : p == PortivaApp::Pagina::Login ? "login" : "shell");
    });
    qApp->installEventFilter(new MarcasDaSessao(raiz));
}

}  // namespace
}  // namespace portiva

namespace portiva {
namespace {

bool entrar(QWidget* janela) {

    marcas::etapa("entrada");
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvo"));
    QCoreApplication::setApplicationName(QStringLiteral("PORTIVA"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("PORTIVA"));
    prepararLocale();
    janela->setLocale(QLocale());
    marcas::etapa("locale");

    QApplication::setStyle(QStringLiteral("Fusion"));
    marcas::etapa("estilo");
    iniciarRecursos();
    marcas::etapa("recursos-fontes");
    QApplication::setFont(AppText::fonte(14));
    // Before the event loop runs Qt tells no widget of the new font: the host's
    // window (made earlier) would pass the platform's default on to every page,
    // and a field would lay out its first text in a system font.
    QEvent mudouFonte(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(janela, &mudouFonte);
    marcas::etapa("fonte");

    auto* app = new AppController();
    marcas::etapa("controlador");
    iniciar(app);  // not awaited: the root shows the splash until `ready`
    marcas::etapa("preferencias-segredo");

    auto* raiz = new PortivaApp(*app, janela);
    marcas::etapa("raiz");
    auto* layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(raiz);
    registrarAutomacao(raiz);
    QObject::connect(raiz, &PortivaApp::primeiroQuadro, qApp, [] { traduzirTextosDoQt(); }, Qt::SingleShotConnection);

    // What the library created, the library frees, before the host's window goes.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [raiz, app] {
        delete raiz;
        delete app;
    });
    return true;
}

}  // namespace
}  // namespace portiva

// No exception crosses into the host, which is built apart and may not share
// this library's runtime: a failure here is a failed start, reported as false.
extern "C" Q_DECL_EXPORT bool portiva_app_entry(QWidget* janela, int argc, char** argv) {
    (void)argc;  // arguments are accepted and ignored
    (void)argv;
    if (!janela || !qApp) return false;
    try {
        return portiva::entrar(janela);
    } catch (const std::exception& e) {
        qCritical("PORTIVA: falha ao iniciar: %s", e.what());
    } catch (...) {
        qCritical("PORTIVA: falha ao iniciar");
    }
    return false;
}
