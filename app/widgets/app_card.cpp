#include "widgets/app_card.h"

#include "widgets/tema.h"

#include <QCache>
#include <QEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QSet>
#include <QVariant>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <vector>

namespace portiva {

// ---------------------------------------------------------------- shadows

namespace {

// Three box blurs approximate a Gaussian of the given sigma on an alpha mask.
// The pixels are reached through one detached pointer and the stride, never a
// call per pixel.
void desfocar(QImage& img, double sigma) {
    if (sigma <= 0) return;
    const int passes = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    const int wu = wl + 2;
    const int m = qRound((12 * sigma * sigma - passes * wl * wl - 4 * passes * wl - 3 * passes) / (-4.0 * wl - 4));
    const int w = img.width(), h = img.height();
    const qsizetype passo = img.bytesPerLine();
    uchar* const base = img.bits();
    std::vector<int> tmp(static_cast<size_t>(qMax(w, h)));
    for (int pass = 0; pass < passes; ++pass) {
        const int raio = ((pass < m ? wl : wu) - 1) / 2;
        const int janela = 2 * raio + 1;
        for (int y = 0; y < h; ++y) {  // horizontal
            uchar* linha = base + y * passo;
            int soma = 0;
            for (int x = 0; x <= raio && x < w; ++x) soma += linha[x];
            for (int x = 0; x < w; ++x) {
                tmp[static_cast<size_t>(x)] = soma / janela;
                const int sai = x - raio, entra = x + raio + 1;
                if (sai >= 0) soma -= linha[sai];
                if (entra < w) soma += linha[entra];
            }
            for (int x = 0; x < w; ++x) linha[x] = static_cast<uchar>(tmp[static_cast<size_t>(x)]);
        }
        for (int x = 0; x < w; ++x) {  // vertical
            uchar* coluna = base + x;
            int soma = 0;
            for (int y = 0; y <= raio && y < h; ++y) soma += coluna[y * passo];
            for (int y = 0; y < h; ++y) {
                tmp[static_cast<size_t>(y)] = soma / janela;
                const int sai = y - raio, entra = y + raio + 1;
                if (sai >= 0) soma -= coluna[sai * passo];
                if (entra < h) soma += coluna[entra * passo];
            }
            for (int y = 0; y < h; ++y) coluna[y * passo] = static_cast<uchar>(tmp[static_cast<size_t>(y)]);
        }
    }
}

// A card at least this wide (and tall) has straight edges between its
// corners that lie beyond the blur's reach of either corner: the long shadow's
// three box blurs reach 41 px, its corner radius is 16 and it is moved 8 px
// down, so a column (row) at the middle of such a card is the same as every
// column (row) between its corners. Wider cards are this one stretched.
constexpr int kLadoMolde = 2 * (16 + 42 + 8) + 4;
static_assert(AppCard::kRaio == 16, "kLadoMolde assumes the corner radius");

// Tiles of the exact shadow, one per (width, height, DPR) up to kLadoMolde,
// bounded in bytes: a few tiles serve every card size.
QCache<quint64, QImage>& moldes() {
    static QCache<quint64, QImage> cache(8 * 1024 * 1024);
    return cache;
}

QImage molde(QSize tamanho, qreal dpr) {
    const quint64 chave = quint64(tamanho.width()) | quint64(tamanho.height()) << 16 |
                          quint64(qRound(dpr * 1000)) << 32;
    if (const QImage* img = moldes().object(chave)) return *img;
    const QImage img = sombraCard::exata(tamanho, dpr);
    moldes().insert(chave, new QImage(img), static_cast<qsizetype>(img.sizeInBytes()));
    return img;
}

// Splits [0, total) of the final shadow into the tile's leading part, the
// stretched middle line and its trailing part, in logical pixels; and the
// tile's matching source ranges in device pixels.
struct Faixa {
    double destino[4];   // edges of the three target parts
    double origem[4];    // edges of the three source parts
};

Faixa faixa(int ladoCard, int ladoMolde, int dispositivoMolde, qreal dpr) {
    const int M = AppCard::kAlcanceSombra;
    const double meio = std::floor((M + ladoMolde / 2) * dpr);  // device pixel of the stretched line
    const double extra = ladoCard - ladoMolde;
    Faixa f{};
    f.origem[0] = 0;
    f.origem[1] = meio;
    f.origem[2] = meio + 1;
    f.origem[3] = dispositivoMolde;
    f.destino[0] = 0;
    f.destino[1] = meio / dpr;
    f.destino[2] = (meio + 1) / dpr + extra;
    f.destino[3] = dispositivoMolde / dpr + extra;
    return f;
}

}  // namespace

namespace sombraCard {

QImage exata(QSize tamanho, qreal dpr) {
    const int M = AppCard::kAlcanceSombra;
    const QSize total = tamanho + QSize(2 * M, 2 * M);
    const QSize dispositivo(qCeil(total.width() * dpr), qCeil(total.height() * dpr));
    QImage resultado(dispositivo, QImage::Format_ARGB32_Premultiplied);
    resultado.fill(Qt::transparent);
    struct Sombra {
        QRgb cor;
        QPointF deslocamento;
        double blur;
    };
    for (const Sombra& s : {Sombra{cores::sombraLonga, {0, 8}, 24}, Sombra{cores::sombraCurta, {0, 1}, 2}}) {
        QImage mascara(dispositivo, QImage::Format_Alpha8);
        mascara.fill(0);
        {
            QPainter p(&mascara);
            p.scale(dpr, dpr);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(QRectF(QPointF(M, M) + s.deslocamento, QSizeF(tamanho)), AppCard::kRaio, AppCard::kRaio);
        }
        desfocar(mascara, (s.blur * 0.57735 + 0.5) * dpr);  // blur radius to sigma
        QImage cor(dispositivo, QImage::Format_ARGB32_Premultiplied);
        cor.fill(QColor::fromRgba(s.cor));
        {
            QPainter p(&cor);
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, mascara);
        }
        QPainter p(&resultado);
        p.drawImage(0, 0, cor);
    }
    resultado.setDevicePixelRatio(dpr);
    return resultado;
}

void pintar(QPainter& p, const QRect& card, qreal dpr) {
    if (card.isEmpty()) return;
    const int M = AppCard::kAlcanceSombra;
    const QSize lados(qMin(card.width(), kLadoMolde), qMin(card.height(), kLadoMolde));
    const QImage img = molde(lados, dpr);
    const QPointF origem = card.topLeft() - QPoint(M, M);
    if (lados == card.size()) {
        p.drawImage(origem, img);
        return;
    }
    // Nine parts: the corners as they are, the edges and the middle stretched
    // from the tile's middle line (every line there is the same).
    const Faixa fx = faixa(card.width(), lados.width(), img.width(), dpr);
    const Faixa fy = faixa(card.height(), lados.height(), img.height(), dpr);
    for (int j = 0; j < 3; ++j) {
        if (fy.destino[j + 1] <= fy.destino[j]) continue;
        for (int i = 0; i < 3; ++i) {
            if (fx.destino[i + 1] <= fx.destino[i]) continue;
            const QRectF destino(origem + QPointF(fx.destino[i], fy.destino[j]),
                                 origem + QPointF(fx.destino[i + 1], fy.destino[j + 1]));
            const QRectF fonte(QPointF(fx.origem[i], fy.origem[j]), QPointF(fx.origem[i + 1], fy.origem[j + 1]));
            p.drawImage(destino, img, fonte);
        }
    }
}

qsizetype bytesEmCache() {
    return moldes().totalCost();
}

void esvaziarCache() {
    moldes().clear();
}

}  // namespace sombraCard

