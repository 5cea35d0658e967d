/*
 * Holds the two palettes, the colour arithmetic that keeps text readable, and the application's
 * current theme. legivel searches for a passing colour with contraste, which compares the
 * luminances of two colours. Tema starts light, and aplicar swaps the palette before telling
 * listeners.
 */
#include "widgets/tema.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace portiva {

// The values fill AppPalette by position, so they must follow the order of its fields.
const AppPalette& AppPalette::light() {
    static const AppPalette p{QColor::fromRgba(0xFFF4F5F9), QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFF16171B),
                              QColor::fromRgba(0xFF6B7280), QColor::fromRgba(0xFFE7E8EE), QColor::fromRgba(0xFFFFF4CC),
                              QColor::fromRgba(0xFFEAF9EF), QColor::fromRgba(0xFFFFF6E5), QColor::fromRgba(0xFFEAF1FF),
                              QColor::fromRgba(0xFFF4F5F9)};
    return p;
}

// The four soft tones are translucent here, unlike the light ones, so lay them over a surface with
// sobre before measuring contrast.
const AppPalette& AppPalette::dark() {
    static const AppPalette p{QColor::fromRgba(0xFF121214), QColor::fromRgba(0xFF1B1B1F), QColor::fromRgba(0xFFF4F4F6),
                              QColor::fromRgba(0xFF9A9AA3), QColor::fromRgba(0xFF2C2C31), QColor::fromRgba(0x24FFC107),
                              QColor::fromRgba(0x2916A34A), QColor::fromRgba(0x29D97706), QColor::fromRgba(0x292563EB),
                              QColor::fromRgba(0xFF26262B)};
    return p;
}

namespace {
double canal(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// Ignores alpha; black gives 0 and white 1.
double luminancia(const QColor& c) {
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
}  // namespace

double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    // Argument order does not matter. White against black gives 1.05 / 0.05 = 21, the highest
    // ratio.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor sobre(const QColor& frente, const QColor& base) {
    const double a = frente.alphaF();
    return QColor::fromRgbF(static_cast<float>(frente.redF() * a + base.redF() * (1 - a)),
                            static_cast<float>(frente.greenF() * a + base.greenF() * (1 - a)),
                            static_cast<float>(frente.blueF() * a + base.blueF() * (1 - a)));
}

QColor legivel(const QColor& cor, const QColor& fundo, double minimo) {
    if (contraste(cor, fundo) >= minimo) return cor;
    // Near 0.18 both extremes contrast about equally: white gives 1.05 / 0.23 ≈ 4.57, black 0.23 /
    // 0.05 = 4.6. Either direction can therefore reach the default 4.5.
    const bool clarear = luminancia(fundo) < 0.18;
    float h = 0, s = 0, l = 0, a = 1;
    cor.toHsl().getHslF(&h, &s, &l, &a);
    // A hundred steps of 0.01 span the whole lightness range, and the first passing step is the
    // smallest change.
    for (int passo = 0; passo < 100; ++passo) {
        l = std::clamp(l + (clarear ? 0.01F : -0.01F), 0.0F, 1.0F);
        const QColor c = QColor::fromHslF(h, s, l, a);
        if (contraste(c, fundo) >= minimo) return c;
    }
    // Reached when `minimo` is out of reach, so the result may still fall short of it.
    return clarear ? QColor(Qt::white) : QColor(Qt::black);
}

Tema& Tema::atual() {
    static Tema* t = [] {
        auto* novo = new Tema();
        // The application, if it exists by now, owns and deletes the theme.
        if (QCoreApplication::instance()) novo->setParent(QCoreApplication::instance());
        return novo;
    }();
    return *t;
}

// Must match the initial `brilho_`, since aplicar returns early for an unchanged brightness.
Tema::Tema() : pal_(AppPalette::light()) {}

void Tema::aplicar(Brilho b) {
    if (b == brilho_) return;
    brilho_ = b;
    pal_ = AppPalette::para(b);
    Q_EMIT mudou();
}

}  // namespace portiva
