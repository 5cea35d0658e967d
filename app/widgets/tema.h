#pragma once

#include <QColor>
#include <QObject>

namespace portiva {

// The fixed colours of the app (not part of the palette): the one list of
// colour tokens. Every other colour is a role of AppPalette.
namespace cores {
inline constexpr QRgb amber = 0xFFFFC107;
inline constexpr QRgb amberEscuro = 0xFF8A6500;  // amber text on light backgrounds
inline constexpr QRgb selecao = 0x66FFC107;      // selected text in fields
inline constexpr QRgb verde = 0xFF16A34A;
inline constexpr QRgb laranja = 0xFFD97706;
inline constexpr QRgb azul = 0xFF2563EB;
inline constexpr QRgb violeta = 0xFF7C3AED;
inline constexpr QRgb erro = 0xFFEF4444;  // errors, bad changes, the waste chart
// A form sheet's error box: its text (light theme), its icon and text (dark theme).
inline constexpr QRgb erroTextoClaro = 0xFFB91C1C;
inline constexpr QRgb erroIconeEscuro = 0xFFFF8A8A;
inline constexpr QRgb erroTextoEscuro = 0xFFFFB4B4;
inline constexpr QRgb preto = 0xFF000000;
inline constexpr QRgb tinta = 0xFF0D0D0D;              // near-black series ink (lightened in the dark theme)
inline constexpr QRgb fundoEscuroFixo = 0xFF0D0D0D;    // splash, side menu
inline constexpr QRgb barraMensagem = 0xFF17171A;      // message bars and chart tooltips
inline constexpr QRgb textoSobreEscuro = 0xFFF4F4F6;   // text on the fixed dark surfaces
inline constexpr QRgb iconeSobreEscuro = 0xFFB0B0B8;   // secondary icons there (close, exit)
inline constexpr QRgb negadoSobreEscuro = 0xFFFCA5A5;  // a denied pass's icon on the message bar
inline constexpr QRgb veu = 0x8A000000;                // scrim under sheets and dialogs
inline constexpr QRgb sombraLonga = 0x0D101114;        // light-theme card shadows
inline constexpr QRgb sombraCurta = 0x0A101114;
// The side menu (dark in both themes).
inline constexpr QRgb menuItemAtual = 0xFF2A2210;
inline constexpr QRgb menuTexto = 0xFFD4D4D8;
inline constexpr QRgb menuDivisor = 0xFF26262B;
inline constexpr QRgb menuPerfil = 0xFF9A9AA3;
inline constexpr QRgb online = 0xFF22C55E;
// The login screen (dark in both themes).
inline constexpr QRgb loginCinza = 0xFFB0B0B0;
inline constexpr QRgb loginDica = 0xFF6E6E6E;
inline constexpr QRgb loginCampo = 0xFF1A1A1A;
inline constexpr QRgb loginContorno = 0xFF2A2A2A;
inline constexpr QRgb loginErroIcone = 0xFFFF8A8A;
inline constexpr QRgb loginErroTexto = 0xFFFFB4B4;
inline constexpr QRgb loginInfoIcone = 0xFF93B4F8;
inline constexpr QRgb loginInfoTexto = 0xFFC7D7FB;
inline constexpr QRgb loginTextoInativo = 0x6EFFFFFF;  // a disabled field's text there
inline constexpr QRgb loginBarraRolagem = 0x2EFFFFFF;  // its thin scroll bar
// A person's initials (the cycle by position or id).
inline constexpr QRgb avatares[] = {violeta, tinta, laranja, 0xFF0E9F6E, azul};
// "No local" / "Presente agora": green text on a green tint.
inline constexpr QRgb presenteFundo = 0x2922C55E;
// The dark theme's hairline round a surface that floats over the cards (message bar, menus).
inline constexpr QRgb contornoFlutuante = 0x38FFFFFF;
}  // namespace cores

enum class Brilho { Claro, Escuro };

// The named colours every screen reads. One instance per brightness.
struct AppPalette {
    QColor bg, surface, text, muted, border, amberSoft, greenSoft, orangeSoft, blueSoft, surfaceAlt;

    static const AppPalette& light();
    static const AppPalette& dark();
    static const AppPalette& para(Brilho b) { return b == Brilho::Escuro ? dark() : light(); }

    bool operator==(const AppPalette&) const = default;
};

// Contrast ratio of two opaque colours (WCAG 2.1: 4.5 for text, 3 for a
// focus ring or a field's edge).
double contraste(const QColor& a, const QColor& b);
// `frente` (maybe translucent) laid over the opaque `base`.
QColor sobre(const QColor& frente, const QColor& base);
// `cor` with its hue and saturation kept, its lightness moved (darker on a
// light `fundo`, lighter on a dark one) just enough to reach `minimo`:1.
// The fixed tones of pills and changes pass in one theme only.
QColor legivel(const QColor& cor, const QColor& fundo, double minimo = 4.5);

// Logical width from which the wide layout applies (900 itself is wide).
inline constexpr int kLarguraAmpla = 900;
inline bool isWide(int larguraLogica) {
    return larguraLogica >= kLarguraAmpla;
}

// Owns the current palette. Custom-painted widgets read `pal()` when they
// paint and repaint on `mudou` (repintarComTema). A change is switched at
// once: the root shows it by cross-fading a picture of the old window over
// kDuracaoFadeMs. One instance per application (like the application palette).
class Tema : public QObject {
    Q_OBJECT
public:
    static Tema& atual();

    const AppPalette& pal() const { return pal_; }
    Brilho brilho() const { return brilho_; }
    bool escuro() const { return brilho_ == Brilho::Escuro; }

    // Switches to `b`. Same brightness: nothing.
    void aplicar(Brilho b);
    static constexpr int kDuracaoFadeMs = 200;

Q_SIGNALS:
    void mudou();

private:
    Tema();
    AppPalette pal_;
    Brilho brilho_ = Brilho::Claro;
};

}  // namespace portiva
