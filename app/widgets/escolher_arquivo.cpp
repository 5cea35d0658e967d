#include "widgets/escolher_arquivo.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

namespace portiva {

EscolherArquivo& escolherArquivo() {
    static EscolherArquivo gancho = escolherArquivoDoSistema;
    return gancho;
}

QString filtroDeImagens() {
    const QList<QByteArray> legiveis = QImageReader::supportedImageFormats();
    QStringList padroes;
    for (const char* ext : {"bmp", "gif", "jpeg", "jpg", "png", "webp"})
        if (legiveis.contains(QByteArray(ext))) padroes << QStringLiteral("*.") + QLatin1String(ext);
    return QStringLiteral("Imagens (") + padroes.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QCoro::Task<std::optional<ArquivoEscolhido>> escolherArquivoDoSistema(QWidget* contexto, bool imagem) {
    const QString titulo =
        imagem ? QStringLiteral("Escolher foto do perfil") : QStringLiteral("Escolher a planilha (.csv)");
    const QString filtro = imagem ? filtroDeImagens() : QStringLiteral("Planilhas CSV (*.csv *.txt)");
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
