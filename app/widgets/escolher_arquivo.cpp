#include "widgets/escolher_arquivo.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace portiva {

EscolherArquivo& escolherArquivo() {
    static EscolherArquivo gancho = escolherArquivoDoSistema;
    return gancho;
}

QCoro::Task<std::optional<ArquivoEscolhido>> escolherArquivoDoSistema(QWidget* contexto, bool imagem) {
    const QString titulo =
        imagem ? QStringLiteral("Escolher foto do perfil") : QStringLiteral("Escolher a planilha (.csv)");
    const QString filtro = imagem ? QStringLiteral("Imagens (*.bmp *.gif *.jpeg *.jpg *.png *.webp)")
                                  : QStringLiteral("Planilhas CSV (*.csv *.txt)");
    // A modal dialog of the platform; it runs its own event loop.
    const QString caminho =
        QFileDialog::getOpenFileName(contexto ? contexto->window() : nullptr, titulo, QString(), filtro);
    if (caminho.isEmpty()) co_return std::nullopt;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) co_return std::nullopt;
    // A spreadsheet over the limit is rejected by its size anyway: one byte
    // past the limit is enough to say so, without reading a huge file whole.
    const qint64 maximo = imagem ? kMaxBytesImagem : kMaxBytesPlanilha + 1;
    co_return ArquivoEscolhido{f.read(maximo), QFileInfo(caminho).fileName()};
}

}  // namespace portiva
