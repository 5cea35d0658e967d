#include "widgets/icones.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>

namespace portiva {

namespace {
QSvgRenderer* rendererDe(const QString& icone) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto it = cache.find(icone);
    if (it == cache.end())
        it = cache.insert(icone, std::make_shared<QSvgRenderer>(QStringLiteral(":/icons/%1.svg").arg(icone)));
    return it->get();
}
}  // namespace

QPixmap pixmapIcone(const QString& icone, const QColor& cor, int lado, qreal dpr) {
    const QString chave = QStringLiteral("ic:%1:%2:%3:%4").arg(icone).arg(cor.rgba()).arg(lado).arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(chave, &pm)) return pm;
    const int px = qMax(1, qRound(lado * dpr));
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (auto* r = rendererDe(icone); r && r->isValid()) r->render(&p, QRectF(0, 0, px, px));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), cor);
    }
    pm = QPixmap::fromImage(std::move(img));
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(chave, pm);
    return pm;
}

void desenharIcone(QPainter& p, const QRectF& area, const QString& icone, const QColor& cor) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int lado = qRound(qMin(area.width(), area.height()));
    const QPixmap pm = pixmapIcone(icone, cor, lado, dpr);
    const QPointF origem(area.center().x() - lado / 2.0, area.center().y() - lado / 2.0);
    p.drawPixmap(origem, pm);
}

QPixmap icone(const QString& nome, const QString& estilo, const QColor& cor, int tamanho, qreal dpr) {
    if (dpr <= 0) dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // One cache for every tinted icon in the app (shared with the display elements).
    return pixmapIcone(nome + QLatin1Char('_') + estilo, cor, tamanho, dpr);
}

QIcon iconeQIcon(const QString& nome, const QString& estilo, const QColor& cor, int tamanho) {
    QIcon ic;
    ic.addPixmap(icone(nome, estilo, cor, tamanho), QIcon::Normal);
    QColor apagada = cor;
    apagada.setAlphaF(cor.alphaF() * 0.38f);
    ic.addPixmap(icone(nome, estilo, apagada, tamanho), QIcon::Disabled);
    return ic;
}

}  // namespace portiva
