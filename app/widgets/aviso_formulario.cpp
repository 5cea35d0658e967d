/*
 * Builds a notice from an icon and a wrapping text, and paints a rounded tint behind them. The
 * kind, success or failure, is fixed at construction and picks the object name, the icon and the
 * fill.
 */
#include "widgets/aviso_formulario.h"

#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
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
    h->setSpacing(10);
    auto* icone =
        new IconeWidget(positivo ? QStringLiteral("check_circle_filled") : QStringLiteral("error_outline_rounded"), 18,
                        fixa(positivo ? QColor::fromRgba(cores::verde) : QColor::fromRgba(cores::erro)));
    h->addWidget(icone, 0, Qt::AlignTop);
    texto_ = new Rotulo(texto, AppText::fonte(13.5), papel(&AppPalette::text));
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    h->addWidget(texto_, 1);
    // The alert role is on the notice and not on its label, so the notice itself needs the text as
    // its name.
    setAccessibleName(texto);
    repintarComTema(this);
}

QString AvisoFormulario::texto() const {
    return texto_->text();
}

void AvisoFormulario::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fundo = positivo_ ? Tema::atual().pal().greenSoft : QColor::fromRgba(cores::erro);
    // The failure colour is the same in both themes; at 9% opacity, an alpha of about 23 of 255,
    // the surface behind it shows through and keeps the tint soft on light and dark alike.
    if (!positivo_) fundo.setAlphaF(0.09);
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

}  // namespace portiva
