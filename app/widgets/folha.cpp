/*
 * Builds a panel with a scrolling body and an optional footer, and derives its rectangle from what
 * they hold. Layout requests from either one, a new footer or new limits lead to a reposition. The
 * body is set before the sheet opens, and mostrarFolha then waits on the closing notice for the
 * result.
 */
#include "widgets/folha.h"

#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"
#include "widgets/painel_arredondado.h"
#include "widgets/sobreposicao.h"
#include "widgets/tema.h"

#include <QCoroSignal>
#include <QScrollArea>
#include <QVBoxLayout>

namespace portiva {

// ---------------------------------------------------------------- Folha

Folha::Folha(QWidget* janela) : Sobreposicao(janela) {
    setObjectName(QStringLiteral("folha"));
    painel_ = new PainelArredondado(this, papel(&AppPalette::bg), kRaio, true);
    painel_->setObjectName(QStringLiteral("folha-painel"));
    definirPapel(painel_, QAccessible::Dialog);
    auto* l = new QVBoxLayout(painel_);
    l->setContentsMargins(0, 0, 0, 0);
    rolagem_ = new QScrollArea(painel_);
    rolagem_->setFrameShape(QFrame::NoFrame);
    // The content is stretched to the viewport's width, which is why no horizontal bar is needed.
    rolagem_->setWidgetResizable(true);
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem_->setFocusPolicy(Qt::NoFocus);
    rolagem_->viewport()->setAutoFillBackground(false);
    rolagem_->setAutoFillBackground(false);
    l->addWidget(rolagem_);
}

Folha::Folha(QWidget* janela, const Builder& builder) : Folha(janela) {
    // While the builder runs the panel exists but conteudo_ is still null, so code reachable from
    // a builder, such as definirRodape, must cope with that.
    definirConteudo(builder ? builder(*this) : nullptr);
    abrir();
}

void Folha::definirConteudo(QWidget* conteudo) {
    // A null content becomes an empty widget, so conteudo_ is non-null from here on. The scroll
    // area takes ownership of it.
    conteudo_ = conteudo ? conteudo : new QWidget;
    rolagem_->setWidget(conteudo_);
    // setWidget turns background filling back on, which would square the rounded corners.
    conteudo_->setAutoFillBackground(false);
    conteudo_->installEventFilter(this);
}

void Folha::definirRodape(QWidget* rodape) {
    if (!rodape) return;
    rodape_ = new QWidget(painel_);
    rodape_->setObjectName(QStringLiteral("rodape-folha"));
    auto* l = new QVBoxLayout(rodape_);
    l->setContentsMargins(20, 0, 20, 20);
    l->addWidget(rodape);
    painel_->layout()->addWidget(rodape_);
    rodape_->installEventFilter(this);
    reposicionar();
}

void Folha::mostrarNaRolagem(QWidget* filho) {
    if (!filho || !conteudo_ || !conteudo_->isAncestorOf(filho)) return;
    // Right after opening the content may not be laid out at the sheet's size yet.
    reposicionar();
    if (conteudo_->layout()) conteudo_->layout()->activate();
    // The vertical margin is the child's own height, leaving some context around it instead of
    // placing it flush with the edge.
    rolagem_->ensureWidgetVisible(filho, 0, filho->height());
}

void Folha::setLimites(int largura, double fracaoAltura) {
    larguraMax_ = largura;
    fracaoAltura_ = fracaoAltura;
    reposicionar();
}

QRect Folha::geometriaPainel(const QRect& area, double t) const {
    const int largura = qMin(larguraMax_, area.width());
    int altura = 0;
    if (conteudo_) {
        // Takes the largest of the hints, the explicit minimum and the height for this width, as
        // wrapped text can need more than its hint.
        altura = qMax(conteudo_->sizeHint().height(), conteudo_->minimumSizeHint().height());
        altura = qMax(altura, conteudo_->minimumHeight());
        if (conteudo_->hasHeightForWidth()) altura = qMax(altura, conteudo_->heightForWidth(largura));
    }
    if (rodape_) altura += rodape_->layout()->totalHeightForWidth(largura);
    // Content asking for 900 in an area 800 high with a fraction of 0.5 gets 400, and the body
    // scrolls.
    altura = qBound(0, altura, static_cast<int>(area.height() * fracaoAltura_));
    const int x = area.x() + (area.width() - largura) / 2;
    // QRect::bottom() is the last row inside, hence the + 1. With a bottom edge at 800 and a
    // height of 300, the top goes from 800 at t = 0 to 500 at t = 1: the sheet slides without
    // changing size.
    const int y = area.bottom() + 1 - qRound(altura * t);
    return {x, y, largura, altura};
}

bool Folha::eventFilter(QObject* o, QEvent* e) {
    // The sheet follows its content's size (a notice appearing, a field growing).
    if ((o == conteudo_ || (rodape_ && o == rodape_)) && e->type() == QEvent::LayoutRequest) reposicionar();
    return Sobreposicao::eventFilter(o, e);
}

QCoro::Task<QVariant> mostrarFolha(QWidget* janela, Folha::Builder builder) {
    if (!janela) co_return QVariant();
    auto* folha = new Folha(janela, builder);
    // Fetched before suspending, since the sheet may be gone by the time the wait ends.
    QPointer<AvisoFechamento> aviso = folha->aviso();
    co_return co_await Sobreposicao::aguardar(aviso);
}

}  // namespace portiva
