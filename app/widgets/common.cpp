/*
 * Holds the shared building blocks of the screens: cards with shadows, the layouts that arrange
 * them, and small painted widgets for icons, texts, legends, pills, loading and errors. A card
 * paints only its own surface; its shadow is drawn on the parent through an event filter, from
 * images cached by card size. The two layouts each have one routine that either measures or places
 * the items, so the height they report and the final positions come from the same arithmetic.
 * Painted widgets look their colours up in the current theme on each paint, so a theme change
 * needs only a repaint.
 */
#include "widgets/common.h"

#include "core/api_client.h"
#include "core/format.h"

#include <QCache>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMoveEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace portiva {

// ---------------------------------------------------------------- shadows

namespace {

// Three box blurs approximate a Gaussian of the given sigma on an alpha mask.
void desfocar(QImage& img, double sigma) {
    if (sigma <= 0) return;
    const int passes = 3;
    // Box width whose three passes give the wanted variance, rounded down to an odd number so that
    // the box has a centre pixel. The first m passes use wl and the others wu. A sigma of 1.65
    // gives 3.46, so wl is 3, wu is 5 and m is 2: two passes 3 wide and one 5 wide.
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    const int wu = wl + 2;
    const int m = qRound((12 * sigma * sigma - passes * wl * wl - 4 * passes * wl - 3 * passes) / (-4.0 * wl - 4));
    const int w = img.width(), h = img.height();
    // Results wait here until the row or column is done, because the running sum still has to
    // subtract original pixels already passed. Sized for the longer side to serve both directions.
    std::vector<int> tmp(static_cast<size_t>(qMax(w, h)));
    for (int pass = 0; pass < passes; ++pass) {
        const int raio = ((pass < m ? wl : wu) - 1) / 2;
        const int janela = 2 * raio + 1;
        for (int y = 0; y < h; ++y) {  // horizontal
            uchar* linha = img.scanLine(y);
            int soma = 0;
            // The window for x = 0. Pixels outside the image count as 0 but the divisor stays the
            // full window, so the mask fades out towards the borders.
            for (int x = -raio; x <= raio; ++x) soma += (x >= 0 && x < w) ? linha[x] : 0;
            for (int x = 0; x < w; ++x) {
                tmp[static_cast<size_t>(x)] = soma / janela;
                // Moving one pixel drops one value and adds one, so the cost per pixel does not
                // grow with the radius.
                const int sai = x - raio, entra = x + raio + 1;
                if (sai >= 0) soma -= linha[sai];
                if (entra < w) soma += linha[entra];
            }
            for (int x = 0; x < w; ++x) linha[x] = static_cast<uchar>(tmp[static_cast<size_t>(x)]);
        }
        // A box blur separates into rows and columns, so this works on the result of the
        // horizontal step.
        for (int x = 0; x < w; ++x) {  // vertical
            int soma = 0;
            for (int y = -raio; y <= raio; ++y) soma += (y >= 0 && y < h) ? img.scanLine(y)[x] : 0;
            for (int y = 0; y < h; ++y) {
                tmp[static_cast<size_t>(y)] = soma / janela;
                const int sai = y - raio, entra = y + raio + 1;
                if (sai >= 0) soma -= img.scanLine(sai)[x];
                if (entra < h) soma += img.scanLine(entra)[x];
            }
            for (int y = 0; y < h; ++y) img.scanLine(y)[x] = static_cast<uchar>(tmp[static_cast<size_t>(y)]);
        }
    }
}

// The two shadows of a light card of `tamanho`, with kAlcanceSombra on each side.
QImage sombraCard(QSize tamanho) {
    // Shared by all cards, with up to 64 sizes at the default cost of 1 each. Cards of equal size
    // use the same image.
    static QCache<QString, QImage> cache(64);
    const QString chave = QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height());
    // The returned QImage shares its pixels with the cached one and stays valid if the cache later
    // drops the entry.
    if (auto* img = cache.object(chave)) return *img;

