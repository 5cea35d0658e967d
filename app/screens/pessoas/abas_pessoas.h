/*
 * Declares a switch that keeps the chosen index and signals clicks on its two segments.
 */
#pragma once

#include "widgets/botao_base.h"

namespace portiva {

// The two-segment switch of the people page.
class AbasPessoas : public QWidget {
    Q_OBJECT
public:
    explicit AbasPessoas(QWidget* parent = nullptr);
    void setSelecionada(int indice);
    int selecionada() const { return selecionada_; }
    // The index is not checked: it must be 0 or 1. The bar keeps ownership of the button.
    BotaoBase* segmento(int indice) const { return segmentos_[indice]; }
    static constexpr int kLarguraMax = 440;
    QSize sizeHint() const override;

Q_SIGNALS:
    void escolhida(int indice);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    BotaoBase* segmentos_[2];
    int selecionada_ = 0;
};

}  // namespace portiva
