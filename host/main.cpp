// PORTIVA: the host program. It owns the process and the main window; the
// app library draws everything inside it. The library sits in data/ beside
// the executable (build tree, Windows) or in the installed library folder
// (Linux), both found relative to the executable so an install can move.
// Qt stands in for the platform's message loop, DPI scaling and per-monitor
// DPI changes; the Windows-only steps live in windows/.
#include "versao.h"  // generated from the project's version

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef Q_OS_LINUX
#include <dlfcn.h>

#include <thread>
#endif

#ifdef Q_OS_WIN
#include "windows/win_host.h"

#include <QAbstractNativeEventFilter>
#include <QTimer>
#endif

namespace {

constexpr int kX = 10, kY = 10, kLargura = 1280, kAltura = 720;

// 0: started; 1: failed; 2: another instance on this profile came to the front instead.
using EntradaApp = int (*)(QWidget* janela, int argc, char** argv);

#ifdef Q_OS_WIN
// Re-applies the title-bar rule after Qt has handled a theme or colourisation
// change: Qt 6.4+ restyles the frame from its own palette on those messages.
class FiltroTemaDaBarra : public QAbstractNativeEventFilter {
public:
    explicit FiltroTemaDaBarra(QWidget* janela) : janela_(janela) {}
    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
        if (tipo != "windows_generic_MSG") return false;
        const MSG& msg = *static_cast<const MSG*>(mensagem);
        if (portiva::win::pedeTemaDaBarra(msg)) {
            QTimer::singleShot(0, janela_,
                               [j = janela_] { portiva::win::aplicarTemaDaBarra(reinterpret_cast<HWND>(j->winId())); });
        }
        return false;
    }

private:
    QWidget* janela_;
};
#endif

constexpr const char* kAjuda =
    "Uso: PORTIVA [opções]\n"
    "\n"
    "Cliente de desktop do SystemTarvo: controle de acesso e previsão de refeições.\n"
    "O endereço do servidor é escolhido na tela de entrada ou em Configurações.\n"
    "\n"
    "Opções:\n"
    "  -h, --help       mostra esta ajuda e sai\n"
    "  -v, --version    mostra a versão e sai\n";

// The options answered on the terminal, before any window (or display) exists.
// The first one named wins; anything else is left to Qt and the app.
enum class Pedido { Executar, Versao, Ajuda };

Pedido pedidoDe(const std::vector<std::string>& argumentos) {
    for (const std::string& a : argumentos) {
        if (a == "--version" || a == "-v") return Pedido::Versao;
        if (a == "--help" || a == "-h") return Pedido::Ajuda;
    }
    return Pedido::Executar;
}

void escrever(const std::string& texto) {
#ifdef Q_OS_WIN
    portiva::win::escreverNaSaida(texto);
#else
    std::fputs(texto.c_str(), stdout);
    std::fflush(stdout);
#endif
}

// data/ first (the build tree, and the installed layout on Windows), then the
// installed library folder relative to the executable.
QString caminhoDaBiblioteca() {
    const QDir pasta(QCoreApplication::applicationDirPath());
    const QString nome = QStringLiteral(PORTIVA_APP_LIB);
    const QString candidatos[] = {pasta.filePath(QStringLiteral("data/") + nome),
                                  pasta.filePath(QStringLiteral(PORTIVA_APP_DIR_RELATIVO "/") + nome)};
    for (const QString& c : candidatos)
        if (QFileInfo::exists(c)) return QDir::cleanPath(c);
    return candidatos[0];  // the load fails and its message names the usual place
}

// Benchmark aid: with PORTIVA_AUTOMACAO=<file>, the host's start-up steps as
// "inicio:<step> <wall-clock microseconds>", appended once the window is shown.
class MarcasDoHost {
public:
    MarcasDoHost() : arquivo_(std::getenv("PORTIVA_AUTOMACAO")) {}
    void operator()(const char* etapa) {
        if (!arquivo_ || !*arquivo_) return;
        linhas_ += std::string("inicio:") + etapa + ' ' + std::to_string(agora()) + '\n';
    }
    // "<nome> <wall-clock microseconds>", written at once.
    void marcar(const char* nome) {
        if (!arquivo_ || !*arquivo_) return;
        linhas_ += std::string(nome) + ' ' + std::to_string(agora()) + '\n';
        gravar();
    }
    void gravar() {
        if (linhas_.empty()) return;
        if (std::FILE* f = std::fopen(arquivo_, "a")) {
            std::fputs(linhas_.c_str(), f);
            std::fclose(f);
        }
        linhas_.clear();
    }

private:
    static long long agora() {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    const char* arquivo_;
    std::string linhas_;
};

// With PORTIVA_AUTOMACAO: "fechar" when the main window is asked to close
// (by the window manager, or by a test standing in for one), so a test can tell
// a request that never arrived from an app that did not quit on it.
class MarcaDeFechamento : public QObject {
public:
    explicit MarcaDeFechamento(MarcasDoHost& marcas) : marcas_(marcas) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close) marcas_.marcar("fechar");
        return QObject::eventFilter(o, e);
    }

