#pragma once

#include <QString>

class QMimeData;

namespace portiva {

// The clipboard formats that ask clipboard history, cloud sync and clipboard
// managers to leave a secret out (Windows, then the KDE/freedesktop hint).
namespace formatosSegredo {
inline constexpr const char* kExcluirDoMonitor = "ExcludeClipboardContentFromMonitorProcessing";
inline constexpr const char* kPermitirHistorico = "CanIncludeInClipboardHistory";
inline constexpr const char* kPermitirNuvem = "CanUploadToCloudClipboard";
inline constexpr const char* kDicaGerenciadorSenhas = "x-kde-passwordManagerHint";
}  // namespace formatosSegredo

// The plain text `segredo` plus this platform's "do not keep" hints.
QMimeData* mimeDeSegredo(const QString& segredo);

// Puts `segredo` on the system clipboard as plain text marked so that
// clipboard history and clipboard managers do not keep it.
void copiarSegredo(const QString& segredo);

}  // namespace portiva
