// The app library's one exported entry point. The host creates the
// application and the hidden main window, then hands the window over here.
#include "core/app_state.h"
#include "core/marcas.h"
#include "core/rede.h"
#include "core/tarefa.h"
#include "core/trava_do_perfil.h"
#include "entry/folha_senha_proxy.h"
#include "entry/portiva_app.h"
#include "widgets/async_body.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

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

// A proxy asked for credentials: one sheet at a time asks for them, and the
// user tries again (nothing is re-sent on its own).
QCoro::Task<> perguntarSenhaDoProxy(QPointer<QWidget> janela, QString proxy) {
    static bool aberta = false;
    if (aberta || !janela) co_return;
    aberta = true;
    try {
        const auto par = co_await pedirSenhaDoProxy(janela, proxy);
        if (par) {
            if (rede::Modulo* m = rede::modulo()) m->definirSenhaDoProxy(par->first, par->second);
        }
    } catch (...) {
    }
    aberta = false;
}

// One window per profile (its settings folder): a second start on the same
// profile brings the first window to the front and ends. Two windows would
// share the session in the keyring, and signing out in one would leave the
// other signed in on a deleted token. The lock is QtCore's; the channel that
// carries "come to the front" is the network module's, served once the
// module is loaded after the first frame (by init's keyring access, or a
// moment later).
class InstanciaUnica {
public:
    InstanciaUnica()
        : pasta_(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
          nome_(QStringLiteral("portiva-") +
                QString::fromLatin1(
                    QCryptographicHash::hash(QDir::cleanPath(pasta_).toUtf8(), QCryptographicHash::Sha256)
                        .toHex()
                        .left(24))) {
        QDir().mkpath(pasta_);
        trava_ = std::make_unique<TravaDoPerfil>(pasta_ + QStringLiteral("/instancia.lock"));
        primeira_ = trava_->tentar();
    }
    bool primeira() const { return primeira_; }

    // From a second instance: true once the first one was told to come to the front.
    bool chamarAPrimeira() {
#ifdef Q_OS_WIN
        // Windows lets only the foreground process hand the foreground on.
        if (const qint64 pid = trava_->pidDoDono(); pid > 0) AllowSetForegroundWindow(DWORD(pid));
#endif
        QString erro;
        rede::Modulo* m = rede::modulo(&erro);
        if (!m) {
            qWarning("PORTIVA: %s", qPrintable(erro));
            return false;
        }
        return m->chamarInstancia(nome_, std::chrono::seconds(5));
    }

    void servir(rede::Modulo* m, QWidget* janela) {
        QPointer<QWidget> alvo(janela);
        if (!m->servirInstancia(nome_, [alvo] {
                if (!alvo) return;
                alvo->setWindowState((alvo->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
                alvo->show();
                alvo->raise();
                alvo->activateWindow();
                marcas::gravar("ativada");
            }))
            qWarning("PORTIVA: o canal de instância única não abriu");
    }

private:
    QString pasta_, nome_;
    std::unique_ptr<TravaDoPerfil> trava_;  // held until the process ends
    bool primeira_ = false;
};

}  // namespace
}  // namespace portiva

namespace portiva {
namespace {

// 0: the window is ready; 1: the library could not start; 2: another
// instance on this profile was brought to the front instead (exit quietly).
int entrar(QWidget* janela) {

    marcas::etapa("entrada");
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvo"));
    QCoreApplication::setApplicationName(QStringLiteral("PORTIVA"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("PORTIVA"));
    prepararLocale();
    janela->setLocale(QLocale());
    marcas::etapa("locale");

    auto* instancia = new InstanciaUnica();
    if (!instancia->primeira()) {
        const bool chamada = instancia->chamarAPrimeira();
        if (chamada) {
            delete instancia;
            return 2;
        }
        // The first one does not answer (hung): this one starts after all.
        qWarning("PORTIVA: outra janela usa este perfil e não respondeu");
    }
    marcas::etapa("instancia");

    QApplication::setStyle(QStringLiteral("Fusion"));
    marcas::etapa("estilo");
    iniciarRecursos();
    marcas::etapa("recursos-fontes");
    QApplication::setFont(AppText::fonte(tipo::corpo));
    // Before the event loop runs Qt tells no widget of the new font: the host's
    // window (made earlier) would pass the platform's default on to every page,
    // and a field would lay out its first text in a system font.
    QEvent mudouFonte(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(janela, &mudouFonte);
    marcas::etapa("fonte");

    auto* app = new AppController();
    marcas::etapa("controlador");
    semAguardar(iniciar(app), "entrada: iniciar");  // not awaited: the root shows the splash until `ready`
    marcas::etapa("preferencias-segredo");

    auto* raiz = new PortivaApp(*app, janela);
    marcas::etapa("raiz");
    auto* layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(raiz);
    registrarAutomacao(raiz);
    QObject::connect(raiz, &PortivaApp::primeiroQuadro, qApp, [] { traduzirTextosDoQt(); }, Qt::SingleShotConnection);
    QObject::connect(
        raiz, &PortivaApp::primeiroQuadro, qApp, [instancia, janela] {
            // The network module is loaded by the first request or keyring access, after this frame.
            QPointer<QWidget> alvo(janela);
            rede::quandoCarregado([instancia, alvo](rede::Modulo* m) {
                if (!alvo) return;
                if (instancia->primeira()) instancia->servir(m, alvo);
                m->aoPedirSenhaDoProxy([alvo](const QString& proxy) {
                    semAguardar(perguntarSenhaDoProxy(alvo, proxy), "entrada: perguntarSenhaDoProxy");
                });
            });
            // Nothing asked for it (no saved session): loaded a moment later, for the channel.
            if (instancia->primeira()) QTimer::singleShot(1500, qApp, [] { rede::modulo(); });
        },
        Qt::SingleShotConnection);

    // What the library created, the library frees, before the host's window goes.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [raiz, app, instancia] {
        delete raiz;
        delete app;
        delete instancia;
    });
    return 0;
}

}  // namespace
}  // namespace portiva

// No exception crosses into the host, which is built apart and may not share
// this library's runtime: a failure here is a failed start (1).
extern "C" Q_DECL_EXPORT int portiva_app_entry(QWidget* janela, int argc, char** argv) {
    (void)argc;  // arguments are accepted and ignored
    (void)argv;
    if (!janela || !qApp) return 1;
    try {
        return portiva::entrar(janela);
    } catch (const std::exception& e) {
        qCritical("PORTIVA: falha ao iniciar: %s", e.what());
    } catch (...) {
        qCritical("PORTIVA: falha ao iniciar");
    }
    return 1;
}
