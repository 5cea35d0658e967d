/*
 * Draws a rounded card that, in the light theme, casts two blurred shadows outside its own
 * rectangle. A widget cannot paint beyond its bounds, so the card installs itself as an event
 * filter on its parent and draws there when the parent paints. Whatever changes the card's place,
 * size, visibility or theme must therefore also repaint the parent around it. The shadow images
 * are costly to blur, so they are built once per card size and cached.
 */
#include "widgets/app_card.h"

#include "widgets/tema.h"

#include <QCache>
#include <QEvent>
#include <QMoveEvent>
#include <QPainter>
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
    // Works out odd box widths whose three passes together come close to sigma: the first m passes
    // use wl, the rest wu. With sigma 14.36 the ideal width is 28.7, so wl is 27, wu 29 and m 0:
    // all three passes are 29 wide. With sigma 1.65 the ideal is 3.46, giving 3, 5 and m 2: widths
    // 3, 3, 5.
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    const int wu = wl + 2;
    const int m = qRound((12 * sigma * sigma - passes * wl * wl - 4 * passes * wl - 3 * passes) / (-4.0 * wl - 4));
    const int w = img.width(), h = img.height();
    std::vector<int> tmp(static_cast<size_t>(qMax(w, h)));
    for (int pass = 0; pass < passes; ++pass) {
        const int raio = ((pass < m ? wl : wu) - 1) / 2;
        const int janela = 2 * raio + 1;
        for (int y = 0; y < h; ++y) {  // horizontal
            uchar* linha = img.scanLine(y);
            int soma = 0;
            // The sum covers the window around x = 0; pixels outside the image count as
            // transparent. Each step then drops one pixel and adds one, so the cost per pixel does
            // not grow with the radius.
            for (int x = -raio; x <= raio; ++x) soma += (x >= 0 && x < w) ? linha[x] : 0;
            for (int x = 0; x < w; ++x) {
                tmp[static_cast<size_t>(x)] = soma / janela;
                const int sai = x - raio, entra = x + raio + 1;
                if (sai >= 0) soma -= linha[sai];
                if (entra < w) soma += linha[entra];
            }
            // Results wait in tmp until the row is done, because the sliding sum still has to
            // subtract original values from pixels it has passed.
            for (int x = 0; x < w; ++x) linha[x] = static_cast<uchar>(tmp[static_cast<size_t>(x)]);
        }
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
    // Holds up to 64 images, each insert counting as one. The key is the size alone, which is
    // enough as long as radius, colours and offsets are constants; anything variable added to the
    // drawing must join the key.
    static QCache<QString, QImage> cache(64);
    const QString chave = QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height());
    if (auto* img = cache.object(chave)) return *img;

    // The margin leaves room for the blur: a 200x100 card gets a 280x180 image with the card's
    // outline starting at (40, 40).
    const int M = AppCard::kAlcanceSombra;
    const QSize total = tamanho + QSize(2 * M, 2 * M);
    QImage resultado(total, QImage::Format_ARGB32_Premultiplied);
    resultado.fill(Qt::transparent);
    struct Sombra {
        QRgb cor;
        QPointF deslocamento;
        double blur;
    };
    // The long shadow is composed first and the short one over it.
    for (const Sombra& s : {Sombra{cores::sombraLonga, {0, 8}, 24}, Sombra{cores::sombraCurta, {0, 1}, 2}}) {
        QImage mascara(total, QImage::Format_Alpha8);
        mascara.fill(0);
        {
            // The inner scope ends the painter before the blur reads and writes the mask's pixels
            // directly.
            QPainter p(&mascara);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(QRectF(QPointF(M, M) + s.deslocamento, QSizeF(tamanho)), AppCard::kRaio, AppCard::kRaio);
        }
        desfocar(mascara, s.blur * 0.57735 + 0.5);  // blur radius to sigma
        QImage cor(total, QImage::Format_ARGB32_Premultiplied);
        cor.fill(QColor::fromRgba(s.cor));
        {
            QPainter p(&cor);
            // DestinationIn keeps the flat colour only as far as the mask is opaque, which turns
            // the blurred mask into a tinted shadow.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, mascara);
        }
        QPainter p(&resultado);
        p.drawImage(0, 0, cor);
    }
    // The cache owns its copy and may delete it on a later insert, so callers get a QImage by
    // value, which shares the pixels.
    cache.insert(chave, new QImage(resultado));
    return resultado;
}

}  // namespace

// ---------------------------------------------------------------- AppCard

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

// Moves the filter from the old parent to the new one; with an unchanged parent it does nothing,
// and with none the card simply has no shadow.
void AppCard::vigiarPai() {
    if (pai_ == parentWidget()) return;
    if (pai_) pai_->removeEventFilter(this);
    pai_ = parentWidget();
    if (pai_) pai_->installEventFilter(this);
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

bool AppCard::eventFilter(QObject* o, QEvent* e) {
    // The shadows lie outside the card, so they are painted by the parent,
    // before its children (this card included) are drawn on top.
    if (o == pai_ && e->type() == QEvent::Paint && isVisible() && !Tema::atual().escuro() && !size().isEmpty()) {
        QPainter p(pai_);
        const int M = kAlcanceSombra;
        p.drawImage(geometry().topLeft() - QPoint(M, M), sombraCard(size()));
    }
    // Returns false, so the parent's own paintEvent still runs, after the shadow has been drawn.
    return QWidget::eventFilter(o, e);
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
