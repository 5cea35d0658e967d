#pragma once

#include "widgets/botao_icone.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/rotulo.h"
#include "widgets/spinner.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace portiva {

class BotaoIcone;
class BotaoPintado;
class IconeWidget;

// One message for the window's message bar.
struct Mensagem {
    static constexpr int kDuracaoPadraoMs = 4000;

    QString texto;
    QString icone;  // "<name>_<style>"; none when empty
    QColor corIcone;
    QString acao;  // label of the one action; none when empty
    std::function<void()> aoAcionar;
    int duracaoMs = kDuracaoPadraoMs;  // 0 or less: stays until dismissed or replaced
    // A live notice (something happened on site), not the result of what the
    // user did: it never hides the user's own message (it waits for it to go)
    // and it belongs to the page it came on.
    bool aoVivo = false;

    static Mensagem simples(const QString& texto, int duracaoMs = kDuracaoPadraoMs) {
        Mensagem m;
        m.texto = texto;
        m.duracaoMs = duracaoMs;
        return m;
    }
};

// The floating message bar at the bottom of a top-level window. One per
// window, created on first use; one message at a time: a new message
// replaces the one shown, except that a live notice waits while the user's
// own result is shown (the latest waiting one shows when it goes). Using the
// action or the close button hides it. It floats above open sheets and
// dialogs, and it moves to the top of the window rather than cover the
// focused control or a text field.
class BarraMensagens : public QWidget {
    Q_OBJECT
public:
    // The bar of `qualquer`'s window (created when missing).
    static BarraMensagens& de(QWidget* qualquer);
    // The bar of `qualquer`'s window if it was ever created.
    static BarraMensagens* existente(const QWidget* qualquer);

    // Shows `m` in place of whatever is shown (a live notice over the user's
    // own message waits instead, and 0 is returned); returns its number.
    quint64 mostrar(Mensagem m);
    void esconder();
    // Hides a live notice shown and forgets one waiting (the user left the page).
    void esconderAoVivo();
    bool aoVivoEsperando() const { return espera_.has_value(); }
    bool mostrandoAoVivo() const { return atual_ && mensagem_.aoVivo; }
    // Whether the bar sits at the top of the window (the bottom would cover the focus or a field).
    bool noTopo() const { return noTopo_; }
    // Hides the message numbered `id` if it is still the one shown.
    void esconder(quint64 id);

    bool mostrando() const { return atual_ != 0; }
    quint64 atual() const { return atual_; }
    QString texto() const;
    QString acao() const;
    QString icone() const { return mensagem_.icone; }
    int duracaoMs() const { return mensagem_.duracaoMs; }
    void acionar();  // what the action button does

    // Room kept free under the bar (for a bottom navigation bar).
    void setMargemInferior(int margem);
    int margemInferior() const { return margemInferior_; }

    static constexpr int kLarguraMax = 600;
    static constexpr int kMargem = 16;

Q_SIGNALS:
    void mostrada(quint64 id);
    void escondida(quint64 id);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit BarraMensagens(QWidget* janela);
    void reposicionar();

    Mensagem mensagem_;
    std::optional<Mensagem> espera_;  // a live notice waiting for the user's message to go
    QElapsedTimer esperaDesde_;
    bool noTopo_ = false;
    quint64 atual_ = 0, contador_ = 0;
    int margemInferior_ = 0;
    QTimer timer_;
    IconeWidget* icone_;
    Rotulo* texto_;
    BotaoPintado* acao_;
    BotaoIcone* fechar_;
    QPointer<QWidget> focoAnterior_;
};

// A plain message for the default 4 seconds on `contexto`'s window.
void mostrarMensagem(QWidget* contexto, const QString& texto, int duracaoMs = Mensagem::kDuracaoPadraoMs);

}  // namespace portiva
