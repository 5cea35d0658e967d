#pragma once

#include "core/app_state.h"
#include "shell/page_header.h"
#include "widgets/async_body.h"
#include "widgets/page_list.h"
#include "widgets/tab_refresh.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace portiva {

// The untyped part of a data page: the page header on top, the body below,
// the reload signal and F5. Subclass PaginaDados<T>, not this.
class PaginaBase : public QWidget {
    Q_OBJECT
public:
    // What the header shows.
    struct Cabecalho {
        QString titulo;
        QString subtitulo;
        QList<QWidget*> acoes = {};
        bool mostrarAlertas = true;
    };

    PageHeader* cabecalho() const { return cabecalho_; }
    AsyncBodyBase* corpoBase() const { return corpo_; }

    // Reloads on every change of `contador` while this page lives.
    virtual void seguirRecarga(ContadorRecarga* contador);
    // Gives the keyboard focus to the page's body (after a tab switch).
    virtual void focarCorpo();

public Q_SLOTS:
    // A new load while the old data stays on screen.
    virtual void recarregar() = 0;

Q_SIGNALS:
    void menuPedido();

protected:
    PaginaBase(const QString& nome, const Cabecalho& cabecalho, QWidget* parent);
    // Puts the body under the header and gives F5 to it.
    void instalarCorpo(AsyncBodyBase* corpo);
    // What F5 does on the visible page: refresh the body (or retry it).
    virtual void teclaAtualizar();
    // The page's column: the header, then the body.
    QVBoxLayout* coluna() const { return coluna_; }

private:
    QVBoxLayout* coluna_;
    PageHeader* cabecalho_;
    AsyncBodyBase* corpo_ = nullptr;
};

// A page that shows one asynchronous load of T. A screen declares:
//   carregar()  the request, through a core service;
//   montar()    the sections, declared on the page's PageList; on a reload it
//               runs again on the same list, so sections declared by key
//               (PageList::secao) are kept or refreshed in place and the
//               reader's focus, text and scroll stay where they were;
//   aplicar()   optional: what else follows the data (the bell, the header),
//               run only for the load that is still current.
// and calls iniciar() at the end of its constructor for the first load.
// F5 refreshes the visible page (or retries after a failure); a load that
// finishes after a newer one started is dropped whole.
template <typename T>
class PaginaDados : public PaginaBase {
public:
    AsyncBody<T>* corpo() const { return corpo_; }
    void recarregar() override { corpo_->recarregar(); }
    // Pull-to-refresh: a new load, awaited; its failure is shown by the body.
    QCoro::Task<> atualizar() { return corpo_->atualizar(); }

protected:
    PaginaDados(AppController& app, const QString& nome, const Cabecalho& cabecalho, QWidget* parent = nullptr)
        : PaginaBase(nome, cabecalho, parent), app_(&app) {
        corpo_ = new AsyncBody<T>(
            [this](const T& dados) {
                auto* lista = new PageList;
                lista->montarNoLugar([&] { montar(dados, *lista); });
                return lista;
            },
            [this] { return carregar(); });
        // A reload refreshes the shown list in place (its keyed sections stay).
        corpo_->setAtualizar([this](const T& dados, QWidget* vista) {
            auto* lista = qobject_cast<PageList*>(vista);
            if (!lista) return false;
            lista->montarNoLugar([&] { montar(dados, *lista); });
            return true;
        });
        corpo_->setAoAplicar([this](const T& dados) { aplicar(dados); });
        instalarCorpo(corpo_);
    }

    void iniciar() { corpo_->recarregar(); }

    virtual QCoro::Task<T> carregar() = 0;
    virtual void montar(const T& dados, PageList& lista) = 0;
    virtual void aplicar(const T&) {}

    // The controller while it lives (it outlives every page in the app).
    AppController* app() const { return app_; }

private:
    QPointer<AppController> app_;
    AsyncBody<T>* corpo_;
};

}  // namespace portiva
