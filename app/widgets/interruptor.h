#pragma once

#include "widgets/botao_base.h"

#include <QVariantAnimation>

namespace portiva {

// An on/off switch: a rounded track, amber when on, with a knob that slides
// between the ends. Checkable; a click or Space flips it and emits `clicked`
// (a change made in code emits only `toggled`). The accessible name says what
// it switches; the state is the button's checked state.
class Interruptor : public BotaoBase {
    Q_OBJECT
public:
    explicit Interruptor(const QString& nomeAcessivel = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kLargura + 2 * kFolga, kAltura + 2 * kFolga}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int kLargura = 44, kAltura = 24;
    static constexpr int kFolga = 3;  // room for the focus ring and the hover halo
    static constexpr int kDuracaoMs = 150;
    static constexpr double kOpacidadeDesativado = 0.38;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QVariantAnimation anim_;
    double posicao_ = 0;  // 0 off, 1 on; between while moving
};

}  // namespace portiva
