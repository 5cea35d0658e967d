/*
 * Waits on conditions by turning the event loop, and launches the simulated server, reading its
 * output until the address appears.
 */
#include "test_helpers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace portiva::testes {

bool esperar(const std::function<bool()>& condicao, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao() && relogio.elapsed() < limiteMs) {
        QEventLoop laco;
        // Ends the nested loop after about 10 ms, so the condition is checked again even when no
        // event comes.
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
    // Checked once more, so a condition met just at the limit still counts.
    return condicao();
}

QString pastaTemporaria() {
    static QTemporaryDir dir;
    return dir.path();
}

QString iniciarSimulador(QProcess& processo, const QString& programa, const QStringList& argumentos,
                         QByteArray* saida) {
    processo.start(programa, QStringList{QStringLiteral("--port"), QStringLiteral("0")} + argumentos);
    if (!processo.waitForStarted(10000)) return {};
    static const QRegularExpression linha(QStringLiteral("ouvindo em (http://127\\.0\\.0\\.1:\\d+)"));
    QByteArray lido;
    QString endereco;
    // Seeding a large company takes a while before the first line.
    for (int i = 0; i < 600 && endereco.isEmpty() && processo.state() != QProcess::NotRunning; ++i) {
        // At most 600 turns of 200 ms each make the two minutes.
        processo.waitForReadyRead(200);
        // Output is gathered, as the address line may arrive in parts.
        lido += processo.readAllStandardOutput();
        if (const auto m = linha.match(QString::fromUtf8(lido)); m.hasMatch()) endereco = m.captured(1);
    }
    if (!endereco.isEmpty()) {
        // The account lines follow the address at once.
        processo.waitForReadyRead(200);
        lido += processo.readAllStandardOutput();
    }
    if (saida) *saida = lido;
    return endereco;
}

}  // namespace portiva::testes
