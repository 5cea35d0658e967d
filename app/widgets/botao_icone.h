#pragma once

#include "widgets/botao_base.h"
#include "widgets/estilo.h"

namespace portiva {

// Round icon-only button (toolbar actions, menu and close buttons). The
// tooltip doubles as the accessible name, so screen readers and keyboard
// users get the same words as mouse users.
class BotaoIcone : public BotaoBase {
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

private:
    QString icone_;
    int tamanhoIcone_;
    int lado_ = 40;
    CorTema cor_;
};

}  // namespace portiva
