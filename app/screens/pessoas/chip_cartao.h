#pragma once

#include "models/cadastro.h"
#include "widgets/botao_base.h"

namespace portiva {

// A card chip of a person: the card's UID, struck through when the card is off.
class ChipCartao : public BotaoBase {
    Q_OBJECT
public:
    ChipCartao(const CartaoPessoa& cartao, bool tocavel, QWidget* parent = nullptr);
    const CartaoPessoa& cartao() const { return cartao_; }
    QSize sizeHint() const override;
    // Whether UID widths come from the per-character table (the font passed its check).
    static bool largurasPorTabela();
    static QSizeF tamanho(const CartaoPessoa& cartao, bool tocavel);
    static QString rotuloAcessivel(const CartaoPessoa& cartao);
    // The UID's face; the "Vincular cartão" chip beside the card chips uses it too.
    static QFont fonteUid();

    // The chip's geometry, shared with the "Vincular cartão" chip.
    static constexpr int kAltura = 32, kPadX = 12, kIcone = 16, kGapIcone = 6;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CartaoPessoa cartao_;
    bool tocavel_;
};

}  // namespace portiva
