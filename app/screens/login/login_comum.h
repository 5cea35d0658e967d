#pragma once

#include <QColor>
#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace portiva::login {

// The sign-in page is dark whatever the theme: its colours are its own.
QColor cor(QRgb c);
QColor comOpacidade(QRgb c, double a);
// A plain-text label (a refusal's text comes from the server: never markup).
QLabel* rotulo(const QString& texto, const QFont& fonte, const QColor& c, QWidget* pai);
// A Material icon "<nome>_<estilo>" in a fixed colour, `lado` pixels square.
QWidget* iconeFixo(const QString& nome, const QString& estilo, QRgb c, int lado, QWidget* pai);

}  // namespace portiva::login
