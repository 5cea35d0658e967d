/*
 * Gives dialogs a common panel and works out its place on screen. The panel comes back with its
 * layout, so a caller can add its own content under the message and then the buttons, which go in
 * at the end of the layout.
 */
#include "widgets/painel_dialogo.h"

#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/painel_arredondado.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace portiva {

PainelDialogo montarPainelDialogo(QWidget* dialogo, const QString& titulo, const QString& mensagem,
                                  double tamanhoMensagem, int margemInferior) {
    auto* painel = new PainelArredondado(dialogo, papel(&AppPalette::surface), raio::dialogo, false);
    definirPapel(painel, QAccessible::Dialog);
    painel->setAccessibleName(titulo);
    painel->setAccessibleDescription(mensagem);
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(24, 24, 24, margemInferior);
    v->setSpacing(0);
    auto* t = new Rotulo(titulo, AppText::title(tipo::tituloFolha), papel(&AppPalette::text));
    t->setObjectName(QStringLiteral("titulo-dialogo"));
    t->setWordWrap(true);
    v->addWidget(t);
    v->addSpacing(espaco::padrao);
    auto* m = new Rotulo(mensagem, AppText::fonte(tamanhoMensagem), papel(&AppPalette::muted));
    m->setObjectName(QStringLiteral("mensagem-dialogo"));
    m->setWordWrap(true);
    v->addWidget(m);
    return {painel, v};
}

void PainelDialogo::adicionarAcoes(std::initializer_list<QWidget*> botoes) const {
    auto* acoes = new QHBoxLayout;
    acoes->setSpacing(espaco::pequeno);
    // The stretch comes first and pushes the buttons to the far end, in the order given.
    acoes->addStretch(1);
    for (QWidget* b : botoes) acoes->addWidget(b);
    corpo->addLayout(acoes);
}

// The width is settled first because the height of wrapped text depends on it. At t = 1 the panel
// is centred; at t = 0 it sits 24 pixels lower. In a 1000 by 800 area at the origin, a 400 by 300
// panel goes from y 274 to 250, with x at 300.
QRect geometriaDialogo(const QWidget* painel, const QRect& area, double t, int larguraMax, int folga) {
    const int largura = qMax(0, qMin(larguraMax, area.width() - folga));
    const int altura = qMin(painel->heightForWidth(largura), area.height() - folga);
    const int y = area.y() + (area.height() - altura) / 2 + qRound((1 - t) * 24);
    return {area.x() + (area.width() - largura) / 2, y, largura, altura};
}

}  // namespace portiva