// ---------------------------------------------------------------- AppCard

// The shadows of one parent's cards, painted by one event filter on that
// parent before its children are drawn: a filter per card would make every
// event of a parent with N cards pass through N filters.
class SombrasDoPai : public QObject {
public:
    static SombrasDoPai* de(QWidget* pai) {
        // The property is set here only, to the helper this parent owns.
        if (auto* s = static_cast<SombrasDoPai*>(pai->property(kPropriedade).value<QObject*>())) return s;
        auto* s = new SombrasDoPai(pai);
        pai->setProperty(kPropriedade, QVariant::fromValue<QObject*>(s));
        return s;
    }
    void adicionar(AppCard* c) { cards_.insert(c); }
    void remover(AppCard* c) { cards_.remove(c); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == pai_ && e->type() == QEvent::Paint && !Tema::atual().escuro() && !cards_.isEmpty()) {
            const QRegion regiao = static_cast<QPaintEvent*>(e)->region();
            const int M = AppCard::kAlcanceSombra;
            std::optional<QPainter> p;
            for (AppCard* c : std::as_const(cards_)) {
                if (!c->isVisible() || c->size().isEmpty()) continue;
                const QRect g = c->geometry();
                if (!regiao.intersects(g.adjusted(-M, -M, M, M))) continue;
                if (!p) p.emplace(pai_);
                sombraCard::pintar(*p, g, pai_->devicePixelRatioF());
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    explicit SombrasDoPai(QWidget* pai) : QObject(pai), pai_(pai) { pai->installEventFilter(this); }
    static constexpr const char* kPropriedade = "_portivaSombras";
    QWidget* pai_;
    QSet<AppCard*> cards_;
};

AppCard::AppCard(SoPintura, QWidget* parent) : QWidget(parent), corpo_(nullptr) {
    connect(&Tema::atual(), &Tema::mudou, this, [this] {
        update();
        repintarSombra(geometry());
    });
    // The QWidget constructor sets the parent before this class's event() can be reached, so the
    // filter has to be installed here; later changes come through ParentChange.
    vigiarPai();
}

AppCard::AppCard(QWidget* conteudo, int espacamento, QWidget* parent) : QWidget(parent) {
    corpo_ = new QVBoxLayout(this);
    corpo_->setContentsMargins(espacamento, espacamento, espacamento, espacamento);
    corpo_->setSpacing(0);
    if (conteudo) corpo_->addWidget(conteudo);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(&Tema::atual(), &Tema::mudou, this, [this] {
        update();
        repintarSombra(geometry());
    });
    vigiarPai();
}

AppCard::~AppCard() {
    if (sombras_) sombras_->remover(this);
}

// Needs the layout, so it is not for cards built with SoPintura. The layout items are deleted at
// once, but the old widget only through the event loop, as the call may come from one of its own
// signals. A null `conteudo` leaves the card empty.
void AppCard::setConteudo(QWidget* conteudo) {
    while (auto* item = corpo_->takeAt(0)) {
        if (auto* w = item->widget()) w->deleteLater();
        delete item;
    }
    if (conteudo) corpo_->addWidget(conteudo);
}

void AppCard::vigiarPai() {
    if (pai_ == parentWidget()) return;
    if (sombras_) sombras_->remover(this);
    sombras_ = nullptr;
    pai_ = parentWidget();
    if (pai_) {
        sombras_ = SombrasDoPai::de(pai_);
        sombras_->adicionar(this);
    }
}

// Repaints both the area the shadow leaves and the one it now covers. A 200x100 card formerly at
// (100, 100) invalidates 280x180 from (60, 60).
void AppCard::repintarSombra(const QRect& antes) {
    if (!pai_) return;
    const int M = kAlcanceSombra;
    pai_->update(antes.adjusted(-M, -M, M, M));
    pai_->update(geometry().adjusted(-M, -M, M, M));
}

bool AppCard::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::ParentChange:
            vigiarPai();
            break;
        case QEvent::Move:
            // By now the widget already has its new geometry, so the old position has to come from
            // the event; a resize likewise carries the old size.
            repintarSombra(QRect(static_cast<QMoveEvent*>(e)->oldPos(), size()));
            break;
        case QEvent::Resize:
            repintarSombra(QRect(pos(), static_cast<QResizeEvent*>(e)->oldSize()));
            break;
        case QEvent::Show:
        case QEvent::Hide:
            repintarSombra(geometry());
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

void AppCard::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (Tema::atual().escuro()) {
        p.setPen(QPen(pal.border, 1));
        p.setBrush(pal.surface);
        // A 1-pixel pen is centred on its path: the half-pixel inset puts it on whole pixels
        // inside the card, and the radius of 15.5 makes its outer edge curve at 16.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRaio - 0.5, kRaio - 0.5);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.surface);
        p.drawRoundedRect(QRectF(rect()), kRaio, kRaio);
    }
}

}  // namespace portiva