    const int M = AppCard::kAlcanceSombra;
    const QSize total = tamanho + QSize(2 * M, 2 * M);
    QImage resultado(total, QImage::Format_ARGB32_Premultiplied);
    resultado.fill(Qt::transparent);
    struct Sombra { QRgb cor; QPointF deslocamento; double blur; };
    // Each colour carries its strength in the alpha byte: 0x0D is 13 of 255, about 5 %, and 0x0A
    // about 4 %. The first shadow is wide and 8 px lower, the second a tight edge 1 px lower.
    for (const Sombra& s : {Sombra{0x0D101114, {0, 8}, 24}, Sombra{0x0A101114, {0, 1}, 2}}) {
        QImage mascara(total, QImage::Format_Alpha8);
        mascara.fill(0);
        {
            // The inner block ends the painter before desfocar writes to the pixels of the mask
            // directly.
            QPainter p(&mascara);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(QRectF(QPointF(M, M) + s.deslocamento, QSizeF(tamanho)), AppCard::kRaio,
                              AppCard::kRaio);
        }
        // A blur of 24 gives a sigma of about 14.4, and a blur of 2 about 1.65.
        desfocar(mascara, s.blur * 0.57735 + 0.5);  // blur radius to sigma
        QImage cor(total, QImage::Format_ARGB32_Premultiplied);
        cor.fill(QColor::fromRgba(s.cor));
        {
            QPainter p(&cor);
            // Keeps the flat colour only as far as the mask is opaque, multiplying the two alphas.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, mascara);
        }
        QPainter p(&resultado);
        p.drawImage(0, 0, cor);
    }
    // The cache owns this copy and may delete it at any insertion, so the local image is the one
    // returned.
    cache.insert(chave, new QImage(resultado));
    return resultado;
}

}  // namespace

// ---------------------------------------------------------------- AppCard

AppCard::AppCard(QWidget* conteudo, int espacamento, QWidget* parent) : QWidget(parent) {
    corpo_ = new QVBoxLayout(this);
    corpo_->setContentsMargins(espacamento, espacamento, espacamento, espacamento);
    corpo_->setSpacing(0);
    if (conteudo) corpo_->addWidget(conteudo);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(&Tema::atual(), &Tema::mudou, this, [this] {
        // Only the light theme has shadows, so a change of theme must also repaint the band around
        // the card, which belongs to the parent.
        update();
        repintarSombra(geometry());
    });
    // A parent given to the constructor is already set at this point, before event() of this class
    // could see a change, so the filter is installed here.
    vigiarPai();
}

void AppCard::setConteudo(QWidget* conteudo) {
    // Takes items until the layout returns null. The layout item is deleted at once, but the
    // widget through deleteLater, so that content may be replaced from one of its own signals.
    while (auto* item = corpo_->takeAt(0)) {
        if (auto* w = item->widget()) w->deleteLater();
        delete item;
    }
    if (conteudo) corpo_->addWidget(conteudo);
}

void AppCard::vigiarPai() {
    // Moves the filter from the old parent to the new one; without the removal, the old parent
    // would go on sending its events here.
    if (pai_ == parentWidget()) return;
    if (pai_) pai_->removeEventFilter(this);
    pai_ = parentWidget();
    if (pai_) pai_->installEventFilter(this);
}

void AppCard::repintarSombra(const QRect& antes) {
    if (!pai_) return;
    const int M = kAlcanceSombra;
    // Both places are repainted with the reach of the shadow: the old one to erase it, the current
    // one to draw it.
    pai_->update(antes.adjusted(-M, -M, M, M));
    pai_->update(geometry().adjusted(-M, -M, M, M));
}

bool AppCard::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ParentChange: vigiarPai(); break;
    case QEvent::Move:
        // geometry() is already the new one when these events arrive, so the former rectangle is
        // rebuilt from the old position or size in the event.
        repintarSombra(QRect(static_cast<QMoveEvent*>(e)->oldPos(), size()));
        break;
    case QEvent::Resize:
        repintarSombra(QRect(pos(), static_cast<QResizeEvent*>(e)->oldSize()));
        break;
    case QEvent::Show:
    // The shadow is not part of the card's own area, so the parent has to be told when it appears
    // or goes.
    case QEvent::Hide: repintarSombra(geometry()); break;
    default: break;
    }
    return QWidget::event(e);
}

