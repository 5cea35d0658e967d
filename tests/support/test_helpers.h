#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace portiva::testes {

namespace detalhe {
template <typename T>
QCoro::Task<> executar(QEventLoop& laco, bool& fim, std::optional<T>& valor, std::exception_ptr& erro,
                       QCoro::Task<T> tarefa) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await tarefa;
        } else {
            valor.emplace(co_await tarefa);
        }
    } catch (...) {
        erro = std::current_exception();
    }
    fim = true;
    laco.quit();
}
template <typename T>
struct Caixa {
    using tipo = T;
};
template <>
struct Caixa<void> {
    using tipo = bool;
};
}  // namespace detalhe

// Runs a task to its end inside the test (a nested loop is fine in tests only)
// and rethrows what it threw.
template <typename T>
T aguardar(QCoro::Task<T>&& tarefa) {
    using V = typename detalhe::Caixa<T>::tipo;
    QEventLoop laco;
    bool fim = false;
    std::optional<V> valor;
    std::exception_ptr erro;
    if constexpr (std::is_void_v<T>) {
        [](QEventLoop& l, bool& f, std::exception_ptr& e, QCoro::Task<> t) -> QCoro::Task<> {
            try {
                co_await t;
            } catch (...) {
                e = std::current_exception();
            }
            f = true;
            l.quit();
        }(laco, fim, erro, std::move(tarefa));
    } else {
        detalhe::executar<T>(laco, fim, valor, erro, std::move(tarefa));
    }
    if (!fim) laco.exec();
    if (erro) std::rethrow_exception(erro);
    if constexpr (!std::is_void_v<T>) return std::move(*valor);
}

// Runs a task expected to fail with E and returns the exception.
template <typename E, typename T>
std::optional<E> falhaDe(QCoro::Task<T>&& tarefa) {
    try {
        aguardar(std::move(tarefa));
    } catch (const E& e) {
        return e;
    }
    return std::nullopt;
}

// Runs the event loop until `condicao` holds or `limiteMs` passes; gives the
// condition. Use it (not QTRY_* or QTest::qWait) while an overlay's closing
// notice is on its way: qWait sweeps deferred deletions out of order, which
// drops the notice's queued resume; a plain nested loop delivers events in
// the order they were posted.
bool esperar(const std::function<bool()>& condicao, int limiteMs = 5000);

// How many answers to requests for `endereco` (without its query:
// servidor.baseUrl() + "/api/painel"; every request when empty) the network
// has handed to the app's code in this process, counted from the first
// FakeServer (or the first call). A test proving that a late answer changed
// nothing waits until it has been handed over, never a fixed time. The
// address names the server, so requests a previous case left running against
// its own server do not count.
int respostasEntregues(const QString& endereco = {});
// Starts that count (the FakeServer does it when it is made).
void contarRespostas();

// Starts the simulated server `programa` on a free port with `argumentos`
// and gives the address of its first output line ("" when none came within
// two minutes, or the process ended). `saida`: what it printed until then,
// the account lines included.
QString iniciarSimulador(QProcess& processo, const QString& programa, const QStringList& argumentos = {},
                         QByteArray* saida = nullptr);

// The simulated server of one test program, on a free port; killed with the
// object.
class SimuladorTeste {
public:
    SimuladorTeste() = default;
    SimuladorTeste(const SimuladorTeste&) = delete;
    SimuladorTeste& operator=(const SimuladorTeste&) = delete;
    ~SimuladorTeste();

    // Whether this build has the simulator (the tests that need it skip without).
    static bool construido();
    // Starts it with `argumentos` (iniciarSimulador); false when no address
    // came, with what it printed in saida().
    bool iniciar(const QStringList& argumentos = {});
    const QString& endereco() const { return endereco_; }
    const QByteArray& saida() const { return saida_; }

private:
    QProcess processo_;
    QString endereco_;
    QByteArray saida_;
};

// A scratch directory for settings, removed with the process.
QString pastaTemporaria();

}  // namespace portiva::testes
