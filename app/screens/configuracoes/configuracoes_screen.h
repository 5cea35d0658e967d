#pragma once

#include "shell/navegacao.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedWidget;

namespace portiva {

class AppController;
class BotaoBase;
class PageHeader;

// The settings page, pushed over the shell on a chosen tab: the header with
// the back button, a row of seven tabs (scrolling sideways when narrow) and
// the tab views, each built the first time it is shown.
class ConfiguracoesScreen : public QWidget {
    Q_OBJECT
public:
    ConfiguracoesScreen(AppController& app, AbaConfig inicial = AbaConfig::perfil, QWidget* parent = nullptr);

    AbaConfig aba() const { return aba_; }
    void selecionar(AbaConfig aba);
    // The view of `aba` when it was built.
    QWidget* vista(AbaConfig aba) const;
    PageHeader* cabecalho() const { return cabecalho_; }
    BotaoBase* botaoAba(AbaConfig aba) const;

    static constexpr int kNumAbas = 7;

    // Moves to the next (1) or previous (-1) tab, round the row.
    void passarAba(int passo);
    // F5: refreshes the tab in view (or retries its failed load).
    void atualizarAba();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    bool rolarAbas(QObject* alvo, QEvent* e);

    AppController& app_;
    AbaConfig aba_ = AbaConfig::perfil;
    PageHeader* cabecalho_;
    QScrollArea* rolagemAbas_;
    QList<BotaoBase*> botoes_;
    QStackedWidget* vistas_;
    QList<QPointer<QWidget>> construidas_;
    double arrasteX_ = 0;
    int valorArraste_ = 0;
    bool arrastando_ = false;
};

}  // namespace portiva
