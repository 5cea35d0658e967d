#pragma once

#include "core/planilha.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace portiva {

// The application's file chooser: a replaceable hook (tests put a stub in its
// place). `imagem` picks a photo instead of a spreadsheet; none when cancelled.
using EscolherArquivo = std::function<QCoro::Task<std::optional<ArquivoEscolhido>>(QWidget* contexto, bool imagem)>;
EscolherArquivo& escolherArquivo();

// The system's file-open dialog for one file, read whole.
QCoro::Task<std::optional<ArquivoEscolhido>> escolherArquivoDoSistema(QWidget* contexto, bool imagem);

}  // namespace portiva
