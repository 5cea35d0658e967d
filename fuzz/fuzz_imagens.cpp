// libFuzzer target of the photo and avatar decoder: any bytes, under any
// name, decode only as an allowed raster format and within the limits, or
// are refused; a crash, a leak or a picture past the limits is a failure.
#include "widgets/imagem_segura.h"

#include <QCoreApplication>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace portiva;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);  // the image plugins
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    LimitesImagem limites;
    limites.ladoMaximo = 4096;
    limites.pixelsMaximos = 4'000'000;
    limites.prazo = std::chrono::milliseconds(2000);
    const QByteArray formato = formatoRaster(bytes);
    const QImage img = decodificarImagem(bytes, limites);
    if (img.isNull()) return 0;
    if (formato.isEmpty()) std::abort();  // decoded though no allowed format was told
    if (img.width() > limites.ladoMaximo || img.height() > limites.ladoMaximo ||
        qint64(img.width()) * img.height() > limites.pixelsMaximos)
        std::abort();
    return 0;
}