bool AppCard::eventFilter(QObject* o, QEvent* e) {
    // The shadows lie outside the card, so they are painted by the parent,
    // before its children (this card included) are drawn on top.
    if (o == pai_ && e->type() == QEvent::Paint && isVisible() && !Tema::atual().escuro() &&
        !size().isEmpty()) {
        // Painting on the parent works only during its paint event. This painter ends with the
        // block, before the parent's own paintEvent opens another on the same widget.
        QPainter p(pai_);
        const int M = kAlcanceSombra;
        // The image is M pixels larger on each side, so it starts M above and left of the card.
        p.drawImage(geometry().topLeft() - QPoint(M, M), sombraCard(size()));
    }
    return QWidget::eventFilter(o, e);
}

void AppCard::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (Tema::atual().escuro()) {
        p.setPen(QPen(pal.border, 1));
        p.setBrush(pal.surface);
        // The pen is centred on the path: half a pixel of inset and a radius smaller by the same
        // amount put the outer edge of the border exactly on the card's outline.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRaio - 0.5, kRaio - 0.5);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.surface);
        p.drawRoundedRect(QRectF(rect()), kRaio, kRaio);
    }
}

// ---------------------------------------------------------------- IconTile

IconTile::IconTile(const QString& icone, int tamanho, QWidget* parent)
    : QWidget(parent), icone_(icone), tamanho_(tamanho) {
    setFixedSize(tamanho, tamanho);
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(cores::amber));
    p.drawRoundedRect(QRectF(rect()), 0.28 * tamanho_, 0.28 * tamanho_);
    // The icon takes half of the tile and is centred: in a tile of 42 it is 21 wide with 10.5 on
    // each side.
    const double lado = 0.5 * tamanho_;
    desenharIcone(p, QRectF((tamanho_ - lado) / 2, (tamanho_ - lado) / 2, lado, lado), icone_, Qt::black);
}

// ---------------------------------------------------------------- TextoAjustado

TextoAjustado::TextoAjustado(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent)
    : QWidget(parent), texto_(texto), fonte_(fonte), cor_(std::move(cor)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height comes from the unscaled font, so a text that gets shrunk does not change the
    // height of its row.
    setFixedHeight(qCeil(QFontMetricsF(fonte_).height() * 1.1));
    setAccessibleName(texto);
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

QSize TextoAjustado::sizeHint() const {
    return {qCeil(QFontMetricsF(fonte_).horizontalAdvance(texto_)), height()};
}
// No minimum width, so a layout may make it narrower than the text; paintEvent then scales the
// text down.
QSize TextoAjustado::minimumSizeHint() const { return {0, height()}; }

void TextoAjustado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double largura = QFontMetricsF(fonte_).horizontalAdvance(texto_);
    p.setPen(cor_(Tema::atual().pal()));
    p.setFont(fonte_);
    if (largura > width() && largura > 0) {
        // Scale down as a whole, keeping the baseline at the same place.
        const double f = width() / largura;
        const QFontMetricsF fm(fonte_);
        // Baseline of the unscaled text centred in the height. Moving the origin there before
        // scaling keeps it fixed, as scaling works around the origin.
        const double base = (height() - fm.height()) / 2 + fm.ascent();
        p.translate(0, base);
        p.scale(f, f);
        p.drawText(QPointF(0, 0), texto_);
    } else {
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, texto_);
    }
}

// ---------------------------------------------------------------- flow row

FluxoLayout::FluxoLayout(QWidget* parent, int espacoH, int espacoV)
    : QLayout(parent), eh_(espacoH), ev_(espacoV) {
    setContentsMargins(0, 0, 0, 0);
}

