#include "test_helpers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

namespace portiva::testes {

bool esperar(const std::function<bool()>& condicao, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao() && relogio.elapsed() < limiteMs) {
        QEventLoop laco;
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return condicao();
}

QString pastaTemporaria() {
    static QTemporaryDir dir;
    return dir.path();
}

}  // namespace portiva::testes
