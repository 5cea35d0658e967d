#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>

class QLayout;
class QWidget;

namespace portiva {

// The page column. On a window wider than it, a page keeps its content in a
// centred column this wide, while its background, its scroll bar and the
// reach of the mouse wheel go to the edges of the page area.
inline constexpr int kLarguraColuna = 1040;
// Between the column's edges and the content (the header's text starts there too).
inline constexpr int kMargemPagina = 16;

// Keeps `layout`'s left and right margins (beyond the ones it has when this
// is made) so that its content lies in the page column across `referencia`'s
// width. When `referencia` is a scroll area, `layout` belongs to its content:
// the column is measured on the whole area and the scroll bar stays outside.
class ColunaPagina : public QObject {
    Q_OBJECT
public:
    ColunaPagina(QWidget* referencia, QLayout* layout);

    // The margins the column adds to (changed for room at the bottom, say).
    void setBase(const QMargins& base);
    const QMargins& base() const { return base_; }
    void aplicar();

    // The margins for a layout `largura` wide inside an area `larguraArea`
    // wide that starts at the same left edge.
    static QMargins margens(int larguraArea, int largura, const QMargins& base);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* referencia_;
    QPointer<QWidget> viewport_;
    QPointer<QLayout> layout_;
    QMargins base_;
};

}  // namespace portiva
