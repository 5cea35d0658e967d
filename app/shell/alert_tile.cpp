/*
 * Draws an alert as a rounded tile whose colours and icon follow the alert's type. Child labels
 * and icons carry the content, while the tile paints only the background, the hover or press veil
 * and the focus ring beneath them. Whether a tap callback was given decides if the tile acts as a
 * button with an arrow or as an inert row.
 */
#include "shell/alert_tile.h"

#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace portiva {

// ---------------------------------------------------------------- estiloAlerta

EstiloAlerta estiloAlerta(const QString& tipo, const AppPalette& pal) {
    if (tipo == QLatin1String("sucesso"))
        return {pal.greenSoft, QColor::fromRgba(cores::verde), QStringLiteral("trending_up_rounded")};
    if (tipo == QLatin1String("aviso"))
        return {pal.orangeSoft, QColor::fromRgba(cores::laranja), QStringLiteral("warning_amber_rounded")};
    // Any type other than the two above, matched exactly, is shown in blue, so an unknown or empty
    // one still gets a full style.
    return {pal.blueSoft, QColor::fromRgba(cores::azul), QStringLiteral("monitor_heart_outlined")};
}

EstiloAlerta estiloAlerta(const QString& tipo) {
    return estiloAlerta(tipo, Tema::atual().pal());
}

// ---------------------------------------------------------------- AlertTile

AlertTile::AlertTile(const Alerta& alerta, std::function<void()> onTap, QWidget* parent)
    : BotaoBase(parent), alerta_(alerta), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("alerta"));
    QSizePolicy pol(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Both labels wrap, so a narrower tile needs more height.
    pol.setHeightForWidth(true);
    setSizePolicy(pol);
    // Not painted as button text, since paintEvent() leaves the words to the labels.
    setText(alerta.titulo);
    setAccessibleName(alerta.titulo);
    setAccessibleDescription(alerta.descricao);
    if (onTap_) {
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (onTap_) onTap_();
        });
    } else {
        tornarInerte();  // not a control: presses go to the list below (drag to scroll)
    }
    // Only the icon and accent colour are used from this style, and neither depends on the
    // palette, so they can be fixed at construction. The background does depend on it and is
    // looked up at each paint.
    const EstiloAlerta e = estiloAlerta(alerta.tipo);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(14, 12, 12, 12);
    linha->setSpacing(espaco::padrao);
    auto* icone = new IconeWidget(e.icone, 22, fixa(e.cor), this);
    // Aligned to the top so the icon stays beside the title when the description runs over several
    // lines.
    linha->addWidget(icone, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(espaco::junto);
    auto* titulo = new Rotulo(alerta.titulo, AppText::strong(tipo::corpo), papel(&AppPalette::text), this);
    titulo->setObjectName(QStringLiteral("alerta-titulo"));
    titulo->setWordWrap(true);
    textos->addWidget(titulo);
    auto* descricao = new Rotulo(alerta.descricao, AppText::muted(tipo::nota), papel(&AppPalette::muted), this);
    descricao->setObjectName(QStringLiteral("alerta-descricao"));
    descricao->setWordWrap(true);
    // A hidden label takes no room in the layout, so an alert without a description has no blank
    // line or extra spacing under its title.
    descricao->setVisible(!alerta.descricao.isEmpty());
    textos->addWidget(descricao);
    // The stretch gives the texts the width left over by the icon and the arrow.
    linha->addLayout(textos, 1);
    if (onTap_) {
        auto* seta = new IconeWidget(QStringLiteral("chevron_right_rounded"), 20, papel(&AppPalette::muted), this);
        seta->setObjectName(QStringLiteral("alerta-seta"));
        linha->addWidget(seta, 0, Qt::AlignVCenter);
    }
}

void AlertTile::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath forma;
    forma.addRoundedRect(r, raio::campo, raio::campo);
    p.fillPath(forma, estiloAlerta(alerta_.tipo, pal).fundo);
    // Without a callback the tile shows no hover or press feedback, matching its inert state. A
    // press takes the stronger veil even while hovered.
    if (onTap_ && (sobre() || isDown())) {
        QColor veu = pal.text;
        veu.setAlphaF(isDown() ? 0.08 : 0.04);
        p.fillPath(forma, veu);
    }
    if (mostrarAnel()) {
        QColor anel = estiloAlerta(alerta_.tipo, pal).cor;
        p.setPen(QPen(anel, 2));
        // Half of the two-pixel pen falls on either side of the path, so an inset of 1 puts the
        // ring's outer edge on the tile's edge; the radius shrinks by the same 1 to keep the
        // corners parallel.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio::campo - 1, raio::campo - 1);
    }
}

}  // namespace portiva