private:
    MarcasDoHost& marcas_;
};

#ifdef Q_OS_LINUX
// Loads fontconfig's configuration (a few milliseconds of XML, the same for
// any text on screen) on a second core while the main thread connects to the
// display, so the first font the login asks for finds it ready. fontconfig is
// already in the process (Qt's font database uses it); without it, nothing.
class ConfiguracaoDeFontes {
public:
    ConfiguracaoDeFontes() {
        using FcInit = int (*)();
        if (auto iniciar = reinterpret_cast<FcInit>(dlsym(RTLD_DEFAULT, "FcInit"))) fio_ = std::thread(iniciar);
    }
    // Before anything in the process asks fontconfig (it would load a second copy).
    void aguardar() {
        if (fio_.joinable()) fio_.join();
    }
    ~ConfiguracaoDeFontes() { aguardar(); }

private:
    std::thread fio_;
};
#endif

std::vector<std::string> argumentosDoApp(int argc, char** argv) {
#ifdef Q_OS_WIN
    (void)argc;
    (void)argv;
    return portiva::win::argumentosUtf8();
#else
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    MarcasDoHost marcar;
    marcar("main");
#ifdef Q_OS_WIN
    portiva::win::prepararConsole();
    portiva::win::ApartamentoCom com;
#endif
    std::vector<std::string> argumentos = argumentosDoApp(argc, argv);
    switch (pedidoDe(argumentos)) {
        case Pedido::Versao:
            escrever(std::string("PORTIVA ") + PORTIVA_VERSAO_TEXTO + "\n");
            return 0;
        case Pedido::Ajuda:
            escrever(kAjuda);
            return 0;
        case Pedido::Executar:
            break;
    }

#ifdef Q_OS_LINUX
    ConfiguracaoDeFontes fontes;
#endif
    QApplication aplicacao(argc, argv);
#ifdef Q_OS_LINUX
    fontes.aguardar();
#endif
    marcar("aplicacao");
    // The desktop entry's name: the Wayland app id that ties the window to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("portiva"));

    QLibrary biblioteca(caminhoDaBiblioteca());
    const auto entrada = reinterpret_cast<EntradaApp>(biblioteca.resolve("portiva_app_entry"));
    if (!entrada) {
        qCritical("PORTIVA: %s", qPrintable(biblioteca.errorString()));
        return 1;
    }
    marcar("biblioteca");

    QWidget janela;
    janela.setWindowTitle(QStringLiteral("PORTIVA"));
    janela.move(kX, kY);
    janela.resize(kLargura, kAltura);
    janela.winId();  // the native window, still hidden
    QWindow* nativa = janela.windowHandle();
    if (!nativa || !nativa->handle()) {
        qCritical("PORTIVA: the main window could not be created");
        return 1;
    }
    // 1280 × 720 is the outer size, frame included, as the window was designed.
    const QMargins moldura = nativa->frameMargins();
    janela.resize(kLargura - moldura.left() - moldura.right(), kAltura - moldura.top() - moldura.bottom());
    marcar("janela");
    MarcaDeFechamento marcaDeFechamento(marcar);
    janela.installEventFilter(&marcaDeFechamento);

#ifdef Q_OS_WIN
    const HWND hwnd = reinterpret_cast<HWND>(janela.winId());
    portiva::win::aplicarIcone(hwnd);
    portiva::win::aplicarTemaDaBarra(hwnd);
    FiltroTemaDaBarra filtro(&janela);
    aplicacao.installNativeEventFilter(&filtro);
#endif

    std::vector<char*> ponteiros;
    for (auto& a : argumentos) ponteiros.push_back(a.data());
    ponteiros.push_back(nullptr);
    switch (entrada(&janela, static_cast<int>(argumentos.size()), ponteiros.data())) {
        case 0:
            break;
        case 2:
            return 0;  // the window already open on this profile was brought to the front
        default:
            qCritical("PORTIVA: the app library did not start");
            return 1;
    }
    marcar("entrada");

    // Shown with its first frame: Qt lays out, polishes and paints the whole
    // window into its backing store on the first expose, before the window's
    // contents reach the screen. (Painting into a picture of the hidden
    // window first would cost a second full paint and a window-sized pixmap.)
    janela.show();
    marcar("show");
    marcar.gravar();
#ifdef Q_OS_WIN
    // Showing may restyle the frame; the registry rule has the last word.
    portiva::win::aplicarTemaDaBarra(hwnd);
#endif
    return aplicacao.exec();
}
