#pragma once

#include "widgets/sobreposicao.h"
#include <QScrollArea>

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

namespace portiva {

// Modal bottom sheet: `bg` background, at most 560 wide, as tall as its
// content up to the whole window (the content scrolls beyond that).
class Folha : public Sobreposicao {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(Folha& folha)>;
    Folha(QWidget* janela, const Builder& builder);

    QWidget* conteudo() const { return conteudo_; }
    static constexpr int kLarguraMax = 560;
    static constexpr double kRaio = 28;

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QScrollArea* rolagem_;
    QWidget* conteudo_ = nullptr;
};

// Opens a bottom sheet over `janela`'s window; gives the value it was closed
// with, or an invalid QVariant when dismissed.
QCoro::Task<QVariant> mostrarFolha(QWidget* janela, Folha::Builder builder);

}  // namespace portiva
