#pragma once

#include <QMargins>

namespace portiva {

// The app's sizes by role, in logical pixels: the one list of font sizes,
// spacings and corner radii, next to the colour tokens of widgets/tema.h.
// A size that recurs is named here, so a change of scale is made once (the
// `camadas/medidas` test fails on a literal font size, spacing or radius in
// the screens).

// The type scale (AppText::title/strong/muted/fonte take these).
namespace tipo {
inline constexpr double miudo = 10.5;        // the smallest: the alert bell's count, chart axes
inline constexpr double etiqueta = 11;       // small tags, a message's time
inline constexpr double detalhe = 11.5;      // pills, a last signal, small details
inline constexpr double legenda = 12;        // captions, field errors, legends, navigation tabs
inline constexpr double apoio = 12.5;        // muted labels, chips, secondary lines of a row
inline constexpr double nota = 13;           // descriptions and notes (AppText::muted's default)
inline constexpr double corpoMenor = 13.5;   // empty notes, settings tabs, a sheet's text
inline constexpr double corpo = 14;          // the app's font, buttons, menus, bar messages
inline constexpr double corpoMaior = 14.5;   // fields, a row's name, form buttons
inline constexpr double subtitulo = 15;      // section titles, a list's names, side menu items
inline constexpr double tituloCartao = 16;   // a card's title
inline constexpr double assinatura = 17;   // the login's "Feito pela Tarvo"
inline constexpr double tituloFolha = 18;    // sheets and dialogs
inline constexpr double numero = 20;         // a figure standing alone (the assistant's precision)
inline constexpr double tituloPagina = 22;   // the page header
inline constexpr double valor = 28;          // a stat card's value (AppText::value)
}  // namespace tipo

// Spacing between the items of a layout (setSpacing, addSpacing).
namespace espaco {
inline constexpr int colado = 2;    // a title over its subtitle
inline constexpr int junto = 3;     // a setting's or an alert's name over its description
inline constexpr int minimo = 4;
inline constexpr int curto = 6;
inline constexpr int pequeno = 8;   // controls in a row
inline constexpr int medio = 10;
inline constexpr int padrao = 12;   // cards in a column, rows of a form
inline constexpr int amplo = 14;
inline constexpr int grande = 16;   // sections of a tab
inline constexpr int largo = 18;    // above a sheet's or a card's buttons
}  // namespace espaco

// Corner radii (drawRoundedRect, addRoundedRect, rounded panels).
namespace raio {
inline constexpr double alca = 2;       // a thin scroll bar's handle
inline constexpr double dica = 6;       // chart tooltips
inline constexpr double realce = 8;     // a highlighted item inside a menu or a calendar, a bar's button
inline constexpr double pequeno = 10;   // message bars, small tiles
inline constexpr double padrao = 12;    // menus, chips, boxes inside cards, list buttons
inline constexpr double campo = 14;     // fields, form buttons, alert tiles, choice boxes
inline constexpr double cartao = 16;    // cards
inline constexpr double dialogo = 24;    // a dialog's panel
inline constexpr double folha = 28;     // a sheet's top corners
}  // namespace raio

// Inner margins that recur.
namespace margem {
inline constexpr QMargins folha{20, 22, 20, 20};  // a sheet's content under its handle
inline constexpr QMargins caixa{14, 12, 14, 12};  // a tile or box inside a card
}  // namespace margem

}  // namespace portiva
