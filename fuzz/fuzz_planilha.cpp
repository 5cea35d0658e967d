// libFuzzer target of the spreadsheet text decoder: whatever the bytes,
// textoDoCsv gives what an independent decoder (the C library's iconv) gives:
// strict UTF-8 with a leading byte-order mark dropped, else windows-1252 with
// its five unassigned bytes kept as C1 controls.
#include "core/planilha.h"

#include <QString>

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// `bytes` converted by iconv from `de` to UTF-16LE; false when iconv refuses any of it.
bool converter(const char* de, const QByteArray& bytes, QString& saida) {
    iconv_t cd = iconv_open("UTF-16LE", de);
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
    std::vector<char> buffer(size_t(bytes.size()) * 4 + 4);
    char* entrada = const_cast<char*>(bytes.constData());
    size_t restam = size_t(bytes.size());
    char* fim = buffer.data();
    size_t livre = buffer.size();
    const size_t r = iconv(cd, &entrada, &restam, &fim, &livre);
    iconv_close(cd);
    if (r == size_t(-1) || restam != 0) return false;
    saida = QString(reinterpret_cast<const QChar*>(buffer.data()), qsizetype((fim - buffer.data()) / 2));
    return true;
}

QString referencia(const QByteArray& bytes) {
    QString utf8;
    if (converter("UTF-8", bytes, utf8)) {
        if (bytes.startsWith("\xEF\xBB\xBF")) utf8.remove(0, 1);
        return utf8;
    }
    QString out;
    for (const char c : bytes) {
        QString um;
        if (converter("CP1252", QByteArray(1, c), um))
            out += um;
        else
            out += QChar(char16_t(static_cast<unsigned char>(c)));  // 81, 8D, 8F, 90, 9D
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const QString obtido = portiva::textoDoCsv(bytes);
    const QString esperado = referencia(bytes);
    if (obtido != esperado) {
        std::fprintf(stderr, "textoDoCsv differs from iconv on %zu bytes\n", tamanho);
        std::abort();
    }
    return 0;
}
