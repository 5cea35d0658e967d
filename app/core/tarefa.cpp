/*
 * Wraps a task in a coroutine that awaits it, so that its exception is rethrown there and logged.
 */
#include "core/tarefa.h"

#include "core/log.h"

#include <exception>

namespace portiva {
namespace {

QCoro::Task<> vigiar(QCoro::Task<> tarefa, const char* onde) {
    try {
        co_await std::move(tarefa);
    } catch (const std::exception& e) {
        qCWarning(logSessao, "%s: a task ended with an exception: %s", onde, e.what());
    } catch (...) {
        qCWarning(logSessao, "%s: a task ended with an unknown exception", onde);
    }
}

}  // namespace

void semAguardar(QCoro::Task<> tarefa, const char* onde) {
    // `onde` is read after suspension, so it must outlive the task, as a literal does.
    vigiar(std::move(tarefa), onde);
}

}  // namespace portiva
