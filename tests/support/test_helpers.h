#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace portiva::testes {

// Runs a task to its end inside the test (a nested loop is fine in tests only).
template <typename T>
T aguardar(QCoro::Task<T>&& tarefa) {
    return QCoro::waitFor(std::move(tarefa));
}
inline void aguardar(QCoro::Task<>&& tarefa) { QCoro::waitFor(std::move(tarefa)); }

// Runs a task expected to fail with E and returns the exception.
template <typename E, typename T>
std::optional<E> falhaDe(QCoro::Task<T>&& tarefa) {
    try {
        QCoro::waitFor(std::move(tarefa));
    } catch (const E& e) {
        return e;
    }
    return std::nullopt;
}

// A scratch directory for settings, removed with the process.
QString pastaTemporaria();

}  // namespace portiva::testes
