#pragma once

#include "widgets/medidas.h"
#include "widgets/sobreposicao.h"

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace portiva {

// Modal bottom sheet: `bg` background, rounded top corners, at most 560 wide
// (setLimites), as tall as its content up to the whole window or a fraction
// of it; the content scrolls beyond that, while a footer (the buttons) stays
// in view. Every bottom sheet of the app is one.
class Folha : public Sobreposicao {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(Folha& folha)>;
    // Builds the content with `builder` and opens.
    Folha(QWidget* janela, const Builder& builder);

    QWidget* conteudo() const { return conteudo_; }
    // Scrolls the content so that `filho` (one of its widgets) is in view.
    void mostrarNaRolagem(QWidget* filho);
    QWidget* painelFolha() const { return painel_; }
    // What stays in view under the scrolling body (a form's buttons): the
    // sheet's height counts it first, the body scrolls in what is left.
    void definirRodape(QWidget* rodape);
    static constexpr int kLarguraMax = 560;
    static constexpr double kRaio = raio::folha;

protected:
    // For subclasses that build their content themselves: call
    // definirConteudo, then abrir().
    explicit Folha(QWidget* janela);
    void definirConteudo(QWidget* conteudo);
    // At most `largura` wide and `fracaoAltura` of the window high.
    void setLimites(int largura, double fracaoAltura);

    QRect geometriaPainel(const QRect& area, double t) const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QScrollArea* rolagem_;
    QWidget* conteudo_ = nullptr;
    QWidget* rodape_ = nullptr;
    int larguraMax_ = kLarguraMax;
    double fracaoAltura_ = 1.0;
};

// Opens a bottom sheet over `janela`'s window; gives the value it was closed
// with, or an invalid QVariant when dismissed.
QCoro::Task<QVariant> mostrarFolha(QWidget* janela, Folha::Builder builder);

}  // namespace portiva
