#pragma once

#include "screens/configuracoes/aba_configuracao.h"
#include "widgets/async_body.h"

#include <QCoroTask>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace portiva {

class AppController;

// A settings tab that shows one asynchronous load of T. The tab declares:
//   carregar()         the request, through a core service;
//   montar()           the view of a load that ended well;
//   atualizarNoLugar() optional: refresh the shown view with a newer load in
//                      place (return false to have montar() build a new one);
// and calls iniciar() at the end of its constructor for the first load.
// The base owns the rest: the loading view, the one error view with its
// retry, reloads (the latest wins), pull-to-refresh and F5.
template <typename T>
class AbaCarregada : public QWidget, public AbaConfiguracao {
public:
    AsyncBody<T>* corpo() const { return corpo_; }
    // A new load replaces the current one (retry, live change, after a save).
    void recarregar() { corpo_->recarregar(); }
    // Pull-to-refresh: the new load, awaited; its failure is shown by the body.
    QCoro::Task<> puxarParaAtualizar() { return corpo_->atualizar(); }
    // F5: a new load while the data stays on screen, or a retry after a failure.
    void atualizarAba() override { corpo_->atualizarOuTentarDeNovo(); }

protected:
    AbaCarregada(AppController& app, const QString& nome, QWidget* parent) : QWidget(parent), app_(&app) {
        setObjectName(nome);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        corpo_ = new AsyncBody<T>([this](const T& d) { return montar(d); }, [this] { return carregar(); });
        corpo_->setAtualizar([this](const T& d, QWidget* vista) { return atualizarNoLugar(d, vista); });
        l->addWidget(corpo_);
    }

    void iniciar() { corpo_->recarregar(); }

    virtual QCoro::Task<T> carregar() = 0;
    virtual QWidget* montar(const T& dados) = 0;
    virtual bool atualizarNoLugar(const T&, QWidget*) { return false; }

    // The controller while it lives (it outlives every tab in the app).
    QPointer<AppController> app_;

private:
    AsyncBody<T>* corpo_;
};

}  // namespace portiva
