#include "widgets/tema.h"

#include <QCoreApplication>

namespace portiva {

const AppPalette& AppPalette::light() {
    static const AppPalette p{QColor::fromRgba(0xFFF4F5F9), QColor::fromRgba(0xFFFFFFFF),
                              QColor::fromRgba(0xFF16171B), QColor::fromRgba(0xFF6B7280),
                              QColor::fromRgba(0xFFE7E8EE), QColor::fromRgba(0xFFFFF4CC),
                              QColor::fromRgba(0xFFEAF9EF), QColor::fromRgba(0xFFFFF6E5),
                              QColor::fromRgba(0xFFEAF1FF), QColor::fromRgba(0xFFF4F5F9)};
    return p;
}

const AppPalette& AppPalette::dark() {
    static const AppPalette p{QColor::fromRgba(0xFF121214), QColor::fromRgba(0xFF1B1B1F),
                              QColor::fromRgba(0xFFF4F4F6), QColor::fromRgba(0xFF9A9AA3),
                              QColor::fromRgba(0xFF2C2C31), QColor::fromRgba(0x24FFC107),
                              QColor::fromRgba(0x2916A34A), QColor::fromRgba(0x29D97706),
                              QColor::fromRgba(0x292563EB), QColor::fromRgba(0xFF26262B)};
    return p;
}

QColor lerpCor(const QColor& a, const QColor& b, double t) {
    auto canal = [t](int x, int y) { return qBound(0, qRound(x + (y - x) * t), 255); };
    return QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()),
                  canal(a.alpha(), b.alpha()));
}

AppPalette AppPalette::lerp(const AppPalette& o, double t) const {
    return {lerpCor(bg, o.bg, t),         lerpCor(surface, o.surface, t),
            lerpCor(text, o.text, t),     lerpCor(muted, o.muted, t),
            lerpCor(border, o.border, t), lerpCor(amberSoft, o.amberSoft, t),
            lerpCor(greenSoft, o.greenSoft, t), lerpCor(orangeSoft, o.orangeSoft, t),
            lerpCor(blueSoft, o.blueSoft, t),   lerpCor(surfaceAlt, o.surfaceAlt, t)};
}

Tema& Tema::atual() {
    static Tema* t = [] {
        auto* novo = new Tema();
        if (QCoreApplication::instance()) novo->setParent(QCoreApplication::instance());
        return novo;
    }();
    return *t;
}

Tema::Tema() : pal_(AppPalette::light()) {
    fade_.setDuration(kDuracaoFadeMs);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        pal_ = de_.lerp(para_, v.toDouble());
        Q_EMIT mudou();
    });
    connect(&fade_, &QVariantAnimation::finished, this, [this] {
        pal_ = para_;
        Q_EMIT mudou();
    });
}

void Tema::aplicar(Brilho b, bool animar) {
    if (b == brilho_ && fade_.state() != QAbstractAnimation::Running) return;
    brilho_ = b;
    para_ = AppPalette::para(b);
    fade_.stop();
    if (!animar) {
        pal_ = para_;
        Q_EMIT brilhoMudou(b);
        Q_EMIT mudou();
        return;
    }
    de_ = pal_;
    Q_EMIT brilhoMudou(b);
    fade_.start();
}

}  // namespace portiva
