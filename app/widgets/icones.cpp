#include "widgets/icones.h"

#include "widgets/common_estilo.h"

#include <QGuiApplication>

namespace portiva {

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
