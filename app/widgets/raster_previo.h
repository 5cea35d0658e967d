#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace portiva {

// Pictures the first frame shows (the login's icons and the wordmark, at the
// usual screen scales), rasterised ahead of time from their SVG and stored
// with the program in app/assets/rasters: the first frame then parses and
// draws no SVG at all. A test renders each again and fails if one no longer
// matches its SVG; `tests/ui/tst_rasters_previos` with PORTIVA_REGERAR_RASTERS=1
// rewrites them. Without one for the size asked, the SVG is drawn as before.

// The icon ":/icons/<icone>.svg" rendered `px` pixels square, as its coverage
// (Alpha8, to be tinted). Null when none is stored for that size.
QImage iconePrevio(const QString& icone, int px);
// The wordmark at `px` device pixels (premultiplied ARGB). Null when none is stored.
QImage logoPrevio(QSize px);

// What the stored ones are made from (and what is drawn without one).
QImage renderizarIconeArgb(const QString& icone, int px);     // premultiplied ARGB, as drawn
QImage renderizarIcone(const QString& icone, int px);         // its coverage (Alpha8), as stored
QImage renderizarLogo(QSize px, const QByteArray& svg = {});  // the artwork as it is, or `svg`

// The stored pictures, one file (app/assets/rasters/rasters.bin): an index
// of text lines "<name> <width> <height> <bytes per pixel> <offset>" ended by
// "fim", then the pixels, rows unpadded, grouped by screen scale so the
// pictures one scale needs lie together (the first frame reads one stretch).
struct RasterGuardado {
    QString nome;  // "icone.<icone>" or "logo"
    QSize px;
    int bytesPorPixel = 0;
    QByteArray pixels;  // where the library is mapped
};
QList<RasterGuardado> rastersGuardados();
QByteArray empacotarRasters(const QList<RasterGuardado>& rasters);  // in the order given
// Empty when `dados` is not a whole, well-formed file; the pictures point into `dados`.
QList<RasterGuardado> lerPacoteDeRasters(const QByteArray& dados);

}  // namespace portiva
