#pragma once

#include "widgets/estilo.h"
#include "widgets/medidas.h"

#include <QImage>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

class QPainter;

#include <exception>
#include <functional>

namespace portiva {

class SombrasDoPai;

// Rounded surface: shadows in the light theme, a 1-pixel border in the dark one.
class AppCard : public QWidget {
    Q_OBJECT
public:
    explicit AppCard(QWidget* conteudo = nullptr, int espacamento = 18, QWidget* parent = nullptr);
    ~AppCard() override;
    QVBoxLayout* corpo() const { return corpo_; }
    void setConteudo(QWidget* conteudo);

    static constexpr double kRaio = raio::cartao;
    // How far the light theme's shadows reach beyond the card.
    static constexpr int kAlcanceSombra = 40;

protected:
    // A card that paints its whole content itself: no layout (corpo() is null).
    struct SoPintura {};
    AppCard(SoPintura, QWidget* parent);

    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    void vigiarPai();
    void repintarSombra(const QRect& antes);
    QVBoxLayout* corpo_;
    QWidget* pai_ = nullptr;  // the widget whose paint carries our shadow
    QPointer<SombrasDoPai> sombras_;  // the painter of that widget's card shadows
};

// The light theme's two card shadows. Blurred once per tile size and DPR; a
// card larger than a tile gets the tile's corners and its middle lines
// stretched, so the cost does not depend on the card's size.
namespace sombraCard {
// The whole shadow of a card of `tamanho` (kAlcanceSombra on each side),
// blurred in full at `dpr`.
QImage exata(QSize tamanho, qreal dpr);
// Paints the shadow of a card at `card` (in p's logical coordinates).
void pintar(QPainter& p, const QRect& card, qreal dpr);
// The tiles kept (bounded in bytes), and emptying them (cold-cache benchmarks).
qsizetype bytesEmCache();
void esvaziarCache();
}  // namespace sombraCard

}  // namespace portiva
