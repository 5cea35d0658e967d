// The app library's one exported entry point. The host creates the
// application and the hidden main window, then hands the window over here.
#include "core/app_state.h"
#include "entry/portiva_app.h"
#include "widgets/estilo.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QTranslator>
#include <QVBoxLayout>

namespace portiva {
namespace {

void prepararLocale() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Qt's own texts (dialog buttons, calendar, text-field menus) in Portuguese;
    // the translator must live as long as the application.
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

// Test and benchmark aid: with PORTIVA_AUTOMACAO=<file>, one line per root
// page ("splash", "login", "shell") and the wall-clock microseconds of its
// first painted frame.
void registrarAutomacao(PortivaApp* raiz) {
    const QString caminho = qEnvironmentVariable("PORTIVA_AUTOMACAO");
    if (caminho.isEmpty()) return;
    QObject::connect(raiz, &PortivaApp::primeiroQuadro, raiz, [caminho](PortivaApp::Pagina p) {
        const char* nome = p == PortivaApp::Pagina::Splash  ? "splash"
                           : p == PortivaApp::Pagina::Login ? "login"
                                                            : "shell";
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
        f.write(QByteArray(nome) + ' ' + QByteArray::number(QDateTime::currentMSecsSinceEpoch() * 1000) + '\n');
    });
}

}  // namespace
}  // namespace portiva

extern "C" Q_DECL_EXPORT bool portiva_app_entry(QWidget* janela, int argc, char** argv) {
    using namespace portiva;
    (void)argc;  // arguments are accepted and ignored
    (void)argv;
    if (!janela || !qApp) return false;

    QCoreApplication::setOrganizationName(QStringLiteral("Tarvo"));
    QCoreApplication::setApplicationName(QStringLiteral("PORTIVA"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("PORTIVA"));
    prepararLocale();
    janela->setLocale(QLocale());
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    QApplication::setStyle(QStringLiteral("Fusion"));
    iniciarRecursos();
    QApplication::setFont(AppText::fonte(14));

    auto* app = new AppController();
    iniciar(app);  // not awaited: the root shows the splash until `ready`

    auto* raiz = new PortivaApp(*app, janela);
    auto* layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(raiz);
    registrarAutomacao(raiz);

    // What the library created, the library frees, before the host's window goes.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [raiz, app] {
        delete raiz;
        delete app;
    });
    return true;
}
