#include "widgets/estilo.h"

#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QFontDatabase>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace portiva {

void seguirTema(QWidget* dono, std::function<void()> aplicar) {
    aplicar();
    QObject::connect(&Tema::atual(), &Tema::mudou, dono, std::move(aplicar));
}

void repintarComTema(QWidget* w) {
    QObject::connect(&Tema::atual(), &Tema::mudou, w, qOverload<>(&QWidget::update));
}

namespace {
// The bundled faces: the four Inter weights of the login screen are
// registered at start; every other face when a font first asks for it.
struct Face {
    const char* arquivo;
    const char* familia;
    int peso;
    bool registrada = false;
};
Face kFaces[] = {
    {"Inter-Regular", "Inter", QFont::Normal},      {"Inter-Medium", "Inter", QFont::Medium},
    {"Inter-SemiBold", "Inter", QFont::DemiBold},   {"Inter-Bold", "Inter", QFont::Bold},
    {"Inter-ExtraBold", "Inter", QFont::ExtraBold}, {"Sora-Regular", "Sora", QFont::Normal},
    {"Sora-SemiBold", "Sora", QFont::DemiBold},     {"Sora-Bold", "Sora", QFont::Bold},
    {"Sora-ExtraBold", "Sora", QFont::ExtraBold},
};

void registrar(Face& f) {
    if (f.registrada) return;
    f.registrada = true;
    const QString caminho = QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(f.arquivo));
    // Stored uncompressed in the library: the font database reads the bytes
    // where they are mapped (they live as long as the process).
    const QResource recurso(caminho);
    if (recurso.isValid() && recurso.compressionAlgorithm() == QResource::NoCompression && recurso.data())
        QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(recurso.data()), recurso.size()));
    else
        QFontDatabase::addApplicationFont(caminho);
}

}  // namespace

void garantirFonte(const QString& familia, int peso) {
    // The nearest weight (both on a tie), as font matching chooses among faces.
    int distancia = std::numeric_limits<int>::max();
    for (const Face& f : kFaces)
        if (familia.compare(QLatin1String(f.familia), Qt::CaseInsensitive) == 0)
            distancia = std::min(distancia, std::abs(f.peso - peso));
    for (Face& f : kFaces)
        if (familia.compare(QLatin1String(f.familia), Qt::CaseInsensitive) == 0 && std::abs(f.peso - peso) == distancia)
            registrar(f);
}

void garantirFontes() {
    static const bool feito = [] {
        for (Face& f : kFaces)
            if (QLatin1String(f.familia) == QLatin1String("Inter") && f.peso <= QFont::Bold) registrar(f);
        return true;
    }();
    (void)feito;
}

namespace AppText {
QFont fonte(double tamanho, int peso, const QString& familia) {
    garantirFontes();
    garantirFonte(familia, peso);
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
    return fonte(tipo::valor, QFont::Bold, QStringLiteral("Sora"));
}
QFont mono(double tamanho) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(qRound(tamanho));
    return f;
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
