#include "screens/configuracoes/foto_perfil.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFuture>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>
#include <QtMath>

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
    if (s.width() <= 0 || s.height() <= 0) return false;
    const qint64 pixels = qint64(s.width()) * s.height();
    // 4 bytes a pixel once decoded, within the decoders' own memory cap.
    return pixels <= kPixelsMaximosImagem && pixels * 4 <= qint64(kMemoriaMaximaImagemMb) * 1024 * 1024;
}

// The square at its own size. On a half-pixel origin, bilinear sampling at
// scale 1 is the mean of the two pixels it falls between (Qt's painter would
// round the origin to a whole pixel instead).
QImage recorteSemEscala(const QImage& original, const QRectF& origem) {
    const int lado = qRound(origem.width());
    const int x0 = qFloor(origem.left()), y0 = qFloor(origem.top());
    const int dx = origem.left() > x0 ? 1 : 0, dy = origem.top() > y0 ? 1 : 0;
    if (!dx && !dy) return original.copy(x0, y0, lado, lado);
    const QImage fonte =
        original.copy(x0, y0, lado + dx, lado + dy).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage saida(lado, lado, QImage::Format_ARGB32_Premultiplied);
    if (fonte.isNull() || saida.isNull()) return {};
    auto media = [](QRgb a, QRgb b) {
        return qRgba((qRed(a) + qRed(b) + 1) / 2, (qGreen(a) + qGreen(b) + 1) / 2, (qBlue(a) + qBlue(b) + 1) / 2,
                     (qAlpha(a) + qAlpha(b) + 1) / 2);
    };
    for (int y = 0; y < lado; ++y) {
        const auto* l0 = reinterpret_cast<const QRgb*>(fonte.constScanLine(y));
        const auto* l1 = reinterpret_cast<const QRgb*>(fonte.constScanLine(y + dy));
        auto* destino = reinterpret_cast<QRgb*>(saida.scanLine(y));
        for (int x = 0; x < lado; ++x) destino[x] = media(l0[x], l1[x + dx]);
    }
    return saida;
}

// The square drawn into a `lado` × `lado` image with bilinear filtering.
QImage recorteEscalado(const QImage& original, const QRectF& origem, int lado) {
    QImage saida(lado, lado, QImage::Format_ARGB32_Premultiplied);
    if (saida.isNull()) return {};
    saida.fill(Qt::transparent);
    QPainter p(&saida);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(0, 0, lado, lado), original, origem);
    return saida;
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
    return {QRectF((tamanho.width() - s) / 2.0, (tamanho.height() - s) / 2.0, s, s), std::min(s, kLadoFotoPerfil)};
}

QByteArray fotoDePerfil(const QByteArray& bytes) {
    QImage original = lerImagem(bytes);
    const RecorteFoto r = recorteDaFoto(original.size());
    QImage quadrado = r.lado == qRound(r.origem.width()) ? recorteSemEscala(original, r.origem)
                                                         : recorteEscalado(original, r.origem, r.lado);
    original = QImage();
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
