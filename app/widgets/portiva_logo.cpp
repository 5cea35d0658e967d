#include "widgets/portiva_logo.h"

#include "widgets/raster_previo.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>

namespace portiva {

namespace {
const QString kArquivo = QStringLiteral(":/logo/portiva_logo.svg");

// The artwork with its white wordmark in `cor` (the two themes' text colours).
QByteArray artworkNaCor(QRgb cor) {
    static QHash<QRgb, QByteArray> porCor;  // two entries at most
    auto it = porCor.find(cor);
    if (it != porCor.end()) return *it;
    iniciarRecursos();
    QFile f(kArquivo);
    QByteArray svg = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    svg.replace("#FFFFFF", QColor::fromRgb(cor).name(QColor::HexRgb).toLatin1());
    return *porCor.insert(cor, svg);
}
}  // namespace

// The artwork's viewBox, 315 × 85 (a test holds it to the file).
double PortivaLogo::proporcao() {
    return 85.0 / 315.0;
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
    const QPointF origem((width() - alvo.width()) / 2.0, (height() - alvo.height()) / 2.0);
    const QSize px = (QSizeF(alvo) * dpr).toSize();
    if (!textoDoTema_) {
        // The stored picture, drawn from where the library is mapped.
        QImage guardado = logoPrevio(px);
        if (!guardado.isNull()) {
            guardado.setDevicePixelRatio(dpr);  // metadata only: still no copy
            QPainter p(this);
            p.drawImage(origem, guardado);
            return;
        }
    }
    const QString chave =
        QStringLiteral("portiva-logo:%1x%2@%3:%4").arg(alvo.width()).arg(alvo.height()).arg(dpr).arg(corTexto, 0, 16);
    QPixmap pm;
    if (!QPixmapCache::find(chave, &pm)) {
        // Rasterised once per size: the splash and the login paint it on every frame of their spinner.
        QImage img = textoDoTema_ ? renderizarLogo(px, artworkNaCor(corTexto)) : renderizarLogo(px);
        pm = QPixmap::fromImage(std::move(img));
        pm.setDevicePixelRatio(dpr);
        QPixmapCache::insert(chave, pm);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(origem, pm);
}

}  // namespace portiva
