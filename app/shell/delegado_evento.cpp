/*
 * Paints one access event as a rounded card: a tinted icon circle at the left, the time at the
 * right, and between them the kind of event above the person and card. The static helpers turn an
 * event into its texts and icon, and paint combines them with colours from the current theme.
 * Denial is tested before direction throughout, so a denied exit looks denied, not like an exit.
 */
#include "shell/delegado_evento.h"

#include "models/estado_ao_vivo.h"
#include "shell/modelo_eventos.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace portiva {

QString DelegadoEvento::tipo(const EventoAcesso& e) {
    if (e.negado()) return QStringLiteral("Acesso negado");
    // Any direction other than "saida", an empty one included, reads as an entry.
    return e.direcao == QLatin1String("saida") ? QStringLiteral("Saída") : QStringLiteral("Entrada");
}

QString DelegadoEvento::quem(const EventoAcesso& e) {
    // A name made only of spaces counts as missing and gets one of the fallback texts.
    const QString nome = e.nome ? e.nome->trimmed() : QString();
    QString t = !nome.isEmpty() ? nome
                : e.negado()    ? QStringLiteral("Cartão não cadastrado")
                                : QStringLiteral("Sem nome");
    if (e.uid) t += QStringLiteral(" · cartão ") + *e.uid;
    return t;
}

// Same choice as AppShell::iconeDoAviso, so a notice and its row show the same icon.
QString DelegadoEvento::icone(const EventoAcesso& e) {
    if (e.negado()) return QStringLiteral("block_rounded");
    return e.direcao == QLatin1String("saida") ? QStringLiteral("logout_rounded") : QStringLiteral("login_rounded");
}

QSize DelegadoEvento::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex&) const {
    return {opcao.rect.width(), kAltura};
}

void DelegadoEvento::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    const auto* modelo = qobject_cast<const ModeloEventos*>(indice.model());
    // The event is read from the model itself, not through item roles. With another model type,
    // such as a proxy in between, the cast gives null and the row stays blank.
    const EventoSessao* es = modelo ? modelo->evento(indice.row()) : nullptr;
    if (!es) return;
    const EventoAcesso& e = es->evento;
    const AppPalette& pal = Tema::atual().pal();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);

    // 3 px off the top and bottom leaves a 6 px gap between neighbouring cards.
    const QRectF caixa = QRectF(opcao.rect).adjusted(0, 3, 0, -3);
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const bool comFoco = selecionada && opcao.widget && opcao.widget->hasFocus();
    QColor fundo = pal.surface;
    QColor realce = QColor::fromRgba(cores::erro);
    if (e.negado()) {
        realce.setAlphaF(Tema::atual().escuro() ? 0.18 : 0.09);
        fundo = realce;
    }
    // Comes after the denied tint on purpose: selection replaces the red background, while the red
    // outline, icon and title still mark the denial.
    if (selecionada) fundo = pal.amberSoft;
    QPainterPath forma;
    forma.addRoundedRect(caixa, raio::padrao, raio::padrao);
    p->fillPath(forma, fundo);
    QColor contorno = e.negado() ? QColor::fromRgba(cores::erro) : pal.border;
    if (e.negado()) contorno.setAlphaF(0.45);
    // Focus wins over the denied outline, and only the selected row of a focused view gets it.
    if (comFoco) contorno = QColor::fromRgba(cores::amber);
    p->setPen(QPen(contorno, comFoco ? 2.0 : 1.0));
    p->drawPath(forma);

    // The kind's tile.
    const QColor corIcone = e.negado()                            ? QColor::fromRgba(cores::erro)
                            : e.direcao == QLatin1String("saida") ? pal.muted
                                                                  : QColor::fromRgba(cores::verde);
    const QRectF circulo(caixa.left() + 14, caixa.center().y() - 18, 36, 36);
    QColor fundoIcone = corIcone;
    fundoIcone.setAlphaF(0.14);
    p->setPen(Qt::NoPen);
    p->setBrush(fundoIcone);
    p->drawEllipse(circulo);
    desenharIcone(*p, circulo.adjusted(8, 8, -8, -8), icone(e), corIcone);

    // The time at the right, then the two lines in what is left.
    const QFont fonteHora = AppText::strong(tipo::nota);
    const QFontMetricsF mh(fonteHora);
    const QString hora = e.hora.isEmpty() ? QStringLiteral("—") : e.hora;
    // The time is measured first because it is never elided; the two text lines get the width that
    // remains.
    const qreal larguraHora = mh.horizontalAdvance(hora);
    const QRectF areaHora(caixa.right() - 16 - larguraHora, caixa.top(), larguraHora, caixa.height());
    p->setFont(fonteHora);
    p->setPen(pal.text);
    p->drawText(areaHora, Qt::AlignVCenter | Qt::AlignRight, hora);

    const qreal x = circulo.right() + 12;
    // Clamped at zero, since a very narrow row would otherwise give a negative width.
    const qreal largura = std::max<qreal>(0, areaHora.left() - 12 - x);
    const QFont fonteTipo = AppText::strong(tipo::corpoMaior);
    const QFont fonteQuem = AppText::muted(tipo::apoio);
    const QFontMetricsF mt(fonteTipo), mq(fonteQuem);
    const qreal alturaTotal = mt.height() + 2 + mq.height();
    // Centres both lines as one block: with heights 20 and 16 the total is 38, so it starts 19 px
    // above the middle.
    const qreal topo = caixa.center().y() - alturaTotal / 2;
    p->setFont(fonteTipo);
    p->setPen(e.negado() ? QColor::fromRgba(cores::erro) : pal.text);
    p->drawText(QRectF(x, topo, largura, mt.height()), Qt::AlignLeft | Qt::AlignVCenter,
                mt.elidedText(tipo(e), Qt::ElideRight, largura));
    p->setFont(fonteQuem);
    p->setPen(pal.muted);
    p->drawText(QRectF(x, topo + mt.height() + 2, largura, mq.height()), Qt::AlignLeft | Qt::AlignVCenter,
                mq.elidedText(quem(e), Qt::ElideRight, largura));
    // Pairs with the save above, so pen, brush and font do not leak into the next row.
    p->restore();
}

}  // namespace portiva
