#pragma once

#include "core/eventos_sessao.h"

#include <QPointer>
#include <QWidget>

class QListView;
class QModelIndex;

namespace portiva {

class BotaoPintado;
class ChipFiltro;
class ModeloEventos;
class PageHeader;
class Rotulo;

// The live monitor: every access event this session received, newest first,
// the denied passes highlighted and on their own behind a filter, with the
// current event's details below. For an unknown card it offers the person
// form with the card filled in. A full page over the shell.
class MonitorEventos : public QWidget {
    Q_OBJECT
public:
    explicit MonitorEventos(EventosSessao* eventos, QWidget* parent = nullptr);

    // Makes the event numbered `numero` current (showing all events if the
    // filter hides it) and puts the focus on it; the newest when it is gone.
    void mostrarEvento(quint64 numero);
    void setSoNegados(bool soNegados);
    bool soNegados() const;

    QListView* lista() const { return lista_; }
    ModeloEventos* modelo() const { return modelo_; }
    PageHeader* cabecalho() const { return cabecalho_; }
    ChipFiltro* filtroTodos() const { return todos_; }
    ChipFiltro* filtroNegados() const { return negados_; }
    BotaoPintado* botaoCadastrar() const { return cadastrar_; }
    const EventoSessao* eventoAtual() const;
    // What the details line says and whether "Cadastrar…" is offered.
    static bool ofereceCadastro(const EventoAcesso& e);

Q_SIGNALS:
    // The person form for an unknown card; `uid` empty when the server did not name it.
    void cadastroPedido(const QString& uid);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizarContagens();
    void atualizarDetalhe();
    void atualizarVazio();
    void pedirCadastro();

    QPointer<EventosSessao> eventos_;
    PageHeader* cabecalho_;
    ChipFiltro* todos_;
    ChipFiltro* negados_;
    ModeloEventos* modelo_;
    QListView* lista_;
    Rotulo* vazio_;
    QWidget* detalhe_;
    Rotulo* textoDetalhe_;
    Rotulo* notaDetalhe_;
    BotaoPintado* cadastrar_;
};

}  // namespace portiva
