#include "screens/configuracoes/foto_perfil.h"

#include "widgets/imagem_segura.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFuture>
#include <QImageWriter>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace portiva {

namespace {

const char* const kNaoFoiPossivelLer = "Não foi possível ler a imagem.";

}  // namespace

QImage lerImagem(const QByteArray& bytes, std::chrono::milliseconds prazo) {
    LimitesImagem limites;
    limites.ladoMaximo = kLadoMaximoImagem;
    limites.pixelsMaximos = kPixelsMaximosImagem;
    limites.prazo = prazo;
    QImage imagem = decodificarImagem(bytes, limites);
    if (imagem.isNull()) throw ErroDeImagem(kNaoFoiPossivelLer);
    return imagem;
}

RecorteFoto recorteDaFoto(QSize tamanho) {
    const int s = std::min(tamanho.width(), tamanho.height());
    // Whole pixels: an odd difference leaves the extra pixel on the right or at the bottom.
    return {QRect((tamanho.width() - s) / 2, (tamanho.height() - s) / 2, s, s), std::min(s, kLadoFotoPerfil)};
}

QByteArray fotoDePerfil(const QByteArray& bytes, std::chrono::milliseconds prazo) {
    const QImage original = lerImagem(bytes, prazo);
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
