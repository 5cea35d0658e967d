#pragma once

#include "core/app_state.h"
#include "models/alerta.h"
#include "shell/navegacao.h"
#include "widgets/barra_progresso.h"
#include "widgets/folha.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>

namespace portiva {

// The notifications sheet: shows the known alerts at once with a thin
// progress bar, then the reloaded list.
class FolhaNotificacoes : public Folha {
    Q_OBJECT
public:
    FolhaNotificacoes(QWidget* janela, AppController& app, ShellNavegacao* nav);

    bool carregando() const { return carregando_; }
    const std::vector<Alerta>& lista() const { return lista_; }

    static constexpr int kLarguraMax = 640;
    static constexpr double kFracaoAltura = 0.75;
    static inline const QString kCarregando = QStringLiteral("Carregando alertas…");
    static inline const QString kVazio = QStringLiteral("Nenhum alerta no momento. Tudo dentro do esperado.");

Q_SIGNALS:
    void listaMudou();

private:
    QCoro::Task<> recarregar(QCoro::Task<std::vector<Alerta>> pedido);
    void mostrarLista();
    void agir(std::function<void(ShellNavegacao&)> acao);

    QPointer<ShellNavegacao> nav_;
    bool comNavegacao_;
    bool carregando_ = true;
    std::vector<Alerta> lista_;
    BarraProgresso* barra_;
    QVBoxLayout* itens_;
};

// Opens the notifications sheet for the view's window.
void abrirNotificacoes(QWidget* view);

}  // namespace portiva
