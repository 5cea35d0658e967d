#pragma once

#include "core/tarefa.h"
#include "widgets/barra_progresso.h"
#include "widgets/indicador_puxar.h"
#include "widgets/page_list.h"
#include "widgets/spinner.h"

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace portiva {

// The untyped part of AsyncBody: which view is shown and the overlays.
class AsyncBodyBase : public QWidget {
    Q_OBJECT
public:
    enum class Estado { Carregando, Falha, Dados };

    Estado estado() const { return estado_; }
    bool rodando() const { return rodando_; }                       // the current load has not finished
    bool atualizando() const { return indicador_->atualizando(); }  // a pull-to-refresh is waiting
    QWidget* conteudo() const { return conteudo_; }
    std::exception_ptr falha() const { return falha_; }

    void setOnRetry(std::function<void()> f) { onRetry_ = std::move(f); }
    void setOnRefresh(std::function<QCoro::Task<>()> f) { onRefresh_ = std::move(f); }

    // Runs the refresh action and holds the pull spinner until it completes.
    QCoro::Task<> executarAtualizacao();
    // What F5 does: refresh shown data, retry after a failure, nothing while
    // the first load runs.
    void atualizarOuTentarDeNovo();
    // Puts the keyboard focus on what the body shows: the page's list (so the
    // arrows and Page Down scroll it), else the body itself.
    void focar();

Q_SIGNALS:
    void estadoMudou();

protected:
    explicit AsyncBodyBase(QWidget* parent);
    quint64 iniciar();  // a new current load; returns its number
    bool atual(quint64 geracao) const { return geracao == geracao_; }
    void concluirComFalha(std::exception_ptr erro);
    void concluirComConteudo(QWidget* conteudo);
    // The shown content took the new data itself: nothing is replaced.
    void concluirNoLugar();
    void resizeEvent(QResizeEvent*) override;

    std::function<void()> onRetry_;
    std::function<QCoro::Task<>()> onRefresh_;

private:
    void mostrar();
    // Before the shown view is taken away: keeps the focus from leaving the
    // body (Qt would hand it to the next control in the window).
    void segurarFoco();
    void tentarDeNovo();

    Estado estado_ = Estado::Carregando;
    bool rodando_ = false;
    bool focarAoConcluir_ = false;  // the focus goes to the next view shown
    quint64 geracao_ = 0;
    std::exception_ptr falha_;
    QStackedLayout* pilha_;
    QWidget* carregando_;
    QWidget* erro_ = nullptr;
    QWidget* conteudo_ = nullptr;
    BarraProgresso* barra_;
    IndicadorPuxar* indicador_;
};

// A screen body following one asynchronous load through loading, failed and
// loaded. The last finished outcome stays on screen while a newer load runs;
// a load that is no longer current is ignored when it finishes. When the
// built content is a PageList, pulling it down refreshes and a rebuild keeps
// the reader's place.
template <typename T>
class AsyncBody : public AsyncBodyBase {
public:
    using Builder = std::function<QWidget*(const T&)>;
    using Carregar = std::function<QCoro::Task<T>()>;
    // Refreshes the shown content with new data in place; false when it
    // cannot, and the builder makes a new view.
    using Atualizar = std::function<bool(const T&, QWidget* conteudo)>;

    explicit AsyncBody(Builder builder, Carregar carregar = {}, QWidget* parent = nullptr)
        : AsyncBodyBase(parent), builder_(std::move(builder)), carregar_(std::move(carregar)) {
        onRetry_ = [this] { recarregar(); };
        onRefresh_ = [this] { return atualizar(); };
    }

    void setCarregar(Carregar carregar) { carregar_ = std::move(carregar); }
    // Runs with the data of the current load only, before it is built.
    void setAoAplicar(std::function<void(const T&)> f) { aoAplicar_ = std::move(f); }
    void setAtualizar(Atualizar f) { atualizar_ = std::move(f); }
    const std::optional<T>& valor() const { return valor_; }

    // Makes `carga` the current load. The returned task completes when it
    // finishes and never fails: the body shows the failure.
    QCoro::Task<> definirCarga(QCoro::Task<T> carga) {
        QPointer<AsyncBodyBase> self(this);
        const quint64 geracao = iniciar();
        std::optional<T> resultado;
        std::exception_ptr erro;
        try {
            resultado.emplace(co_await std::move(carga));
        } catch (...) {
            erro = std::current_exception();
        }
        if (!self || !atual(geracao)) co_return;
        if (!erro) {
            try {
                if (aoAplicar_) aoAplicar_(*resultado);
                if (atualizar_ && estado() == Estado::Dados && conteudo()) {
                    valor_ = std::move(resultado);
                    if (atualizar_(*valor_, conteudo())) {
                        concluirNoLugar();
                        co_return;
                    }
                    resultado = std::move(valor_);
                }
                QWidget* vista = builder_(*resultado);
                valor_ = std::move(resultado);
                concluirComConteudo(vista);
                co_return;
            } catch (...) {
                erro = std::current_exception();
            }
        }
        valor_.reset();
        concluirComFalha(erro);
    }

    // Starts a new load from the load function (reload, retry).
    void recarregar() {
        if (carregar_) semAguardar(definirCarga(novaCarga()), "corpo: recarregar");
    }

    // Pull-to-refresh: a new current load, awaited; its failure is shown by the body.
    QCoro::Task<> atualizar() {
        if (!carregar_) co_return;
        auto carga = novaCarga();
        co_await definirCarga(std::move(carga));
    }

private:
    // The load function's task; a load function that throws before it
    // returns one fails the load like any other failure.
    QCoro::Task<T> novaCarga() { co_return co_await carregar_(); }

    Builder builder_;
    Carregar carregar_;
    std::function<void(const T&)> aoAplicar_;
    Atualizar atualizar_;
    std::optional<T> valor_;
};

}  // namespace portiva
