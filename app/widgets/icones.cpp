/*
 * Turns an icon's shape into a pixmap of one colour and keeps the result in Qt's global pixmap
 * cache. The painting helper and the lookup by name and style both end in pixmapIcone, so equal
 * requests share one entry. The QIcon variant wraps an engine that calls that lookup when a mode
 * is first needed, then passes painting and size questions to an inner QIcon.
 */
#include "widgets/icones.h"

#include "widgets/raster_previo.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>

namespace portiva {

QPixmap pixmapIcone(const QString& icone, const QColor& cor, int lado, qreal dpr) {
    // The key carries the inputs that change the pixels, alpha included through rgba(). A new
    // input that affects the result must join it, or the cache returns the wrong pixmap.
    const QString chave = QStringLiteral("ic:%1:%2:%3:%4").arg(icone).arg(cor.rgba()).arg(lado).arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(chave, &pm)) return pm;
    // A side of 24 at ratio 1.5 gives 36 pixels; the floor of 1 keeps a side of 0 from asking for
    // an empty image.
    const int px = qMax(1, qRound(lado * dpr));
    // Tinted by its coverage (only the alpha counts): the stored one, or the SVG drawn now.
    const QImage guardado = iconePrevio(icone, px);
    QImage img = guardado.isNull() ? renderizarIconeArgb(icone, px)
                                   : guardado.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img);
        // SourceIn takes the colour from the fill and multiplies the alphas: half coverage under a
        // colour of alpha 0.38 ends at 0.19.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), cor);
    }
    pm = QPixmap::fromImage(std::move(img));
    // With the ratio set, 36 pixels at 1.5 are drawn as 24 logical ones. It comes before the
    // insert so that cached copies carry it.
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(chave, pm);
    return pm;
}

void desenharIcone(QPainter& p, const QRectF& area, const QString& icone, const QColor& cor) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int lado = qRound(qMin(area.width(), area.height()));
    const QPixmap pm = pixmapIcone(icone, cor, lado, dpr);
    // The square is centred on the longer side: a 40 by 24 area at the origin gives side 24, drawn
    // from (8, 0).
    const QPointF origem(area.center().x() - lado / 2.0, area.center().y() - lado / 2.0);
    p.drawPixmap(origem, pm);
}

QPixmap icone(const QString& nome, const QString& estilo, const QColor& cor, int tamanho, qreal dpr) {
    if (dpr <= 0) dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // One cache for every tinted icon in the app (shared with the display elements).
    return pixmapIcone(nome + QLatin1Char('_') + estilo, cor, tamanho, dpr);
}

namespace {
// Renders a mode's pixmap when that mode is first painted or measured (a
// button that is never disabled never renders its disabled look). The
// pixmaps go into an ordinary icon, which matches and scales as Qt does.
class IconeSobDemanda : public QIconEngine {
public:
    IconeSobDemanda(QString nome, QString estilo, QColor cor, int tamanho)
        : nome_(std::move(nome)), estilo_(std::move(estilo)), cor_(cor), tamanho_(tamanho) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override {
        preparado(m).paint(p, r, Qt::AlignCenter, m, s);
    }
    QPixmap pixmap(const QSize& t, QIcon::Mode m, QIcon::State s) override { return preparado(m).pixmap(t, m, s); }
    QPixmap scaledPixmap(const QSize& t, QIcon::Mode m, QIcon::State s, qreal escala) override {
        return preparado(m).pixmap(t, escala, m, s);
    }
    QSize actualSize(const QSize& t, QIcon::Mode m, QIcon::State s) override {
        return preparado(m).actualSize(t, m, s);
    }
    QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override { return preparado(m).availableSizes(m, s); }
    QIconEngine* clone() const override { return new IconeSobDemanda(*this); }
    QString key() const override { return QStringLiteral("portiva-icone"); }
    // Answered without rendering, so a null test such as MenuPintado's costs nothing.
    bool isNull() override { return false; }

private:
    // The normal pixmap is added whatever the mode, so the inner icon has one to fall back on for
    // active or selected.
    const QIcon& preparado(QIcon::Mode m) {
        if (!normal_) {
            normal_ = true;
            pronto_.addPixmap(icone(nome_, estilo_, cor_, tamanho_), QIcon::Normal);
        }
        if (m == QIcon::Disabled && !apagado_) {
            apagado_ = true;
            QColor apagada = cor_;
            apagada.setAlphaF(cor_.alphaF() * 0.38f);
            pronto_.addPixmap(icone(nome_, estilo_, apagada, tamanho_), QIcon::Disabled);
        }
        return pronto_;
    }

    QString nome_, estilo_;
    QColor cor_;
    int tamanho_;
    QIcon pronto_;
    bool normal_ = false, apagado_ = false;
};
}  // namespace

QIcon iconeQIcon(const QString& nome, const QString& estilo, const QColor& cor, int tamanho) {
    return QIcon(new IconeSobDemanda(nome, estilo, cor, tamanho));
}

}  // namespace portiva