// A layout owns its items, so they are deleted with it; the widgets belong to their parent.
FluxoLayout::~FluxoLayout() {
    while (auto* i = takeAt(0)) delete i;
}

// The preferred size is everything in a single row; wrapping happens only when less width is
// given.
QSize FluxoLayout::sizeHint() const {
    int w = 0, h = 0;
    for (auto* i : itens_) {
        if (i->isEmpty()) continue;
        w += i->sizeHint().width() + (w ? eh_ : 0);
        h = qMax(h, i->sizeHint().height());
    }
    return {w, h};
}

QSize FluxoLayout::minimumSize() const {
    QSize s;
    // Rows can shrink to one item each, so the largest single item sets the minimum.
    for (auto* i : itens_) s = s.expandedTo(i->minimumSize());
    return s;
}

void FluxoLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    arranjar(r, true);
}

int FluxoLayout::arranjar(const QRect& r, bool aplicar) const {
    int y = r.y();
    QList<QLayoutItem*> linha;
    int x = 0;
    // Ends the current row: its height is that of the tallest item, the others are centred on it,
    // and y moves to its lower edge without a gap.
    auto fechar = [&] {
        int alt = 0;
        for (auto* i : linha) alt = qMax(alt, i->sizeHint().height());
        if (aplicar) {
            int xi = r.x();
            for (auto* i : linha) {
                const QSize s = i->sizeHint();
                // An item wider than the whole row is cut to the row's width.
                const int w = qMin(s.width(), r.width());
                const int h = i->hasHeightForWidth() ? i->heightForWidth(w) : s.height();
                i->setGeometry(QRect(xi, y + (alt - h) / 2, w, h));
                xi += w + eh_;
            }
        }
        y += alt;
        linha.clear();
        x = 0;
    };
    for (auto* i : itens_) {
        if (i->isEmpty()) continue;
        const int w = i->sizeHint().width();
        // In a width of 100 with gaps of 6, items of 40 and 50 take 96 and share a row; a third of
        // 30 would need 132 and starts the next. The check for an empty row lets an item that is
        // too wide still have a row of its own.
        if (!linha.isEmpty() && x + eh_ + w > r.width()) {
            fechar();
            // Added only when another row follows, so the returned height has no gap at the end.
            y += ev_;
        }
        x += (linha.isEmpty() ? 0 : eh_) + w;
        linha.append(i);
    }
    if (!linha.isEmpty()) fechar();
    return y - r.y();
}

// ---------------------------------------------------------------- StatCard

QString StatCard::textoValor(const CardResumo& r) {
    // A ready-made text wins over the number, and a missing number becomes a dash instead of a
    // zero.
    if (r.valorTexto) return *r.valorTexto;
    if (!r.valor) return QStringLiteral("\u2014");
    return fmtValor(*r.valor) + r.sufixo;
}

QColor StatCard::corVariacao(const CardResumo& r) {
    // An explicit positiva overrides the sign, while the arrow follows the sign alone. A variation
    // of −5 marked as positive is green with an arrow pointing down.
    const bool bom = r.positiva ? *r.positiva : r.variacao.value_or(0.0) >= 0;
    return QColor::fromRgba(bom ? cores::verde : 0xFFEF4444);
}

QString StatCard::iconeVariacao(const CardResumo& r) {
    return r.variacao.value_or(0.0) >= 0 ? QStringLiteral("trending_up_rounded")
                                         : QStringLiteral("trending_down_rounded");
}

