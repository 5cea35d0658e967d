/*
 * Supplies small pictures either from a pack of ready-made pixels embedded as a resource or by
 * rendering their SVG. The pack is parsed once into a hash keyed by name and size; iconePrevio()
 * and logoPrevio() look there and give a null image on a miss, which leaves rendering to the
 * caller. empacotarRasters() writes the format lerPacoteDeRasters() reads, so the two must change
 * together. Parsed entries point into the bytes they came from, which must therefore outlive them.
 */
#include "widgets/raster_previo.h"

#include "widgets/tema_aplicacao.h"

#include <QHash>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstring>
#include <memory>

namespace portiva {

namespace {

constexpr char kCabecalho[] = "PORTIVA-RASTERS 1\n";

// For instance "logo@300x81". The bytes per pixel are not part of the key, so procurar() compares
// them separately.
QString chave(const QString& nome, QSize px) {
    return QStringLiteral("%1@%2x%3").arg(nome).arg(px.width()).arg(px.height());
}

}  // namespace

// A line that fails a check rejects the whole pack, not just its picture, and so does running out
// of data before "fim".
QList<RasterGuardado> lerPacoteDeRasters(const QByteArray& dados) {
    QList<RasterGuardado> lidos;
    if (!dados.startsWith(kCabecalho)) return {};
    // sizeof counts the terminating zero as well, so the index starts at byte 18.
    qsizetype pos = qsizetype(sizeof(kCabecalho) - 1);
    for (;;) {
        const qsizetype fim = dados.indexOf('\n', pos);
        if (fim < 0) return {};
        const QList<QByteArray> campos = dados.mid(pos, fim - pos).split(' ');
        pos = fim + 1;
        if (campos.size() == 1 && campos[0] == "fim") break;
        if (campos.size() != 5) return {};
        bool ok[4];
        const int w = campos[1].toInt(&ok[0]), h = campos[2].toInt(&ok[1]), bpp = campos[3].toInt(&ok[2]);
        const qsizetype desde = campos[4].toLongLong(&ok[3]);
        const qsizetype tamanho = qsizetype(w) * h * bpp;
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || w <= 0 || h <= 0 || (bpp != 1 && bpp != 4) || desde < 0 ||
            desde + tamanho > dados.size())
            return {};
        // The stored bytes themselves, not a copy.
        lidos.append({QString::fromLatin1(campos[0]), QSize(w, h), bpp,
                      QByteArray::fromRawData(dados.constData() + desde, tamanho)});
    }
    return lidos;
}

namespace {

// Built on the first call and kept from then on. Of two entries with the same name and size the
// later one wins; a rejected pack leaves the hash empty, so each lookup misses.
const QHash<QString, RasterGuardado>& indice() {
    static const QHash<QString, RasterGuardado> porChave = [] {
        QHash<QString, RasterGuardado> h;
        for (const RasterGuardado& r : rastersGuardados()) h.insert(chave(r.nome, r.px), r);
        return h;
    }();
    return porChave;
}

// The pointer stays valid because the hash is not modified once built. An entry with another pixel
// size counts as missing, so callers can read the bytes in the format they asked for.
const RasterGuardado* procurar(const QString& nome, QSize px, int bytesPorPixel) {
    const auto it = indice().constFind(chave(nome, px));
    return it != indice().constEnd() && it->bytesPorPixel == bytesPorPixel ? &*it : nullptr;
}

// Rows stored without padding; a QImage's rows are 4-byte aligned.
QImage copia(const RasterGuardado& r, QImage::Format formato) {
    QImage img(r.px, formato);
    if (img.isNull()) return {};
    const qsizetype linha = qsizetype(r.px.width()) * r.bytesPorPixel;
    // Row by row, because the strides differ: at 21 px wide in Alpha8 a stored row takes 21 bytes,
    // an image row 24.
    for (int y = 0; y < r.px.height(); ++y)
        std::memcpy(img.scanLine(y), r.pixels.constData() + y * linha, size_t(linha));
    return img;
}

// The SVG is parsed at the icon's first use and the renderer kept, so another size costs only the
// drawing.
QSvgRenderer* rendererDe(const QString& icone) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto it = cache.find(icone);
    if (it == cache.end())
        it = cache.insert(icone, std::make_shared<QSvgRenderer>(QStringLiteral(":/icons/%1.svg").arg(icone)));
    return it->get();
}

}  // namespace

