/*
 * Paints a card for one group of people present: a header with icon, title and count, then one row
 * per listed person or a line saying nobody is there. The rows are drawn, not built as widgets, so
 * setListadas() also writes them into the accessible description. heightForWidth() and
 * paintEvent() share the same constants and must agree on the layout, or rows would be cut off.
 */
#include "screens/pessoas/grupo_card.h"

#include "models/pessoas.h"
#include "screens/pessoas/desenho.h"
#include "widgets/app_card.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/pill.h"
#include "widgets/stat_card.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QString>

#include <utility>
#include <vector>

namespace portiva {

namespace {
// kTopoGrupo is the header's height and equals the 32 used for the square and the title in
// paintEvent().
constexpr int kPad = 18, kTopoGrupo = 32, kGapTopo = 12;
constexpr QRgb kTextoPill = cores::amberEscuro;

QFont fonteTitulo() {
    return AppText::strong(tipo::subtitulo);
}
QFont fonteNome() {
    return AppText::strong(tipo::corpo);
}
QFont fonteLinha() {
    return AppText::muted(tipo::apoio);
}
}  // namespace

GrupoCard::GrupoCard(const GrupoPessoas& grupo, std::vector<PessoaPresente> listadas, bool mostrarVazio,
                     QWidget* parent)
    : AppCard(SoPintura{}, parent), grupo_(grupo) {
    setObjectName(QStringLiteral("grupo-") + grupo_.chave);
    QSizePolicy pol(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Has the layout ask heightForWidth() for the height, which depends on the number of rows.
    pol.setHeightForWidth(true);
    setSizePolicy(pol);
    setAccessibleName(grupo_.titulo + QStringLiteral(", ") + textoPill());
    setListadas(std::move(listadas), mostrarVazio);
}

void GrupoCard::setListadas(std::vector<PessoaPresente> listadas, bool mostrarVazio) {
    listadas_ = std::move(listadas);
    mostrarVazio_ = mostrarVazio;
    QString desc;
    // Joins the people with "; ", each as name, entry time and role, such as "Ana, entrada 08:00,
    // Porteira".
    for (const auto& p : listadas_) {
        if (!desc.isEmpty()) desc += QStringLiteral("; ");
        desc += p.nome + QStringLiteral(", entrada ") + p.entrada + QStringLiteral(", ") + p.funcao;
    }
    if (mostraVazio()) desc = QStringLiteral("Ninguém presente no momento.");
    // A screen reader reads the people with the card; painted rows are not widgets.
    setAccessibleDescription(desc);
    // The row count sets the height, so the layout must be told as well as the painting.
    updateGeometry();
    update();
}

QString GrupoCard::textoPill() const {
    // The count comes from the group, not from the number of listed rows, so the two may differ.
    return QStringLiteral("%1 presentes").arg(grupo_.presentes);
}

QRgb GrupoCard::corAvatar(qsizetype posicao) {
    return desenho::corDoCiclo(posicao);
}

// The width is ignored because texts are cut with an ellipsis, never wrapped. Three rows give 18 +
// 32 + 6 + 3 * kAlturaLinha + 18. With no rows and no empty message, only the header and padding
// remain: 68.
int GrupoCard::heightForWidth(int) const {
    int h = kPad + kTopoGrupo;
    if (!listadas_.empty())
        h += kGapTopo / 2 + static_cast<int>(listadas_.size()) * kAlturaLinha;
    else if (mostraVazio())
        h += kGapTopo + QFontMetrics(fonteLinha()).height() + 4;
    return h + kPad;
}

QSize GrupoCard::sizeHint() const {
    return {320, heightForWidth(320)};
}

void GrupoCard::paintEvent(QPaintEvent* e) {
    // The base paints first, so the content lies on top of what it draws.
    AppCard::paintEvent(e);
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double x0 = kPad, largura = width() - 2 * kPad;

    // Header: dark square with the amber icon, the title, the count pill.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(cores::fundoEscuroFixo));
    constexpr double kRaioQuadrado = 9;  // only this header square
    p.drawRoundedRect(QRectF(x0, kPad, 32, 32), kRaioQuadrado, kRaioQuadrado);
    desenharIcone(p, QRectF(x0 + 7, kPad + 7, 18, 18), iconeCard(grupo_.chave), QColor::fromRgba(cores::amber));
    const QString pillTexto = textoPill();
    const QSizeF tp = tamanhoPill(pillTexto);
    // Flush with the right padding and centred in the header's 32 pixels. It is measured before
    // the title because the title gets the width left over.
    const QRectF rp(x0 + largura - tp.width(), kPad + (32 - tp.height()) / 2, tp.width(), tp.height());
    pintarPill(p, rp, pillTexto, pal.amberSoft, QColor::fromRgba(kTextoPill));
    p.setPen(pal.text);
    p.setFont(fonteTitulo());
    // Starts 44 in (the 32 square plus a gap of 12) and stops 8 before the pill.
    const QRectF rt(x0 + 44, kPad, rp.left() - 8 - (x0 + 44), 32);
    p.drawText(rt, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(fonteTitulo()).elidedText(grupo_.titulo, Qt::ElideRight, rt.width()));

    // 18 + 32 + 6 = 56, the same offset heightForWidth() adds above the rows.
    const double topoLinhas = kPad + kTopoGrupo + kGapTopo / 2.0;
    if (listadas_.empty()) {
        if (mostraVazio()) {
            p.setPen(pal.muted);
            p.setFont(fonteLinha());
            p.drawText(QRectF(x0, kPad + kTopoGrupo + kGapTopo, largura, 24), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("Ninguém presente no momento."));
        }
        return;
    }
    // Only the rows the paint event asks for.
    const int primeira = qMax(0, static_cast<int>((e->rect().top() - topoLinhas) / kAlturaLinha));
    const int ultima = qMin(static_cast<int>(listadas_.size()) - 1,
                            static_cast<int>((e->rect().bottom() - topoLinhas) / kAlturaLinha));
    const QFontMetricsF fmNome(fonteNome()), fmLinha(fonteLinha());
    for (int i = primeira; i <= ultima; ++i) {
        const PessoaPresente& pessoa = listadas_[static_cast<size_t>(i)];
        const double y = topoLinhas + i * kAlturaLinha;
        const double cy = y + kAlturaLinha / 2.0;
        // The colour follows the row's index in the whole list, so a partial repaint gives a
        // person the same colour as a full one.
        desenho::avatar(p, QPointF(x0 + 22, cy), 22, desenho::inicial(pessoa.nome), QColor::fromRgba(corAvatar(i)));
        // Text starts after the 44 wide avatar and a gap of 12, and leaves 24 at the right for the
        // dot. In a card 320 wide, largura is 284 and tw is 284 - 56 - 24 = 204.
        const double tx = x0 + 44 + 12, tw = largura - (tx - x0) - 8 - 16;
        p.setPen(pal.text);
        p.setFont(fonteNome());
        // The name sits just above the row's centre line and the entry line just below it, so the
        // pair stays centred whatever the font heights.
        p.drawText(QRectF(tx, cy - fmNome.height() - 1, tw, fmNome.height()), Qt::AlignLeft | Qt::AlignBottom,
                   fmNome.elidedText(pessoa.nome, Qt::ElideRight, tw));
        desenharIcone(p, QRectF(tx, cy + 3, 14, 14), QStringLiteral("schedule_rounded"), pal.muted);
        p.setPen(pal.muted);
        p.setFont(fonteLinha());
        const QString linha = QStringLiteral("Entrada: %1  ·  %2").arg(pessoa.entrada, pessoa.funcao);
        // The 18 is the 14 wide clock icon plus a gap of 4, taken from the width as well so the
        // ellipsis falls in the right place.
        p.drawText(QRectF(tx + 18, cy + 1, tw - 18, fmLinha.height()), Qt::AlignLeft | Qt::AlignTop,
                   fmLinha.elidedText(linha, Qt::ElideRight, tw - 18));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(cores::online));
        // Radius 5 with its centre 5 from the edge, so the dot touches the right padding.
        p.drawEllipse(QPointF(x0 + largura - 5, cy), 5, 5);
    }
}

}  // namespace portiva
