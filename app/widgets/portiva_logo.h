#pragma once

#include <QWidget>

namespace portiva {

// The product's wordmark at a given logical width (height from its aspect
// ratio), drawn with smooth filtering. Used at 300 (login), 260 (splash) and
// 196 (side menu).
class PortivaLogo : public QWidget {
    Q_OBJECT
public:
    explicit PortivaLogo(int largura, QWidget* parent = nullptr);

    // The wordmark is white, for the dark surfaces it usually sits on; on a
    // themed surface it takes the palette's text colour instead.
    void setTextoDoTema(bool sim);

    int largura() const { return largura_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Aspect ratio (height / width) of the logo artwork.
    static double proporcao();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int largura_;
    bool textoDoTema_ = false;
};

}  // namespace portiva
