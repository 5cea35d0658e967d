#include "screens/configuracoes/foto_perfil.h"

#include "widgets/imagem_segura.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFuture>
#include <QImageWriter>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>
#include <QtMath>

#include <memory>

namespace portiva {

namespace {

const char* const kNaoFoiPossivelLer = "Não foi possível ler a imagem.";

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

QImage lerImagem(const QByteArray& bytes, std::chrono::milliseconds prazo) {
    LimitesImagem limites;
    limites.ladoMaximo = 0;  // a long thin picture is fine: its pixels and memory count
    limites.pixelsMaximos = kPixelsMaximosImagem;
    limites.prazo = prazo;
    QImage imagem = decodificarImagem(bytes, limites);
    if (imagem.isNull()) throw ErroDeImagem(kNaoFoiPossivelLer);
    return imagem;
}

RecorteFoto recorteDaFoto(QSize tamanho) {
    const int s = std::min(tamanho.width(), tamanho.height());
    return {QRectF((tamanho.width() - s) / 2.0, (tamanho.height() - s) / 2.0, s, s), std::min(s, kLadoFotoPerfil)};
}

QByteArray fotoDePerfil(const QByteArray& bytes, std::chrono::milliseconds prazo) {
    QImage original = lerImagem(bytes, prazo);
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

QCoro::Task<QByteArray> prepararFotoDePerfil(QByteArray bytes, std::chrono::milliseconds prazo) {
    // Decoding a camera photo takes long enough to stall the window: it runs
    // on a pool thread and only the outcome crosses back.
    struct Saida {
        QByteArray png;
        bool ok = false;
    };
    auto promessa = std::make_shared<QPromise<Saida>>();
    QFuture<Saida> futuro = promessa->future();
    promessa->start();
    auto trabalho = [promessa, bytes = std::move(bytes), prazo] {
        Saida s;
        try {
            s.png = fotoDePerfil(bytes, prazo);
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
