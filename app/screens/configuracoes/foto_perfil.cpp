#include "screens/configuracoes/foto_perfil.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFuture>
#include <QImageReader>
#include <QImageWriter>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <mutex>

namespace portiva {

namespace {

const char* const kNaoFoiPossivelLer = "Não foi possível ler a imagem.";

// The decoders' memory cap is one value for the whole process (the avatars'
// photos read under it too): set once, from the thread that asks for a photo.
void limitarMemoriaDosLeitores() {
    static std::once_flag feito;
    std::call_once(feito, [] { QImageReader::setAllocationLimit(kMemoriaMaximaImagemMb); });
}

bool tamanhoAceitavel(QSize s) {
    return s.width() > 0 && s.height() > 0 && s.width() <= kLadoMaximoImagem && s.height() <= kLadoMaximoImagem &&
           qint64(s.width()) * s.height() <= kPixelsMaximosImagem;
}

}  // namespace

QImage lerImagem(const QByteArray& bytes) {
    limitarMemoriaDosLeitores();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setDecideFormatFromContent(true);
    leitor.setAutoTransform(true);  // a phone photo comes upright
    // The declared size is checked before a single pixel is decoded.
    const QSize declarado = leitor.size();
    if (declarado.isValid() && !tamanhoAceitavel(declarado)) throw ErroDeImagem(kNaoFoiPossivelLer);
    QImage imagem;
    if (!leitor.read(&imagem) || imagem.isNull() || !tamanhoAceitavel(imagem.size()))
        throw ErroDeImagem(kNaoFoiPossivelLer);
    return imagem;
}

RecorteFoto recorteDaFoto(QSize tamanho) {
    const int s = std::min(tamanho.width(), tamanho.height());
    // Whole pixels: an odd difference leaves the extra pixel on the right or at the bottom.
    return {QRect((tamanho.width() - s) / 2, (tamanho.height() - s) / 2, s, s), std::min(s, kLadoFotoPerfil)};
}

QByteArray fotoDePerfil(const QByteArray& bytes) {
    const QImage original = lerImagem(bytes);
    const RecorteFoto r = recorteDaFoto(original.size());
    QImage quadrado = original.copy(r.origem);
    if (!quadrado.isNull() && r.lado != r.origem.width())
        quadrado = quadrado.scaled(r.lado, r.lado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (quadrado.isNull()) throw ErroDeImagem(kNaoFoiPossivelLer);
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    QImageWriter escritor(&saida, "png");
    if (!escritor.write(quadrado) || png.isEmpty()) throw ErroDeImagem(kNaoFoiPossivelLer);
    return png;
}

QCoro::Task<QByteArray> prepararFotoDePerfil(QByteArray bytes) {
    // Decoding a camera photo takes long enough to stall the window: it runs
    // on a pool thread and only the outcome crosses back.
    struct Saida {
        QByteArray png;
        bool ok = false;
    };
    limitarMemoriaDosLeitores();
    auto promessa = std::make_shared<QPromise<Saida>>();
    QFuture<Saida> futuro = promessa->future();
    promessa->start();
    auto trabalho = [promessa, bytes = std::move(bytes)] {
        Saida s;
        try {
            s.png = fotoDePerfil(bytes);
            s.ok = true;
        } catch (...) {
            // Any failure here (the decoder's, memory) is the picture's.
        }
        promessa->addResult(s);
        promessa->finish();
    };
    QThreadPool::globalInstance()->start(std::move(trabalho));
    const Saida s = co_await futuro;
    if (!s.ok) throw ErroDeImagem(kNaoFoiPossivelLer);
    co_return s.png;
}

}  // namespace portiva
