#include "widgets/portiva_logo.h"

#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace portiva {

namespace {
const QString kArquivo = QStringLiteral(":/logo/portiva_logo.svg");

QSvgRenderer& renderizador() {
    iniciarRecursos();
    static QSvgRenderer* r = new QSvgRenderer(kArquivo);  // outlives every logo; freed with the process
    return *r;
}

// The artwork with its white wordmark in `cor`; one renderer per colour (two themes).
QSvgRenderer& renderizador(QRgb cor) {
    static QHash<QRgb, QSvgRenderer*> porCor;  // outlive every logo; freed with the process
    if (auto* r = porCor.value(cor)) return *r;
    iniciarRecursos();
    QFile f(kArquivo);
    QByteArray svg = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    svg.replace("#FFFFFF", QColor::fromRgb(cor).name(QColor::HexRgb).toLatin1());
    auto* r = new QSvgRenderer(svg);
    porCor.insert(cor, r);
    return *r;
}
}  // namespace

double PortivaLogo::proporcao() {
    const QSizeF s = renderizador().defaultSize();
    return s.width() > 0 ? s.height() / s.width() : 0.27;
}

PortivaLogo::PortivaLogo(int largura, QWidget* parent) : QWidget(parent), largura_(largura) {
    setAccessibleName(QStringLiteral("PORTIVA by Tarvo"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PortivaLogo::sizeHint() const {
    return {largura_, qRound(largura_ * proporcao())};
}

void PortivaLogo::setTextoDoTema(bool sim) {
    textoDoTema_ = sim;
    update();
}

void PortivaLogo::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    const QSize alvo = sizeHint();
    // The theme's resting text colour, not the fade's in-between ones: two renderings at most.
    const QRgb corTexto = textoDoTema_ ? AppPalette::para(Tema::atual().brilho()).text.rgb() : 0;
    const QString chave =
        QStringLiteral("portiva-logo:%1x%2@%3:%4").arg(alvo.width()).arg(alvo.height()).arg(dpr).arg(corTexto, 0, 16);
    QPixmap pm;
    if (!QPixmapCache::find(chave, &pm)) {
        // Rasterised once per size: the splash and the login paint it on every frame of their spinner.
        QImage img((QSizeF(alvo) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        (textoDoTema_ ? renderizador(corTexto) : renderizador()).render(&p, QRectF(QPointF(0, 0), QSizeF(img.size())));
        p.end();
        pm = QPixmap::fromImage(std::move(img));
        pm.setDevicePixelRatio(dpr);
        QPixmapCache::insert(chave, pm);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF origem((width() - alvo.width()) / 2.0, (height() - alvo.height()) / 2.0);
    p.drawPixmap(origem, pm);
}

}  // namespace portiva
