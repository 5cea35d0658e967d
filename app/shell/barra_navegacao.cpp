/*
 * Draws the bottom tab bar and reports which tab was tapped. Each destination gets one equally
 * wide item, whose click is re-emitted as a signal carrying the tab. A click does not move the
 * highlight: the owner answers the signal by calling setAtual on the bar, which passes the state
 * down to the items for painting and accessibility.
 */
#include "shell/barra_navegacao.h"

#include "shell/navegacao.h"
#include "widgets/acessibilidade.h"
#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- ItemBarra

ItemBarra::ItemBarra(const Destino& destino, QWidget* parent) : BotaoBase(parent), destino_(destino) {
    // The short label is what gets painted; the full one goes to screen readers and the tooltip.
    setText(destino.rotuloCurto);
    setAccessibleName(destino.rotulo);
    definirPapel(this, QAccessible::PageTab);
    definirSelecionado(this, false);
    setToolTip(destino.rotulo);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ItemBarra::setAtual(bool atual) {
    // Without a real change there is no repaint and no new accessibility state.
    if (atual_ == atual) return;
    atual_ = atual;
    definirSelecionado(this, atual);
    update();
}

void ItemBarra::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred 60 by 30 pill: on an 80 px wide item it spans x 10 to 70 and y 9 to 39, just above
    // the label at y 42.
    const QRectF pilula(width() / 2.0 - 30, 9, 60, 30);
    if (atual_) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.amberSoft);
        p.drawRoundedRect(pilula, pilula.height() / 2, pilula.height() / 2);
    } else if (sobre() || isDown()) {
        QColor veu = pal.text;
        veu.setAlphaF(isDown() ? 0.10 : 0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        p.drawRoundedRect(pilula, pilula.height() / 2, pilula.height() / 2);
    }
    // The ring sits 2 px outside the pill, so its radius grows by the same 2, from 15 to 17.
    if (mostrarAnel()) anelDeFoco(p, pilula.adjusted(-2, -2, 2, 2), pilula.height() / 2 + 2, pal.text);
    const QColor cor = atual_ ? pal.text : pal.muted;
    desenharIcone(p, QRectF(pilula.center().x() - 12, pilula.center().y() - 12, 24, 24),
                  atual_ ? destino_.iconePreenchido : destino_.iconeContorno, cor);
    p.setFont(AppText::fonte(tipo::legenda, atual_ ? QFont::DemiBold : QFont::Medium));
    p.setPen(cor);
    p.drawText(QRectF(0, 42, width(), 18), Qt::AlignHCenter | Qt::AlignVCenter, text());
}

// ---------------------------------------------------------------- BarraNavegacao

BarraNavegacao::BarraNavegacao(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("barra-navegacao"));
    setFixedHeight(kAltura);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(4, 0, 4, 0);
    linha->setSpacing(0);
    for (const Destino& d : destinos()) {
        auto* item = new ItemBarra(d, this);
        item->setObjectName(QStringLiteral("barra-aba-%1").arg(indice(d.aba)));
        connect(item, &QAbstractButton::clicked, this, [this, aba = d.aba] { Q_EMIT abaEscolhida(aba); });
        itens_[d.aba] = item;
        linha->addWidget(item, 1);
    }
    // Matches the tab the shell shows first, before any select call.
    setAtual(Aba::painel);
}

void BarraNavegacao::setAtual(Aba aba) {
    // One pass sets the new item and clears the old one, so the previous tab need not be
    // remembered.
    for (const Destino& d : destinos()) itens_[d.aba]->setAtual(d.aba == aba);
}

void BarraNavegacao::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.fillRect(rect(), pal.surface);
    p.fillRect(QRect(0, 0, width(), 1), pal.border);
}

}  // namespace portiva
