#pragma once

#include "widgets/botao_base.h"
#include "widgets/estilo.h"

class QTimer;

namespace portiva {

// The icon-only button: round (toolbar actions, menu and close buttons). The
// tooltip doubles as the accessible name, so screen readers and keyboard
// users get the same words as mouse users. Busy, an 18-pixel spinner in the
// icon's colour takes the icon's place, at full strength even while disabled
// (it says the work goes on, not that the button is unavailable).
class BotaoIcone : public BotaoBase {
    Q_OBJECT
public:
    BotaoIcone(const QString& icone, int tamanhoIcone, CorTema cor, const QString& dica, QWidget* parent = nullptr);

    void setIcone(const QString& icone);
    const QString& icone() const { return icone_; }
    void setCor(CorTema cor);
    const CorTema& cor() const { return cor_; }
    void setOcupado(bool ocupado);
    bool ocupado() const { return ocupado_; }
    // Diameter of the touch target (default 40).
    void setLado(int lado);

    QSize sizeHint() const override { return {lado_, lado_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icone_;
    int tamanhoIcone_;
    int lado_ = 40;
    CorTema cor_;
    bool ocupado_ = false;
    QTimer* animacao_ = nullptr;
};

// An icon button as large as the icon and a 6-pixel margin around it.
BotaoIcone* botaoIcone(const QString& icone, const QString& dica, int tamanho, CorTema cor,
                       QWidget* parent = nullptr);

}  // namespace portiva
