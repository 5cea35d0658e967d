#pragma once

#include <QString>

#include <stdexcept>

namespace portiva {

// A file could not be saved: no user folder, a folder that cannot be
// created, a file that cannot be written, or no free name left.
class ErroArquivo : public std::runtime_error {
public:
    ErroArquivo(const QString& mensagem, QString caminho)
        : std::runtime_error(mensagem.toStdString()), caminho(std::move(caminho)) {}
    QString caminho;  // empty when there is no folder to name
};

inline const QString kSemPastaDoUsuario = QStringLiteral("Pasta do usuário não encontrada");

// Writes `conteudo` as UTF-8 with one byte-order mark into the user's
// Downloads folder ("USERPROFILE" when set, even empty, else "HOME"; the folder
// is created when missing) under `nome` made a plain file name, or the first
// free "base (n).ext" up to 999. The file is created exclusively, so a file
// that appears meanwhile is never replaced, and a failed write leaves no
// partial file. Gives the full path (native separators); throws ErroArquivo.
QString salvarCsvNosDownloads(const QString& nome, const QString& conteudo);

// `nome` as one plain file name: path separators, ":*?"<>|" and control
// characters become "_"; "" "." and ".." become "_"; with `windows`, a
// reserved device name (CON, NUL, COM1…, also with an extension) gets a
// leading "_" and a trailing dot or space becomes "_".
QString nomeDeArquivoSeguro(const QString& nome, bool windows);

// The numbered form of `nome` for n ≥ 1: "base (n).ext", split at the last
// "." unless that is the first character ("relatorio (1)", ".csv (1)").
QString nomeNumerado(const QString& nome, int n);

// Opens the file manager on the folder of `caminho` with the file selected:
// explorer "/select," on Windows; the desktop's file manager over D-Bus
// (org.freedesktop.FileManager1.ShowItems) elsewhere, or the folder itself
// when no file manager answers. Started without a shell; never fails.
void mostrarNaPasta(const QString& caminho);

}  // namespace portiva
