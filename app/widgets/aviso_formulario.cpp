/*
 * Shows an icon beside wrapping text on a rounded fill, green for success and red for an error.
 * The constructor builds the plain form, and erroDeFolha() starts from it, sets deFolha_ and
 * recolours both children. Fill and outline are not stored: each paint works them out from the two
 * flags and, for success, the current theme.
 */
#include "widgets/aviso_formulario.h"

#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- AvisoFormulario

AvisoFormulario::AvisoFormulario(const QString& texto, bool positivo, QWidget* parent)
    : QWidget(parent), positivo_(positivo) {
    setObjectName(positivo ? QStringLiteral("aviso-sucesso") : QStringLiteral("aviso-erro"));
    // Readers speak it as it shows, like a live region.
    definirPapel(this, QAccessible::AlertMessage);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(espaco::medio);
    icone_ = new IconeWidget(positivo ? QStringLiteral("check_circle_filled") : QStringLiteral("error_outline_rounded"),
                             18, fixa(positivo ? QColor::fromRgba(cores::verde) : QColor::fromRgba(cores::erro)));
    // Top alignment keeps the icon beside the first line when the text wraps.
    h->addWidget(icone_, 0, Qt::AlignTop);
    texto_ = new Rotulo(texto, AppText::fonte(tipo::corpoMenor), papel(&AppPalette::text));
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    h->addWidget(texto_, 1);
    // The alert role is on this widget and not on the label, so the text is needed here as its
    // name.
    setAccessibleName(texto);
    repintarComTema(this);
}

AvisoFormulario* AvisoFormulario::erroDeFolha(const QString& texto, QWidget* parent) {
    auto* a = new AvisoFormulario(texto, false, parent);
    a->deFolha_ = true;
    // Light and dark differ here, so the colour is chosen from the palette in use.
    auto porBrilho = [](QRgb claro, QRgb escuro) {
        // The two colours are captured by value because the returned function outlives this call.
        return [claro, escuro](const AppPalette& pal) {
            return QColor::fromRgba(pal == AppPalette::dark() ? escuro : claro);
        };
    };
    a->icone_->setCor(porBrilho(cores::erro, cores::erroIconeEscuro));
    a->texto_->setCor(porBrilho(cores::erroTextoClaro, cores::erroTextoEscuro));
    return a;
}

QString AvisoFormulario::texto() const {
    return texto_->text();
}

QColor AvisoFormulario::corFundo() const {
    if (positivo_) return Tema::atual().pal().greenSoft;
    QColor c = QColor::fromRgba(cores::erro);
    c.setAlphaF(deFolha_ ? 0.12 : 0.09);
    return c;
}

QColor AvisoFormulario::corContorno() const {
    // Zero alpha is what paintEvent() tests to paint without a pen.
    if (!deFolha_) return Qt::transparent;
    QColor c = QColor::fromRgba(cores::erro);
    c.setAlphaF(0.5);
    return c;
}

QColor AvisoFormulario::corTexto() const {
    return texto_->corAtual();
}

void AvisoFormulario::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor contorno = corContorno();
    p.setPen(contorno.alpha() ? QPen(contorno, 1) : QPen(Qt::NoPen));
    p.setBrush(corFundo());
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the stroke inside the
    // widget: at width 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 1 and 199 to
    // 200.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), raio::padrao, raio::padrao);
}

}  // namespace portiva
