#pragma once

#include <QDate>
#include <QString>

#include <concepts>
#include <optional>
#include <type_traits>

// Brazilian written forms of numbers and dates. Fixed formats, never the
// platform's locale: the screens must read the same on every machine.
namespace portiva {

namespace detail {
QString fmtInteiro(unsigned long long magnitude, bool negativo, int decimals);
}

// "." between thousands, "," before the decimals; rounds from the exact binary
// value with exact halves upwards; a negative value keeps its "-" even when
// the rounded text is all zeros.
QString fmtNum(double v, int decimals = 0);

// Integers are written exactly (no trip through double).
template <std::integral T>
requires(!std::same_as<T, bool>) QString fmtNum(T v, int decimals = 0) {
    if constexpr (std::is_signed_v<T>) {
        const bool negativo = v < 0;
        // Negate in unsigned arithmetic so the lowest value does not overflow.
        const auto u = static_cast<unsigned long long>(static_cast<long long>(v));
        return detail::fmtInteiro(negativo ? 0ULL - u : u, negativo, decimals);
    } else {
        return detail::fmtInteiro(static_cast<unsigned long long>(v), false, decimals);
    }
}

// Whole values without decimals, others with one.
QString fmtValor(double x);
// Signed percentage with one decimal: "+12,3%", "-0,0%".
QString fmtVariacao(double x);
// At least two digits, padded with "0".
QString two(int n);
// "07/03/2025"
QString fmtData(const QDate& d);
// "2025-03-07", the form the server expects in queries.
QString isoData(const QDate& d);
// The date at the start of an ISO text ("2025-03-07T14:05:00"); the rest is ignored.
std::optional<QDate> parseIso(const QString& s);
// fmtData of a text that begins with an ISO date, else the text unchanged.
QString isoParaBr(const QString& s);
// One or two upper-case initials of a name, or "?".
QString iniciais(const QString& nome);

}  // namespace portiva
