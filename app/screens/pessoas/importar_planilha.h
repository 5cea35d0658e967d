#pragma once

#include "core/config_service.h"
#include "models/importacao.h"

#include <QCoroTask>

#include <functional>

class QWidget;

namespace portiva {

// Opens the spreadsheet import sheet over `contexto`'s window and completes
// when it closes. `aoSalvar` gets the summary when at least one person was
// registered (the registry shows it and reloads).
QCoro::Task<> abrirImportarPlanilha(QWidget* contexto, std::function<void(const QString&)> aoSalvar,
                                    ConfigService servico);

}  // namespace portiva
