#pragma once

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace portiva {

// Tells an awaiting coroutine that an overlay closed. It has no parent and is
// signalled on a later turn of the loop, so the awaiting code resumes outside
// the overlay's own code and even after the window is gone.
class AvisoFechamento : public QObject {
    Q_OBJECT
public:
    QVariant valor;
    bool aguardado = false;  // an awaiting coroutine deletes it once resumed
Q_SIGNALS:
    void pronto();
};

// A modal layer over the whole top-level window: a scrim and one panel.
// Escape or a click on the scrim close it without a value; Tab stays inside.
// Enter presses the focused button, else the default button (which also has
// the focus when the overlay opens); an Enter typed in a text field is the
// field's alone (it submits its form) and presses no button of the overlay.
class Sobreposicao : public QWidget {
    Q_OBJECT
public:
    ~Sobreposicao() override;

    // How the overlay leaves: moving out, or gone at once (before an action
    // that changes what lies below, so no frame of it shows over the new view).
    enum class Saida { Animada, Imediata };
    // Closes with `valor` (invalid = nothing chosen). Only the first call counts.
    void fechar(const QVariant& valor = {}, Saida saida = Saida::Animada);
    bool fechando() const { return fechada_; }
    QWidget* painel() const { return painel_; }
    AvisoFechamento* aviso() const { return aviso_; }

    // Whether an overlay that is not closing covers `qualquer`'s window.
    static bool abertaSobre(const QWidget* qualquer);

    // Waits until the overlay closes and gives its value (invalid: dismissed).
    // The one close/await handshake of every sheet and dialog:
    // - closing (or being destroyed) signals the overlay's AvisoFechamento on a
    //   later turn of the loop, so the awaiting code never runs inside the
    //   overlay's own event handling;
    // - QCoro resumes the awaiting coroutine through a queued call on the
    //   notice, so the notice must outlive that call: the awaiting side
    //   deletes it once resumed (an unawaited notice deletes itself);
    // - the notice has no parent, so the awaiting code resumes even when the
    //   window that held the overlay is gone.
    // Get `aviso` right after creating the overlay, before anything can close it.
    static QCoro::Task<QVariant> aguardar(QPointer<AvisoFechamento> aviso);

    static constexpr QRgb kCorVeu = cores::veu;

    // How far in the panel is: 0 hidden, 1 fully shown.
    double progresso() const { return progresso_; }
    bool animando() const;

Q_SIGNALS:
    void fechada(const QVariant& valor);

protected:
    // How the panel comes and goes: sliding along geometriaPainel (sheets, the
    // drawer), or fading in from slightly smaller in its final place (dialogs).
    enum class Entrada { Deslizar, Surgir };

    explicit Sobreposicao(QWidget* janela);
    // Call before abrir(); sheets slide in movimento::kFolhaMs by default.
    void setEntrada(Entrada entrada, int duracaoMs);
    // Panel geometry inside `area` at animation progress `t` (0 hidden, 1 shown).
    virtual QRect geometriaPainel(const QRect& area, double t) const = 0;
    void abrir();  // call at the end of the subclass constructor
    // The button Enter presses and the first focus goes to; call before abrir().
    void definirBotaoPadrao(QAbstractButton* botao) { botaoPadrao_ = botao; }
    void reposicionar();
    QList<QWidget*> focaveis() const;

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    QWidget* painel_ = nullptr;

private:
    void definirProgresso(double t);

    void prenderFoco(QWidget* novo);
    void restaurarFocoAnterior();

    QPointer<QWidget> focoAnterior_;
    QString nomeFocoAnterior_;  // to find the opener again if a reload replaced it
    bool enterDeCampo_ = false;  // the Enter being delivered started in a text field
    QPointer<QAbstractButton> botaoPadrao_;
    QPointer<AvisoFechamento> aviso_;
    QVariantAnimation anim_;
    double progresso_ = 0;
    bool fechada_ = false;
    Entrada entrada_ = Entrada::Deslizar;
    int duracaoMs_;
};

}  // namespace portiva
