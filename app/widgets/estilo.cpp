#include "widgets/estilo.h"

#include "widgets/tema.h"

#include <QFontDatabase>

#include <cmath>

namespace portiva {

void seguirTema(QWidget* dono, std::function<void()> aplicar) {
    aplicar();
    QObject::connect(&Tema::atual(), &Tema::mudou, dono, std::move(aplicar));
}

void repintarComTema(QWidget* w) {
    QObject::connect(&Tema::atual(), &Tema::mudou, w, qOverload<>(&QWidget::update));
}

void garantirFontes() {
    static const bool feito = [] {
        for (const char* f : {"Inter-Regular", "Inter-Medium", "Inter-SemiBold", "Inter-Bold", "Inter-ExtraBold",
                              "Sora-Regular", "Sora-SemiBold", "Sora-Bold", "Sora-ExtraBold"})
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(f)));
        return true;
    }();
    (void)feito;
}

namespace AppText {
QFont fonte(double tamanho, int peso, const QString& familia) {
    garantirFontes();
    QFont f(familia);
    // Sizes are logical pixels; points at 96 dpi keep fractional sizes such as 12.5.
    f.setPointSizeF(tamanho * 72.0 / 96.0);
    f.setWeight(static_cast<QFont::Weight>(peso));
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}
QFont title(double tamanho) {
    return fonte(tamanho, QFont::Bold, QStringLiteral("Sora"));
}
QFont strong(double tamanho) {
    return fonte(tamanho, QFont::DemiBold);
}
QFont muted(double tamanho) {
    return fonte(tamanho, QFont::Normal);
}
QFont value() {
    return fonte(28, QFont::Bold, QStringLiteral("Sora"));
}
}  // namespace AppText

double luminanciaRelativa(const QColor& cor) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(cor.redF()) + 0.7152 * linear(cor.greenF()) + 0.0722 * linear(cor.blueF());
}

QColor adaptiveInk(const QColor& cor, bool escuro) {
    if (escuro && luminanciaRelativa(cor) < 0.05) return AppPalette::dark().text;
    return cor;
}
QColor adaptiveInk(const QColor& cor) {
    return adaptiveInk(cor, Tema::atual().escuro());
}

}  // namespace portiva
