// The toolkit's floor for the start-up benchmark: a minimal Qt Widgets
// program that shows one empty 1280 × 720 window and reports its first
// painted frame the same way PORTIVA does (PORTIVA_AUTOMACAO=<file>).
// With --texto the window also shows one label, which prices in the font
// stack (fontconfig, FreeType, HarfBuzz) that any text on screen needs.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {
long long agoraUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

class Janela : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (marcado_) return;
        marcado_ = true;
        QTimer::singleShot(0, [] {
            QFile f(qEnvironmentVariable("PORTIVA_AUTOMACAO"));
            if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
                f.write("piso " + QByteArray::number(static_cast<qint64>(agoraUs())) + '\n');
        });
    }

private:
    bool marcado_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Janela janela;
    janela.setWindowTitle(QStringLiteral("piso"));
    janela.move(10, 10);
    janela.resize(1280, 720);
    if (app.arguments().contains(QStringLiteral("--texto")))
        (new QLabel(QStringLiteral("Bem-vindo de volta!"), &janela))->move(100, 100);
    janela.show();
    return app.exec();
}
