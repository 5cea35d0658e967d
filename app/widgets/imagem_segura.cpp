/*
 * Decodes untrusted picture bytes under limits of format, size, memory and time, and returns a
 * null image on refusal. The signature picks the one decoder allowed to run, which reads through a
 * device that stops delivering data at the deadline. The size is checked twice, as declared in the
 * header and as decoded, and the memory cap is set before the reader exists.
 */
#include "widgets/imagem_segura.h"

#include <QDeadlineTimer>
#include <QIODevice>
#include <QImageReader>

#include <cstring>
#include <mutex>

namespace portiva {

namespace {

// The bytes of a picture, read by the decoder up to a deadline: past it a
// read gives nothing, the decoder ends at once, and the picture is refused.
class LeituraComPrazo final : public QIODevice {
public:
    LeituraComPrazo(const QByteArray& dados, std::chrono::milliseconds prazo) : dados_(dados), prazo_(prazo) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return dados_.size(); }
    // Also true when the time ran out after the last read, so a picture finished late is refused
    // too.
    bool esgotou() const { return esgotou_ || prazo_.hasExpired(); }

protected:
    qint64 readData(char* destino, qint64 maximo) override {
        if (prazo_.hasExpired()) {
            // Remembered because a decoder may treat the failed read as a truncated file and still
            // return a partial image.
            esgotou_ = true;
            return -1;
        }
        const qint64 n = std::min(maximo, dados_.size() - pos());
        if (n <= 0) return 0;
        std::memcpy(destino, dados_.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // A reference, not a copy: the bytes must outlive the device, as they do within
    // decodificarImagem.
    const QByteArray& dados_;
    QDeadlineTimer prazo_;
    bool esgotou_ = false;
};

}  // namespace

void limitarMemoriaDosLeitores() {
    static std::once_flag feito;
    std::call_once(feito, [] { QImageReader::setAllocationLimit(kMemoriaMaximaImagemMb); });
}

namespace {

bool tamanhoAceitavel(QSize s, const LimitesImagem& l) {
    if (s.width() <= 0 || s.height() <= 0) return false;
    if (l.ladoMaximo > 0 && (s.width() > l.ladoMaximo || s.height() > l.ladoMaximo)) return false;
    // Widened before multiplying, since 50000 x 50000 overflows an int. With the default limits,
    // 16384 x 4096 passes the side check but its 67,108,864 pixels exceed the 50,000,000 allowed.
    const qint64 pixels = qint64(s.width()) * s.height();
    // 4 bytes a pixel once decoded, within the decoders' memory cap.
    return pixels <= l.pixelsMaximos && pixels * 4 <= qint64(kMemoriaMaximaImagemMb) * 1024 * 1024;
}

bool comeca(const QByteArray& bytes, const char* assinatura, qsizetype n, qsizetype desde = 0) {
    // The length test comes first so that memcmp stays inside the data; "WEBP" at offset 8 needs
    // 12 bytes.
    return bytes.size() >= desde + n && std::memcmp(bytes.constData() + desde, assinatura, size_t(n)) == 0;
}

}  // namespace

QByteArray formatoRaster(const QByteArray& bytes) {
    if (comeca(bytes, "\xFF\xD8\xFF", 3)) return QByteArrayLiteral("jpeg");
    if (comeca(bytes, "\x89PNG\r\n\x1A\n", 8)) return QByteArrayLiteral("png");
    if (comeca(bytes, "GIF87a", 6) || comeca(bytes, "GIF89a", 6)) return QByteArrayLiteral("gif");
    if (comeca(bytes, "BM", 2) && bytes.size() >= 26) return QByteArrayLiteral("bmp");
    if (comeca(bytes, "RIFF", 4) && comeca(bytes, "WEBP", 4, 8)) {
        static const bool temWebp = QImageReader::supportedImageFormats().contains("webp");
        if (temWebp) return QByteArrayLiteral("webp");
    }
    return {};
}

QImage decodificarImagem(const QByteArray& bytes, const LimitesImagem& limites) {
    const QByteArray formato = formatoRaster(bytes);
    if (formato.isEmpty()) return {};
    limitarMemoriaDosLeitores();
    LeituraComPrazo dispositivo(bytes, limites.prazo);
    // The format is decided here, before the reader looks: it never asks the other plugins (SVG among them).
    QImageReader leitor(&dispositivo, formato);
    leitor.setDecideFormatFromContent(false);
    leitor.setAutoDetectImageFormat(false);
    leitor.setAutoTransform(true);
    if (!leitor.canRead()) return {};
    const QSize declarado = leitor.size();
    // Some formats cannot tell their size before decoding; those pass here and are caught by the
    // check after the read.
    if (declarado.isValid() && !tamanhoAceitavel(declarado, limites)) return {};
    QImage imagem;
    if (!leitor.read(&imagem) || dispositivo.esgotou() || imagem.isNull() || !tamanhoAceitavel(imagem.size(), limites))
        return {};
    return imagem;
}

}  // namespace portiva
