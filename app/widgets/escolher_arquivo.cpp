#include "widgets/escolher_arquivo.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

#include <coroutine>

namespace portiva {

namespace {

// Resumes the awaiting coroutine when the dialog finishes (true), or when it
// is destroyed first, its window closed under it (false): the caller is never
// left suspended. No event loop of its own: the dialog is window-modal (open()).
class FimDoDialogo {
public:
    explicit FimDoDialogo(QDialog* dialogo) : dialogo_(dialogo) {}
    bool await_ready() const noexcept { return !dialogo_; }
    void await_suspend(std::coroutine_handle<> h) {
        fim_ = QObject::connect(dialogo_, &QDialog::finished, dialogo_, [this, h] { retomar(h, true); });
        destruido_ = QObject::connect(dialogo_, &QObject::destroyed, dialogo_, [this, h] { retomar(h, false); });
    }
    bool await_resume() const noexcept { return terminou_; }

private:
    void retomar(std::coroutine_handle<> h, bool terminou) {
        QObject::disconnect(fim_);
        QObject::disconnect(destruido_);
        terminou_ = terminou;
        h.resume();  // the last use of this awaiter: the coroutine goes on from here
    }
    QPointer<QDialog> dialogo_;
    QMetaObject::Connection fim_, destruido_;
    bool terminou_ = false;
};

}  // namespace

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
    QPointer<QFileDialog> dialogo = new QFileDialog(contexto ? contexto->window() : nullptr, titulo, QString(), filtro);
    dialogo->setObjectName(QStringLiteral("dialogo-escolher-arquivo"));
    dialogo->setAcceptMode(QFileDialog::AcceptOpen);
    dialogo->setFileMode(QFileDialog::ExistingFile);
    dialogo->open();
    // A half-destroyed dialog (false) is not read.
    if (!co_await FimDoDialogo(dialogo) || !dialogo) co_return std::nullopt;
    const QStringList escolhidos = dialogo->result() == QDialog::Accepted ? dialogo->selectedFiles() : QStringList();
    dialogo->deleteLater();
    if (escolhidos.isEmpty() || escolhidos.first().isEmpty()) co_return std::nullopt;
    const QString caminho = escolhidos.first();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) co_return std::nullopt;
    // A spreadsheet over the limit is rejected by its size anyway: one byte
    // past the limit is enough to say so, without reading a huge file whole.
    const qint64 maximo = imagem ? kMaxBytesImagem : kMaxBytesPlanilha + 1;
    co_return ArquivoEscolhido{f.read(maximo), QFileInfo(caminho).fileName()};
}

}  // namespace portiva
