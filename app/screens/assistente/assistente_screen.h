#pragma once

#include "models/assistente.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>
#include <vector>

class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace portiva {

class AppController;
class BotaoPintado;
class PageHeader;

// The fourth tab: a chat with the forecasting assistant. Loads the start
// record (welcome, accuracy, suggested questions, upcoming events), then one
// question and one answer per request. The conversation lives while the tab
// does; the shell's reload signal does not reload it.
class AssistenteScreen : public QWidget {
    Q_OBJECT
public:
    struct Mensagem {
        QString texto;
        bool doUsuario = false;
        QString hora;
        bool erro = false;
    };

    explicit AssistenteScreen(AppController& app, QWidget* parent = nullptr);

    PageHeader* cabecalho() const { return cabecalho_; }
    const std::vector<Mensagem>& mensagens() const { return mensagens_; }
    const std::optional<AssistenteInfo>& info() const { return info_; }
    bool enviando() const { return enviando_; }
    QLineEdit* campo() const { return campo_; }
    QScrollArea* rolagem() const { return rolagem_; }
    // The widest a bubble may be now.
    int larguraMaxBolha() const { return larguraMaxBolha_; }
    // The width the bubbles share: the message list's, inside its margins.
    int larguraLista() const;

    // Shows the chat for this start record (what a successful load does):
    // the strip, and the welcome when the conversation is still empty.
    void definirInfo(AssistenteInfo info);
    // Appends a message to the conversation.
    void adicionar(Mensagem m);

    // The local time as "hh:mm".
    static QString agora();

    static constexpr int kMaxPergunta = 300;
    static constexpr double kFracaoBolha = 0.82;  // of the message list's width
    static constexpr int kAlemDoFim = 80;         // a new answer is scrolled this far past the end

public Q_SLOTS:
    QCoro::Task<> carregarInfo();
    // Sends `pergunta` (trimmed); nothing when blank or while an answer is awaited.
    QCoro::Task<> enviar(QString pergunta);

Q_SIGNALS:
    void menuPedido();
    void mensagemAdicionada();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostrarEstado();
    void montarTopo();
    void setEnviando(bool enviando);
    // Scrolls to the end after the next layout, animated; `sempre` also when
    // the reader had scrolled up.
    void descer(bool sempre);
    bool noFim() const;
    void ajustarBolhas();

    QPointer<AppController> app_;
    PageHeader* cabecalho_;
    QStackedLayout* pilha_;
    QWidget* carregando_;
    QWidget* erro_ = nullptr;
    QWidget* chat_;
    QWidget* topo_;
    QScrollArea* rolagem_;
    QWidget* lista_;
    QVBoxLayout* linhas_;
    QWidget* digitando_;
    QLineEdit* campo_;
    BotaoPintado* botaoEnviar_;
    std::vector<Mensagem> mensagens_;
    std::optional<AssistenteInfo> info_;
    std::exception_ptr erroInfo_;
    bool enviando_ = false;
    int larguraMaxBolha_ = 600;
};

}  // namespace portiva
