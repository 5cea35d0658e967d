#pragma once

#include <QString>

class QWidget;

namespace portiva {

// Saves `conteudo` into the Downloads folder (salvarCsvNosDownloads) and tells
// the user on `contexto`'s window: "<nome> salvo na pasta Downloads." with the
// action "Abrir pasta", until dismissed. The message host is taken before the
// file is written, so the notice shows even if the calling screen goes away.
// A failure (ErroArquivo) goes to the caller, which shows its own text.
void entregarCsv(QWidget* contexto, const QString& conteudo, const QString& nome);

}  // namespace portiva
