#pragma once

#include "core/theme.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <functional>

class QPainter;
class QTimer;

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
inline CorTema fixa(QRgb c) { return fixa(QColor::fromRgba(c)); }

// Runs `aplicar` now and on every palette change while `dono` lives.
void seguirTema(QWidget* dono, std::function<void()> aplicar);

// The four shared text styles (sizes in logical pixels).
namespace AppText {
QFont title(double tamanho);              // "Sora", bold
QFont strong(double tamanho);             // semi-bold
QFont muted(double tamanho = 13);         // normal
QFont value();                            // "Sora" 28, bold
QFont fonte(double tamanho, int peso = QFont::Normal, const QString& familia = QStringLiteral("Inter"));
}  // namespace AppText

// Registers the bundled font files once per process.
void garantirFontes();

// Tinted Material icon "<name>_<style>" (e.g. "person_rounded") drawn into `area`.
void desenharIcone(QPainter& p, const QRectF& area, const QString& icone, const QColor& cor);
QPixmap pixmapIcone(const QString& icone, const QColor& cor, int lado, qreal dpr = 1.0);

// In the dark theme a near-black ink (relative luminance below 0.05) becomes
// the dark theme's text colour; everything else is unchanged.
QColor adaptiveInk(const QColor& cor);
QColor adaptiveInk(const QColor& cor, bool escuro);
double luminanciaRelativa(const QColor& cor);

// Icon ("<name>_<style>") of a summary card's key; case-sensitive.
QString iconeCard(const QString& chave);

// Label whose colour follows the theme.
class Rotulo : public QLabel {
    Q_OBJECT
public:
    Rotulo(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent = nullptr);
    void setCor(CorTema cor);
    QColor corAtual() const;

private:
    void aplicarCor();
    CorTema cor_;
};

// A single icon painted in a theme colour.
class IconeWidget : public QWidget {
    Q_OBJECT
public:
    IconeWidget(const QString& icone, int lado, CorTema cor, QWidget* parent = nullptr);
    void setIcone(const QString& icone);
    void setCor(CorTema cor);
    const QString& icone() const { return icone_; }
    QColor corAtual() const;
    QSize sizeHint() const override { return {lado_, lado_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icone_;
    int lado_;
    CorTema cor_;
};

// Indeterminate circular progress indicator.
class Spinner : public QWidget {
    Q_OBJECT
public:
    Spinner(int lado, double traco, CorTema cor, QWidget* parent = nullptr);
    void setFundo(CorTema fundo) { fundo_ = std::move(fundo); update(); }  // filled disc behind the arc
    QSize sizeHint() const override { return {lado_, lado_}; }

    // Draws one frame of the indicator at time `ms` (also used by buttons).
    static void pintar(QPainter& p, const QRectF& area, double traco, const QColor& cor, qint64 ms);
    static qint64 agora();  // shared animation clock

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    int lado_;
    double traco_;
    CorTema cor_, fundo_;
    QTimer* timer_;
};

}  // namespace portiva
