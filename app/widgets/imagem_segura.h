#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>

#include <chrono>

namespace portiva {

// Pictures from outside (a picked file, a photo from the server) are decoded
// only here.

// The raster format of `bytes`, told by its first bytes: "jpeg", "png",
// "gif", "bmp", or "webp" when that plugin is installed; empty for anything
// else. The name of the file never counts, and a decoder never guesses: an
// SVG (which can load other files) is refused under any name.
QByteArray formatoRaster(const QByteArray& bytes);

struct LimitesImagem {
    int ladoMaximo = 16384;  // 0: no cap on a side (the pixels and the memory still count)
    qint64 pixelsMaximos = 50'000'000;
    // Reading the data stops at this deadline: a crafted file that keeps a
    // decoder busy is refused instead.
    std::chrono::milliseconds prazo{4000};
    // When set, a larger picture is scaled down (on the same thread) so that
    // its shorter side is this long.
    int reduzirA = 0;
};

// The decoders' memory cap (QImageReader's allocation limit), for the whole process.
inline constexpr int kMemoriaMaximaImagemMb = 256;
void limitarMemoriaDosLeitores();

// The first frame, upright (a camera's orientation applied), of an image in
// one of the allowed formats, within `limites` (the declared size is checked
// before a pixel is decoded). Null when refused.
QImage decodificarImagem(const QByteArray& bytes, const LimitesImagem& limites = {});

// The same on a thread of the global pool — the app's only work off the
// window's thread — so a slow picture never stalls the window.
QCoro::Task<QImage> decodificarForaDaJanela(QByteArray bytes, LimitesImagem limites = {});

}  // namespace portiva
