#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <chrono>
#include <stdexcept>

namespace portiva {

// A picked picture that could not be read, decoded, drawn or encoded.
class ErroDeImagem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The side of the profile photo sent to the server, at most.
inline constexpr int kLadoFotoPerfil = 512;
// What a picked file may declare before it is decoded: a few bytes can claim
// a picture of billions of pixels. A 50-megapixel camera photo still opens,
// and so does a long thin strip: the cap is on pixels and memory, not on a side.
inline constexpr qint64 kPixelsMaximosImagem = 50'000'000;
// How long a picked picture may take to decode; a slower one is refused.
inline constexpr std::chrono::milliseconds kPrazoFotoPerfil{4000};

// The first frame of an image file (JPEG, PNG, GIF, BMP or WebP, told by its
// content), upright (the camera's orientation tag applied). Throws
// ErroDeImagem when it is of another kind (an SVG), cannot be decoded in
// `prazo`, or is too large.
QImage lerImagem(const QByteArray& bytes, std::chrono::milliseconds prazo = kPrazoFotoPerfil);

// The largest centred square of a picture of `tamanho` and the side of the
// photo drawn from it (never larger than the square). The square is in
// floating point: an odd difference of the sides centres it on a half pixel.
struct RecorteFoto {
    QRectF origem;
    int lado = 0;
};
RecorteFoto recorteDaFoto(QSize tamanho);

// The profile photo made from an image file: its centred square, at most
// kLadoFotoPerfil wide, as PNG. Throws ErroDeImagem.
QByteArray fotoDePerfil(const QByteArray& bytes, std::chrono::milliseconds prazo = kPrazoFotoPerfil);
// The same, worked out off the interface thread.
QCoro::Task<QByteArray> prepararFotoDePerfil(QByteArray bytes, std::chrono::milliseconds prazo = kPrazoFotoPerfil);

}  // namespace portiva
