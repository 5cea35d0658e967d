/*
 * Supplies the two fixed palettes and the single theme object that holds a copy of the one in
 * force. A switch replaces that copy first and signals afterwards, so whoever repaints on the
 * signal already reads the new colours.
 */
#include "widgets/tema.h"

#include <QCoreApplication>

namespace portiva {

const AppPalette& AppPalette::light() {
    static const AppPalette p{QColor::fromRgba(0xFFF4F5F9), QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFF16171B),
                              QColor::fromRgba(0xFF6B7280), QColor::fromRgba(0xFFE7E8EE), QColor::fromRgba(0xFFFFF4CC),
                              QColor::fromRgba(0xFFEAF9EF), QColor::fromRgba(0xFFFFF6E5), QColor::fromRgba(0xFFEAF1FF),
                              QColor::fromRgba(0xFFF4F5F9)};
    return p;
}

const AppPalette& AppPalette::dark() {
    // The four soft tints are translucent here (alpha 0x24 is about 14 %, 0x29 about 16 %), so the
    // surface below shows through; in light() they are opaque.
    static const AppPalette p{QColor::fromRgba(0xFF121214), QColor::fromRgba(0xFF1B1B1F), QColor::fromRgba(0xFFF4F4F6),
                              QColor::fromRgba(0xFF9A9AA3), QColor::fromRgba(0xFF2C2C31), QColor::fromRgba(0x24FFC107),
                              QColor::fromRgba(0x2916A34A), QColor::fromRgba(0x29D97706), QColor::fromRgba(0x292563EB),
                              QColor::fromRgba(0xFF26262B)};
    return p;
}

Tema& Tema::atual() {
    static Tema* t = [] {
        auto* novo = new Tema();
        // The first call decides ownership: with an application object present, the theme becomes
        // its child and is destroyed with it.
        if (QCoreApplication::instance()) novo->setParent(QCoreApplication::instance());
        return novo;
    }();
    return *t;
}

Tema::Tema() : pal_(AppPalette::light()) {}

void Tema::aplicar(Brilho b) {
    // The theme starts as Claro, so a first call with Claro emits nothing.
    if (b == brilho_) return;
    brilho_ = b;
    pal_ = AppPalette::para(b);
    Q_EMIT mudou();
}

}  // namespace portiva