QList<RasterGuardado> rastersGuardados() {
    iniciarRecursos();
    // Stored uncompressed: read where the library is mapped.
    const QResource r(QStringLiteral(":/rasters/rasters.bin"));
    // data() returns the bytes as stored, so a compressed resource could not be parsed or pointed
    // into here.
    if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression || !r.data()) return {};
    return lerPacoteDeRasters(QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()), r.size()));
}

QByteArray empacotarRasters(const QList<RasterGuardado>& rasters) {
    QByteArray indice = kCabecalho;
    qsizetype tamanhoIndice = indice.size() + 4;  // with "fim\n"
    // Each index line holds an offset that depends on the length of the index itself, so the index
    // first gets an upper bound: 12 digits for each of four numbers, plus 5 for the four spaces
    // and the newline.
    for (const RasterGuardado& r : rasters)
        tamanhoIndice += r.nome.size() + 4 * 12 + 5;  // room for the numbers; the exact figure comes below
    // Rounds up to a multiple of 16: 17 becomes 32, 32 stays 32.
    auto alinhar = [](qsizetype n) { return (n + 15) & ~qsizetype(15); };
    qsizetype desde = alinhar(tamanhoIndice);
    QByteArray corpo;
    for (const RasterGuardado& r : rasters) {
        indice += r.nome.toLatin1() + ' ' + QByteArray::number(r.px.width()) + ' ' + QByteArray::number(r.px.height()) +
                  ' ' + QByteArray::number(r.bytesPorPixel) + ' ' + QByteArray::number(desde + corpo.size()) + '\n';
        corpo += r.pixels;
        // Keeps the next offset a multiple of 16, as `desde` already is; logoPrevio() can read
        // words in place only from aligned pixels.
        corpo.append(alinhar(corpo.size()) - corpo.size(), '\0');
    }
    indice += "fim\n";
    // The reader stops at "fim", so this filler is not parsed as index lines.
    indice.append(desde - indice.size(), '\n');  // the index is shorter than the room it was given
    return indice + corpo;
}

QImage iconePrevio(const QString& icone, int px) {
    const RasterGuardado* r = procurar(QStringLiteral("icone.") + icone, QSize(px, px), 1);
    return r ? copia(*r, QImage::Format_Alpha8) : QImage();
}

QImage logoPrevio(QSize px) {
    // Stored as the little-endian words a premultiplied ARGB32 image holds.
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) return {};
    const RasterGuardado* r = procurar(QStringLiteral("logo"), px, 4);
    if (!r) return {};
    // Its rows need no padding: the image reads the stored bytes where they
    // are, without a copy on the heap (when they are word-aligned).
    if (reinterpret_cast<quintptr>(r->pixels.constData()) % alignof(quint32) == 0)
        return QImage(reinterpret_cast<const uchar*>(r->pixels.constData()), px.width(), px.height(), px.width() * 4,
                      QImage::Format_ARGB32_Premultiplied);
    return copia(*r, QImage::Format_ARGB32_Premultiplied);
}

QImage renderizarIconeArgb(const QString& icone, int px) {
    iniciarRecursos();
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // An icon without a valid SVG gives a transparent image, not a null one.
    if (auto* r = rendererDe(icone); r && r->isValid()) r->render(&p, QRectF(0, 0, px, px));
    p.end();
    return img;
}

QImage renderizarIcone(const QString& icone, int px) {
    return renderizarIconeArgb(icone, px).convertToFormat(QImage::Format_Alpha8);
}

QImage renderizarLogo(QSize px, const QByteArray& svg) {
    iniciarRecursos();
    // Parsed once and shared by the calls without `svg`; a given `svg` is parsed anew on each
    // call, so its result is worth caching.
    static QSvgRenderer* original =
        new QSvgRenderer(QStringLiteral(":/logo/portiva_logo.svg"));  // freed with the process
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (svg.isEmpty()) {
        original->render(&p, QRectF(QPointF(0, 0), QSizeF(img.size())));
    } else {
        QSvgRenderer r(svg);
        r.render(&p, QRectF(QPointF(0, 0), QSizeF(img.size())));
    }
    p.end();
    return img;
}

}  // namespace portiva
