// The pool side of the picture decoder, apart from the decoder itself (which
// the fuzz target builds without the coroutine library).
#include "widgets/imagem_segura.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace portiva {

QCoro::Task<QImage> decodificarForaDaJanela(QByteArray bytes, LimitesImagem limites) {
    limitarMemoriaDosLeitores();
    auto promessa = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> futuro = promessa->future();
    promessa->start();
    QThreadPool::globalInstance()->start([promessa, bytes = std::move(bytes), limites] {
        QImage img;
        try {
            img = decodificarImagem(bytes, limites);
            if (limites.reduzirA > 0 && qMin(img.width(), img.height()) > limites.reduzirA)
                img = img.scaled(limites.reduzirA, limites.reduzirA, Qt::KeepAspectRatioByExpanding,
                                 Qt::SmoothTransformation);
        } catch (...) {
            // A decoder's failure (memory) is the picture's.
        }
        promessa->addResult(img);
        promessa->finish();
    });
    co_return co_await futuro;
}

}  // namespace portiva