StatCard::StatCard(const CardResumo& resumo, QWidget* parent) : AppCard(nullptr, 18, parent), resumo_(resumo) {
    setObjectName(QStringLiteral("card-") + resumo.chave);
    auto* c = corpo();
    c->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* tile = new IconTile(iconeCard(resumo.chave), 42);
    tile->setObjectName(QStringLiteral("icone"));
    c->addWidget(tile, 0, Qt::AlignLeft);
    c->addSpacing(12);

    auto* label = new Rotulo(resumo.label, AppText::muted(12.5), papel(&AppPalette::muted));
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    c->addWidget(label);
    c->addSpacing(4);

    const QString valor = textoValor(resumo);
    auto* v = new TextoAjustado(valor, AppText::value(), papel(&AppPalette::text));
    v->setObjectName(QStringLiteral("valor"));
    c->addWidget(v);

    // Grows along with the visible parts below, so that the accessible name reads the whole card
    // as one sentence.
    QString descricao = resumo.label + QStringLiteral(": ") + valor;
    // mostraVariacao must hold only when variacao has a value, since it is dereferenced below.
    if (mostraVariacao(resumo)) {
        c->addSpacing(8);
        auto* linha = new QWidget;
        linha->setObjectName(QStringLiteral("linha-variacao"));
        // The period moves to a second line when the card is too narrow for arrow, variation and
        // period side by side.
        auto* fluxo = new FluxoLayout(linha, 6, 2);
        const QColor cor = corVariacao(resumo);
        auto* seta = new IconeWidget(iconeVariacao(resumo), 15, fixa(cor));
        seta->setObjectName(QStringLiteral("seta"));
        fluxo->addWidget(seta);
        auto* texto = new Rotulo(fmtVariacao(*resumo.variacao), AppText::fonte(12.5, QFont::DemiBold), fixa(cor));
        texto->setObjectName(QStringLiteral("variacao"));
        fluxo->addWidget(texto);
        descricao += QStringLiteral(", ") + texto->text();
        if (resumo.periodo) {
            auto* periodo = new Rotulo(*resumo.periodo, AppText::muted(12), papel(&AppPalette::muted));
            periodo->setObjectName(QStringLiteral("periodo"));
            fluxo->addWidget(periodo);
            descricao += QStringLiteral(" ") + *resumo.periodo;
        }
        c->addWidget(linha);
    } else if (mostraSemBase(resumo)) {
        c->addSpacing(8);
        auto* sem = new Rotulo(kSemBase, AppText::muted(12), papel(&AppPalette::muted));
        sem->setObjectName(QStringLiteral("sem-base"));
        c->addWidget(sem);
        descricao += QStringLiteral(", ") + kSemBase;
    }
    if (resumo.extra) {
        c->addSpacing(6);
        auto* extra = new Rotulo(*resumo.extra, AppText::fonte(12), papel(&AppPalette::muted));
        extra->setObjectName(QStringLiteral("extra"));
        extra->setWordWrap(true);
        c->addWidget(extra);
        descricao += QStringLiteral(". ") + *resumo.extra;
    }
    // Cards in a grid row are stretched to the same height; this takes the surplus at the bottom
    // and keeps the contents at the top.
    c->addStretch(1);
    setAccessibleName(descricao);
}

// ---------------------------------------------------------------- GradeLayout / CardGrid

GradeLayout::GradeLayout(QWidget* parent, int espaco) : QLayout(parent), espaco_(espaco) {
    setContentsMargins(0, 0, 0, 0);
    // Two columns until the owner sets another rule; the arguments are the width and the number of
    // visible items.
    regraColunas = [](int, int) { return 2; };
}

GradeLayout::~GradeLayout() {
    while (auto* i = takeAt(0)) delete i;
}

void GradeLayout::addItem(QLayoutItem* item) { itens_.append(item); }
QLayoutItem* GradeLayout::itemAt(int i) const { return itens_.value(i); }
// Null for an index out of range, which is what ends the loops that empty the layout.
QLayoutItem* GradeLayout::takeAt(int i) { return i >= 0 && i < itens_.size() ? itens_.takeAt(i) : nullptr; }

// The height depends on the width, so the hint is worked out for a nominal width of 640.
QSize GradeLayout::sizeHint() const { return {640, heightForWidth(640)}; }
QSize GradeLayout::minimumSize() const { return {120, 0}; }
int GradeLayout::heightForWidth(int largura) const { return organizar(QRect(0, 0, largura, 0), false); }

void GradeLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    organizar(r, true);
}

