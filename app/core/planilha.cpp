#include "core/planilha.h"

#include <QStringDecoder>

#include <array>

namespace portiva {

namespace {

// Bytes 0x80-0x9F of windows-1252 as the WHATWG index maps them; the five
// unassigned bytes keep their own value (C1 controls).
constexpr std::array<char16_t, 32> kWindows1252Alto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

bool continuacao(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Well-formed UTF-8 (Unicode table 3-7): no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence.
bool utf8Valido(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype k = 0;
    while (k < n) {
        const unsigned char c = p[k];
        if (c < 0x80) {
            ++k;
            continue;
        }
        int seguintes = 0;
        unsigned char min = 0x80, max = 0xBF;  // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            seguintes = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguintes = 2;
            if (c == 0xE0) min = 0xA0;
            if (c == 0xED) max = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguintes = 3;
            if (c == 0xF0) min = 0x90;
            if (c == 0xF4) max = 0x8F;
        } else {
            return false;  // a lone continuation byte, C0, C1 or F5-FF
        }
        if (n - k - 1 < seguintes) return false;
        if (p[k + 1] < min || p[k + 1] > max) return false;
        for (int x = 2; x <= seguintes; ++x)
            if (!continuacao(p[k + x])) return false;
        k += seguintes + 1;
    }
    return true;
}

QString deWindows1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        *d++ = QChar(c >= 0x80 && c <= 0x9F ? kWindows1252Alto[c - 0x80] : char16_t(c));
    }
    return out;
}

}  // namespace

bool extensaoDePlanilha(const QString& nome) {
    if (nome.size() < 4) return false;
    const QString minusculo = nome.toLower();
    return minusculo.endsWith(QLatin1String(".csv")) || minusculo.endsWith(QLatin1String(".txt"));
}

bool planilhaBinaria(const QByteArray& bytes) {
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06") ||
           bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

QString textoDoCsv(const QByteArray& bytes) {
    if (!utf8Valido(bytes)) return deWindows1252(bytes);
    const QByteArrayView texto = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
    // Only one mark goes: fromUtf8 would silently drop a second one too.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(texto);
}

}  // namespace portiva
