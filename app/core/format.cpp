#include "core/format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace portiva {

namespace {

// Inserts "." before every group of three digits counted from the right.
QString agrupar(const std::string& inteiro) {
    QString out;
    const auto n = static_cast<qsizetype>(inteiro.size());
    out.reserve(n + n / 3);
    for (qsizetype k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0) out += QLatin1Char('.');
        out += QLatin1Char(inteiro[static_cast<size_t>(k)]);
    }
    return out;
}

QString montar(const std::string& inteiro, const std::string& fracao, bool negativo) {
    QString out;
    if (negativo) out += QLatin1Char('-');
    out += agrupar(inteiro);
    if (!fracao.empty()) {
        out += QLatin1Char(',');
        out += QLatin1String(fracao.data(), static_cast<qsizetype>(fracao.size()));
    }
    return out;
}

// Every finite double has at most 1074 binary, hence decimal, fraction digits,
// so this precision writes its exact value and no rounding has happened yet.
constexpr int kDigitosExatos = 1074;

}  // namespace

namespace detail {

QString fmtInteiro(unsigned long long magnitude, bool negativo, int decimals) {
    std::array<char, 24> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
    const std::string inteiro(buf.data(), r.ptr);
    return montar(inteiro, std::string(static_cast<size_t>(std::max(decimals, 0)), '0'), negativo);
}

}  // namespace detail

QString fmtNum(double v, int decimals) {
    if (decimals < 0) decimals = 0;
    const bool negativo = v < 0;
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return negativo ? QStringLiteral("-∞") : QStringLiteral("∞");

    // Exact decimal expansion of |v|, then round by hand: the library rounds
    // exact halves to even, while here they go up (2.5 -> 3). A digit >= 5 after
    // the kept ones means the exact value is at or above the half.
    std::array<char, 320 + kDigitosExatos> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::fixed, kDigitosExatos);
    const std::string exato(buf.data(), r.ptr);
    const size_t ponto = exato.find('.');
    std::string digitos = exato.substr(0, ponto) + exato.substr(ponto + 1, static_cast<size_t>(decimals));
    const char seguinte = exato[ponto + 1 + static_cast<size_t>(decimals)];
    if (seguinte >= '5') {
        size_t k = digitos.size();
        while (k > 0) {
            --k;
            if (digitos[k] == '9') {
                digitos[k] = '0';
            } else {
                ++digitos[k];
                break;
            }
            if (k == 0) digitos.insert(digitos.begin(), '1');
        }
    }
    const size_t nInteiro = digitos.size() - static_cast<size_t>(decimals);
    return montar(digitos.substr(0, nInteiro), digitos.substr(nInteiro), negativo);
}

QString fmtValor(double x) {
    return fmtNum(x, x == std::round(x) ? 0 : 1);
}

QString fmtVariacao(double x) {
    const QString sinal = x >= 0 ? QStringLiteral("+") : QStringLiteral("-");
    const double magnitude = x == 0 ? 0.0 : std::fabs(x);
    return sinal + fmtNum(magnitude, 1) + QLatin1Char('%');
}

QString two(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString fmtData(const QDate& d) {
    return two(d.day()) + QLatin1Char('/') + two(d.month()) + QLatin1Char('/') + QString::number(d.year());
}

QString isoData(const QDate& d) {
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + two(d.month()) +
           QLatin1Char('-') + two(d.day());
}

std::optional<QDate> parseIso(const QString& s) {
    if (s.size() < 10) return std::nullopt;
    // "YYYY-MM-DD": ASCII digits at every place but the two separators.
    for (qsizetype k = 0; k < 10; ++k) {
        const QChar c = s.at(k);
        if (k == 4 || k == 7) {
            if (c != QLatin1Char('-')) return std::nullopt;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    const QDate d(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
    // A day or month out of range (30 February, month 13) is no date.
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString isoParaBr(const QString& s) {
    const auto d = parseIso(s);
    return d ? fmtData(*d) : s;
}

namespace {

// The first character (a whole code point, not half a surrogate pair), upper-cased.
QString primeiraMaiuscula(const QString& palavra) {
    const qsizetype n = palavra.at(0).isHighSurrogate() && palavra.size() > 1 ? 2 : 1;
    return palavra.left(n).toUpper();
}

}  // namespace

QString iniciais(const QString& nome) {
    const QStringList partes = nome.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (partes.isEmpty()) return QStringLiteral("?");
    if (partes.size() == 1) return primeiraMaiuscula(partes.first());
    return primeiraMaiuscula(partes.first()) + primeiraMaiuscula(partes.last());
}

}  // namespace portiva