int GradeLayout::organizar(const QRect& r, bool aplicar) const {
    QList<QLayoutItem*> visiveis;
    // Hidden items take no cell and are not counted, so hiding a card can also change the number
    // of columns.
    for (auto* i : itens_)
        if (!i->isEmpty()) visiveis.append(i);
    const int n = static_cast<int>(visiveis.size());
    if (n == 0) return 0;
    // At least one column, as cols is the step of the loop below and a step of 0 would never end.
    const int cols = qMax(1, regraColunas(r.width(), n));
    int y = r.y();
    for (int inicio = 0; inicio < n; inicio += cols) {
        // A last row with fewer items shares the full width among them: with 5 items in 2 columns,
        // the fifth is as wide as the grid.
        const int k = qMin(cols, n - inicio);
        // Width left after the gaps. With 116 px, gaps of 8 and 3 columns it is 100, divided below
        // into 33, 33 and 34.
        const int util = r.width() - (k - 1) * espaco_;
        int alt = 0;
        // Only x and width are kept at first, because the common height is known once the whole
        // row has been measured.
        QList<QRect> celulas;
        int x = r.x();
        for (int j = 0; j < k; ++j) {
            // Spread the rounding remainder so the row always fills the width.
            const int w = util * (j + 1) / k - util * j / k;
            auto* item = visiveis[inicio + j];
            const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
            alt = qMax(alt, qMax(h, item->minimumSize().height()));
            celulas.append(QRect(x, 0, w, 0));
            x += w + espaco_;
        }
        if (aplicar)
            for (int j = 0; j < k; ++j)
                visiveis[inicio + j]->setGeometry(QRect(celulas[j].x(), y, celulas[j].width(), alt));
        y += alt + (inicio + cols < n ? espaco_ : 0);
    }
    return y - r.y();
}

int CardGrid::colunas(int largura, int quantidade) {
    // Narrow grids have two columns whatever the count. From 700 px on, 3, 4, 6 and 8 cards form
    // full rows, while other counts stay at two columns.
    if (largura < 700) return 2;
    switch (quantidade) {
    case 4:
    case 8: return 4;
    case 3:
    case 6: return 3;
    default: return 2;
    }
}

CardGrid::CardGrid(const QList<QWidget*>& cards, QWidget* parent) : QWidget(parent) {
    grade_ = new GradeLayout(this, kEspaco);
    grade_->regraColunas = &CardGrid::colunas;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCards(cards);
}

void CardGrid::setCards(const QList<QWidget*>& cards) {
    while (auto* item = grade_->takeAt(0)) {
        if (auto* w = item->widget()) w->deleteLater();
        delete item;
    }
    // Adding a widget to the layout also makes it a child of this grid, which then owns it.
    for (auto* c : cards) grade_->addWidget(c);
}

// ---------------------------------------------------------------- CardTitle

CardTitle::CardTitle(const QString& titulo, QWidget* acao, QWidget* parent) : QWidget(parent) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto* t = new Rotulo(titulo, AppText::title(16), papel(&AppPalette::text));
    t->setObjectName(QStringLiteral("titulo"));
    t->setWordWrap(true);
    // The title takes all the spare width, which pushes the action to the right edge, and wraps
    // when it is long.
    l->addWidget(t, 1);
    if (acao) l->addWidget(acao, 0, Qt::AlignVCenter);
}

// ---------------------------------------------------------------- LegendDot

namespace {
constexpr int kPonto = 8, kGapPonto = 6;
}

LegendDot::LegendDot(CorTema cor, const QString& rotulo, QWidget* parent)
    : QWidget(parent), cor_(std::move(cor)), rotulo_(rotulo) {
    // Set on the widget and not just on the painter, because sizeHint measures with font().
    setFont(AppText::muted(12));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(rotulo);
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

LegendDot::LegendDot(const QColor& cor, const QString& rotulo, QWidget* parent)
    : LegendDot(fixa(cor), rotulo, parent) {}

QSize LegendDot::sizeHint() const {
    const QFontMetricsF fm(font());
    return {qCeil(kPonto + kGapPonto + fm.horizontalAdvance(rotulo_)), qCeil(fm.height())};
}

void LegendDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cor_(Tema::atual().pal()));
    // Centred on the height of the widget, so it stays level with the text if a layout makes the
    // row taller.
    p.drawEllipse(QRectF(0, (height() - kPonto) / 2.0, kPonto, kPonto));
    p.setPen(Tema::atual().pal().muted);
    p.drawText(QRectF(kPonto + kGapPonto, 0, width() - kPonto - kGapPonto, height()),
               Qt::AlignLeft | Qt::AlignVCenter, rotulo_);
}

