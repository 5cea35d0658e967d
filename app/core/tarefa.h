#pragma once

#include <QCoroTask>

namespace portiva {

// Starts a task nobody awaits (a click handler's write, a fire-and-forget
// reload). QCoro keeps an exception inside the unawaited task, where it would
// be lost without a word: here it is logged with `onde` ("cadastro: adicionar").
// The task's own code still reports failures to the user; this is the net
// under what it did not expect.
void semAguardar(QCoro::Task<> tarefa, const char* onde);

}  // namespace portiva
