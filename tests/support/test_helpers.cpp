/*
 * Gives tests ways to wait on real events: a polling event loop, a count of delivered network
 * answers and a simulator process. The count comes from wrapping the registered network module,
 * whose connections then add to one process-wide table as answers pass through. The table has no
 * lock, so use it from a single thread.
 */
#include "test_helpers.h"

#include "core/rede.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace portiva::testes {

// Tests the condition first, then runs the event loop in slices of 10 ms. The last check catches a
// condition met during the final slice. The condition is called repeatedly, so it should have no
// side effects.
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

namespace {

// Keyed by address without query or fragment; the empty key holds the total.
QHash<QString, int>& entregues() {
    static QHash<QString, int> porEndereco;
    return porEndereco;
}

// Between the app's code and the network module: counts each answer as it is
// handed back, just before the code that asked for it resumes.
class ConexoesContadas final : public rede::Conexoes {
public:
    explicit ConexoesContadas(std::unique_ptr<rede::Conexoes> real) : real_(std::move(real)) {}
    QCoro::Task<rede::Resposta> enviar(rede::Pedido pedido) override {
        // Taken before the request is moved away. If the await throws, neither counter goes up.
        const QString endereco = pedido.url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
        rede::Resposta r = co_await real_->enviar(std::move(pedido));
        ++entregues()[endereco];
        ++entregues()[QString()];
        co_return r;
    }
    void fechar() override { real_->fechar(); }

private:
    std::unique_ptr<rede::Conexoes> real_;
};

// Passes calls straight to the real module, except that new connections come back wrapped for
// counting. The real module is not owned and must outlive this one.
class ModuloContado final : public rede::Modulo {
public:
    explicit ModuloContado(rede::Modulo* real) : real_(real) {}
    std::unique_ptr<rede::Conexoes> novasConexoes() override {
        return std::make_unique<ConexoesContadas>(real_->novasConexoes());
    }
    QCoro::Task<rede::ResultadoCofre> cofre(rede::OperacaoCofre operacao, QString servico, QString chave, QString valor,
                                            std::chrono::milliseconds limite) override {
        return real_->cofre(operacao, std::move(servico), std::move(chave), std::move(valor), limite);
    }
    bool servirInstancia(const QString& nome, std::function<void()> aoChamar) override {
        return real_->servirInstancia(nome, std::move(aoChamar));
    }
    bool chamarInstancia(const QString& nome, std::chrono::milliseconds limite) override {
        return real_->chamarInstancia(nome, limite);
    }
    void definirSenhaDoProxy(const QString& usuario, const QString& senha) override {
        real_->definirSenhaDoProxy(usuario, senha);
    }
    void aoPedirSenhaDoProxy(std::function<void(const QString& proxy)> aoPedir) override {
        real_->aoPedirSenhaDoProxy(std::move(aoPedir));
    }

private:
    rede::Modulo* real_;
};

}  // namespace

void contarRespostas() {
    // The static initialiser runs once per process; wrapping twice would count each answer double.
    // The network module must be registered before the first call, since later calls do not look
    // again.
    static const bool contando = [] {
        if (rede::Modulo* real = rede::modulo()) rede::registrarModulo(new ModuloContado(real));
        return true;
    }();
    (void)contando;
}

int respostasEntregues(const QString& endereco) {
    contarRespostas();
    return entregues().value(endereco);
}

QString pastaTemporaria() {
    static QTemporaryDir dir;
    return dir.path();
}

QString iniciarSimulador(QProcess& processo, const QString& programa, const QStringList& argumentos,
                         QByteArray* saida) {
    // Port 0 asks for a free port, which is why the address has to be read from the output.
    processo.start(programa, QStringList{QStringLiteral("--port"), QStringLiteral("0")} + argumentos);
    if (!processo.waitForStarted(10000)) return {};
    static const QRegularExpression linha(QStringLiteral("ouvindo em (http://127\\.0\\.0\\.1:\\d+)"));
    QByteArray lido;
    QString endereco;
    // Seeding a large company takes a while before the first line.
    for (int i = 0; i < 600 && endereco.isEmpty() && processo.state() != QProcess::NotRunning; ++i) {
        processo.waitForReadyRead(200);
        lido += processo.readAllStandardOutput();
        if (const auto m = linha.match(QString::fromUtf8(lido)); m.hasMatch()) endereco = m.captured(1);
    }
    if (!endereco.isEmpty()) {
        // The account lines follow the address at once.
        processo.waitForReadyRead(200);
        lido += processo.readAllStandardOutput();
    }
    // Filled even when no address came, so a failed test can show the output. A program that never
    // started leaves it untouched.
    if (saida) *saida = lido;
    return endereco;
}

SimuladorTeste::~SimuladorTeste() {
    // Waits after killing so that the process has ended before its QProcess is destroyed.
    if (processo_.state() != QProcess::NotRunning) {
        processo_.kill();
        processo_.waitForFinished(3000);
    }
}

bool SimuladorTeste::construido() {
    return QFileInfo(QStringLiteral(PORTIVA_BIN_DIR "/simulador")).isExecutable();
}

bool SimuladorTeste::iniciar(const QStringList& argumentos) {
    endereco_ = iniciarSimulador(processo_, QStringLiteral(PORTIVA_BIN_DIR "/simulador"), argumentos, &saida_);
    return !endereco_.isEmpty();
}

}  // namespace portiva::testes
