#pragma once

#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QAbstractButton>

class QTimer;

namespace portiva {

// A filled, custom-painted button: optional icon then text. Disabled, it keeps
// its look with the background at 60 % and text and icon at 70 % opacity.
class BotaoPintado : public BotaoBase {
    Q_OBJECT
public:
    struct Estilo {
        CorTema fundo = fixa(Qt::transparent);
        CorTema frente = papel(&AppPalette::text);
        CorTema contorno;  // none when empty
        double espessuraContorno = 1;
        double raio = -1;  // < 0: fully rounded ends
        int padX = 18, padY = 10;
        QFont fonte;
        int tamanhoIcone = 18;
        int espacoIcone = 8;  // between the icon and the text
        CorTema corIcone;  // the icon's own colour; the text's when empty
        // Busy: the spinner (this side) alone in the middle, in place of icon and text.
        int indicadorSozinho = 0;
        // Busy: the spinner (this side) centred where the icon was, the layout unchanged;
        // 0: an 18-pixel spinner takes the icon's place.
        int indicadorNoIcone = 0;
        // Where icon and text sit (AlignLeft: from padX); centred by default.
        Qt::Alignment alinhamento = Qt::AlignHCenter;
        // A text too long for the width: ElideNone keeps the button as wide as its
        // text; any other mode elides it there (the full text stays in text() and
        // the accessible name) and lets the button shrink to an ellipsis.
        Qt::TextElideMode corte = Qt::ElideNone;
        // An icon after the text (a chip's drop-down arrow), in the icon's colour.
        QString iconeFinal;
        int tamanhoIconeFinal = 18;
        int espacoIconeFinal = 4;  // between the text and that icon
        // The content line at least this tall, so chips of one family share a
        // height with or without their trailing icon.
        int alturaConteudo = 0;
        // Pressed, the shape fills with this instead of `fundo`.
        CorTema fundoPressionado;
        // The hover and press overlay over the fill; off for a chip that shows
        // its press by `fundoPressionado` alone.
        bool veu = true;
        // Keyboard focus as the outline in this colour, in place of the inner ring.
        CorTema contornoFoco;
    };

    BotaoPintado(const QString& texto, const QString& icone, Estilo estilo, QWidget* parent = nullptr);

    void setEstilo(Estilo estilo);
    const Estilo& estilo() const { return estilo_; }
    // Text and accessible name together.
    void setTexto(const QString& texto);
    void setIcone(const QString& icone);
    const QString& icone() const { return icone_; }

    // A spinner replaces the icon while busy.
    void setOcupado(bool ocupado);
    bool ocupado() const { return ocupado_; }

    static constexpr double kOpacidadeFundoDesativado = 0.6;
    static constexpr double kOpacidadeTextoDesativado = 0.7;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double ladoIcone() const;
    double larguraFinal() const;  // the trailing icon and its gap

    QString icone_;
    Estilo estilo_;
    bool ocupado_ = false;
    QTimer* animacao_;
};

// The filled amber button with black text used by error views and dialogs.
BotaoPintado::Estilo estiloBotaoAmbar();
// The text-only button of dialogs: amber on dark, dark amber on light.
BotaoPintado::Estilo estiloBotaoTexto();

}  // namespace portiva
