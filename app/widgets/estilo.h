#pragma once

#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace portiva {

// A colour read from the current palette at paint time, so a widget follows
// the theme fade without being rebuilt.
using CorTema = std::function<QColor(const AppPalette&)>;
inline CorTema papel(QColor AppPalette::*role) {
    return [role](const AppPalette& p) { return p.*role; };
}
inline CorTema fixa(QColor c) {
    return [c](const AppPalette&) { return c; };
}
inline CorTema fixa(QRgb c) {
    return fixa(QColor::fromRgba(c));
}
// Without this, Qt::white would convert to the QRgb 3 (a transparent blue).
inline CorTema fixa(Qt::GlobalColor c) {
    return fixa(QColor(c));
}

// Runs `aplicar` now and on every palette change while `dono` lives.
void seguirTema(QWidget* dono, std::function<void()> aplicar);
// Repaints `w` on every palette change while it lives (custom-painted widgets).
void repintarComTema(QWidget* w);

// The four shared text styles (sizes in logical pixels).
namespace AppText {
QFont title(double tamanho);       // "Sora", bold
QFont strong(double tamanho);      // semi-bold
QFont muted(double tamanho = tipo::nota);  // normal
QFont value();                     // "Sora" 28, bold
QFont fonte(double tamanho, int peso = QFont::Normal, const QString& familia = QStringLiteral("Inter"));
QFont mono(double tamanho);        // the system's fixed-pitch face (tokens, identifiers)
}  // namespace AppText

// Registers the bundled faces the first frame uses (the other faces are
// registered by AppText::fonte when a font first asks for them).
void garantirFontes();
// Registers the bundled face of `familia` nearest to `peso` (the one font
// matching picks), for fonts made without AppText::fonte.
void garantirFonte(const QString& familia, int peso);

// In the dark theme a near-black ink (relative luminance below 0.05) becomes
// the dark theme's text colour; everything else is unchanged.
QColor adaptiveInk(const QColor& cor);
QColor adaptiveInk(const QColor& cor, bool escuro);
double luminanciaRelativa(const QColor& cor);

}  // namespace portiva