// ---------------------------------------------------------------- Pill

Pill::Pill(const QString& texto, CorTema fundo, CorTema cor, QWidget* parent)
    : QWidget(parent), texto_(texto), fundo_(std::move(fundo)), cor_(std::move(cor)) {
    setFont(AppText::fonte(11.5, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(texto);
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

Pill::Pill(const QString& texto, const QColor& fundo, const QColor& cor, QWidget* parent)
    : Pill(texto, fixa(fundo), fixa(cor), parent) {}

void Pill::setTexto(const QString& texto) {
    texto_ = texto;
    setAccessibleName(texto);
    // The size policy is fixed to the hint, so without this the layout would keep the width of the
    // old text.
    updateGeometry();
    update();
}

QSize Pill::sizeHint() const {
    const QFontMetricsF fm(font());
    // 10 px on each side of the text and 4 above and below.
    return {qCeil(fm.horizontalAdvance(texto_) + 20), qCeil(fm.height() + 8)};
}

void Pill::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fundo_(pal));
    // A radius of half the height turns both ends into semicircles.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setPen(cor_(pal));
    p.drawText(rect(), Qt::AlignCenter, texto_);
}

// ---------------------------------------------------------------- LoadingState / ErrorState / EmptyNote

LoadingState::LoadingState(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("carregando"));
    auto* l = new QVBoxLayout(this);
    l->addStretch(1);
    l->addWidget(new Spinner(36, 3.5, fixa(cores::amber)), 0, Qt::AlignCenter);
    l->addStretch(1);
}

QString ErrorState::mensagemDe(std::exception_ptr erro) {
    try {
        // Rethrowing is how the type behind an exception_ptr can be examined. A null pointer or
        // any other type falls through to the general message.
        if (erro) std::rethrow_exception(erro);
    } catch (const ApiException& e) {
        return e.mensagem;
    } catch (...) {
    }
    return kGenerica;
}

ErrorState::ErrorState(std::exception_ptr erro, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), mensagem_(mensagemDe(erro)) {
    setObjectName(QStringLiteral("estado-erro"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(0);
    l->addStretch(1);
    l->addWidget(new IconeWidget(QStringLiteral("cloud_off_rounded"), 56, papel(&AppPalette::muted)), 0,
                 Qt::AlignHCenter);
    l->addSpacing(14);
    auto* msg = new Rotulo(mensagem_, AppText::muted(14), papel(&AppPalette::muted));
    msg->setObjectName(QStringLiteral("mensagem-erro"));
    msg->setWordWrap(true);
    msg->setAlignment(Qt::AlignHCenter);
    l->addWidget(msg);
    l->addSpacing(18);
    auto* botao = new BotaoPintado(QStringLiteral("Tentar novamente"), QStringLiteral("refresh_rounded"),
                                   estiloBotaoAmbar());
    botao->setObjectName(QStringLiteral("btn-tentar-novamente"));
    // The callback is moved into the connection and lives as long as it does. With an empty
    // callback, the button stays visible and a click does nothing.
    connect(botao, &QAbstractButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) onRetry();
    });
    l->addWidget(botao, 0, Qt::AlignHCenter);
    l->addStretch(1);
}

EmptyNote::EmptyNote(const QString& texto, QWidget* parent)
    : Rotulo(texto, AppText::muted(13.5), papel(&AppPalette::muted), parent) {
    // Lets a long note break into lines instead of demanding its full width.
    setWordWrap(true);
}

}  // namespace portiva
