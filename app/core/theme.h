#pragma once

#include <QColor>
#include <QObject>
#include <QVariantAnimation>

namespace portiva {

// Fixed accent colours used across the app (not part of the palette).
namespace cores {
inline constexpr QRgb amber = 0xFFFFC107;
inline constexpr QRgb amberEscuro = 0xFF8A6500;  // amber text on light backgrounds
inline constexpr QRgb verde = 0xFF16A34A;
inline constexpr QRgb laranja = 0xFFD97706;
inline constexpr QRgb azul = 0xFF2563EB;
inline constexpr QRgb fundoEscuroFixo = 0xFF0D0D0D;  // splash
inline constexpr QRgb barraMensagem = 0xFF17171A;     // message bars and chart tooltips
}  // namespace cores

enum class Brilho { Claro, Escuro };

// The named colours every screen reads. One instance per brightness.
struct AppPalette {
    QColor bg, surface, text, muted, border, amberSoft, greenSoft, orangeSoft, blueSoft, surfaceAlt;

    static const AppPalette& light();
    static const AppPalette& dark();
    static const AppPalette& para(Brilho b) { return b == Brilho::Escuro ? dark() : light(); }

    // Every role interpolated linearly per channel (alpha included) at t in [0, 1].
    AppPalette lerp(const AppPalette& outra, double t) const;
    bool operator==(const AppPalette&) const = default;
};

QColor lerpCor(const QColor& a, const QColor& b, double t);

// Logical width from which the wide layout applies (900 itself is wide).
inline constexpr int kLarguraAmpla = 900;
inline bool isWide(int larguraLogica) { return larguraLogica >= kLarguraAmpla; }

// Owns the current palette. A change of brightness fades every role over
// 200 ms; custom-painted widgets read `pal()` when they paint and repaint on
// `mudou`. One instance per application (like the application palette).
class Tema : public QObject {
    Q_OBJECT
public:
    static Tema& atual();

    const AppPalette& pal() const { return pal_; }
    Brilho brilho() const { return brilho_; }
    bool escuro() const { return brilho_ == Brilho::Escuro; }

    // Switches to `b`; animated unless `animar` is false. Same brightness: nothing.
    void aplicar(Brilho b, bool animar = true);
    static constexpr int kDuracaoFadeMs = 200;

Q_SIGNALS:
    void mudou();            // the palette changed (every frame of a fade)
    void brilhoMudou(portiva::Brilho b);

private:
    Tema();
    AppPalette pal_;
    Brilho brilho_ = Brilho::Claro;
    QVariantAnimation fade_;
    AppPalette de_, para_;
};

}  // namespace portiva
