/*
 * Declares a bottom bar whose highlight is set from outside: a click leaves as the signal
 * abaEscolhida, and the choice comes back through setAtual, which hands it on to the items.
 */
#pragma once

#include "shell/navegacao.h"
#include "widgets/botao_base.h"
#include "widgets/botao_icone.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace portiva {

// One tab of the bottom bar.
class ItemBarra : public BotaoBase {
    Q_OBJECT
public:
    ItemBarra(const Destino& destino, QWidget* parent = nullptr);
    void setAtual(bool atual);
    bool atual() const { return atual_; }
    QSize sizeHint() const override { return {72, 66}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Kept by value, since each paint picks the filled or the outlined icon from it, long after
    // the constructor's argument may be gone.
    Destino destino_;
    bool atual_ = false;
};

// The narrow layout's bottom navigation bar, 66 high.
class BarraNavegacao : public QWidget {
    Q_OBJECT
public:
    explicit BarraNavegacao(QWidget* parent = nullptr);
    void setAtual(Aba aba);
    ItemBarra* item(Aba aba) const { return itens_[aba]; }
    static constexpr int kAltura = 66;

Q_SIGNALS:
    void abaEscolhida(portiva::Aba aba);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Null until the constructor fills it; the items are Qt children of the bar, which deletes
    // them.
    PorAba<ItemBarra*> itens_{};
};

}  // namespace portiva
