#pragma once

#include "widgets/estilo.h"

#include <QLayout>
#include <QList>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// Rounded surface: shadows in the light theme, a 1-pixel border in the dark one.
class AppCard : public QWidget {
    Q_OBJECT
public:
    explicit AppCard(QWidget* conteudo = nullptr, int espacamento = 18, QWidget* parent = nullptr);
    QVBoxLayout* corpo() const { return corpo_; }
    void setConteudo(QWidget* conteudo);

    static constexpr double kRaio = 16;
    // How far the light theme's shadows reach beyond the card.
    static constexpr int kAlcanceSombra = 40;

protected:
    // A card that paints its whole content itself: no layout (corpo() is null).
    struct SoPintura {};
    AppCard(SoPintura, QWidget* parent);

    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void vigiarPai();
    void repintarSombra(const QRect& antes);
    QVBoxLayout* corpo_;
    QWidget* pai_ = nullptr;  // the widget whose paint carries our shadow
};

}  // namespace portiva
