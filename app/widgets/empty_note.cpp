#include "widgets/empty_note.h"
#include "widgets/tema.h"
#include "widgets/rotulo.h"
#include "widgets/estilo.h"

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

EmptyNote::EmptyNote(const QString& texto, QWidget* parent)
    : Rotulo(texto, AppText::muted(13.5), papel(&AppPalette::muted), parent) {
    setWordWrap(true);
}

}  // namespace portiva
