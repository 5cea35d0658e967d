#pragma once

#include "widgets/estilo.h"

#include <QAbstractButton>

namespace portiva {

// The keyboard focus ring: a 2-pixel outline at 80 % of `cor` inside `r`.
void anelDeFoco(QPainter& p, const QRectF& r, double raio, QColor cor);

// A button that shows its focus ring only when the focus came from the
// keyboard, so a click or an opening sheet does not leave a ring behind.
class BotaoFocavel : public QAbstractButton {
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;
    bool mostrarAnel() const { return hasFocus() && focoTeclado_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool focoTeclado_ = false;
};

// Round icon-only button (toolbar actions, menu and close buttons). The
// tooltip doubles as the accessible name, so screen readers and keyboard
// users get the same words as mouse users.
class BotaoIcone : public BotaoFocavel {
    Q_OBJECT
public:
    BotaoIcone(const QString& icone, int tamanhoIcone, CorTema cor, const QString& dica, QWidget* parent = nullptr);

    void setIcone(const QString& icone);
    const QString& icone() const { return icone_; }
    void setCor(CorTema cor);
    // Diameter of the touch target (default 40).
    void setLado(int lado);

    QSize sizeHint() const override { return {lado_, lado_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QString icone_;
    int tamanhoIcone_;
    int lado_ = 40;
    CorTema cor_;
    bool sobre_ = false;
};

}  // namespace portiva
