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

// What the system chooser reads at most of an image.
inline constexpr qint64 kMaxBytesImagem = 64 * 1024 * 1024;

// The photo chooser's filter: the picture formats this build can decode
// (QImageReader's list) among bmp, gif, jpeg, jpg, png and webp.
QString filtroDeImagens();

// The system's file-open dialog for one file, read whole.
QCoro::Task<std::optional<ArquivoEscolhido>> escolherArquivoDoSistema(QWidget* contexto, bool imagem);

}  // namespace portiva
