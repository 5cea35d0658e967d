#pragma once

#include "core/app_state.h"
#include "models/estado_ao_vivo.h"
#include "shell/barra_navegacao.h"
#include "shell/gaveta.h"
#include "shell/menu_lateral.h"
#include "shell/monitor_eventos.h"
#include "shell/navegacao.h"
#include "shell/pilha_paginas.h"
#include "shell/user_avatar.h"
#include "widgets/barra_mensagens.h"
#include "widgets/tab_refresh.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QStackedWidget;

namespace portiva {

class AppController;
class BarraMensagens;
class ContadorRecarga;
class EventosSessao;

// The signed-in frame: five tab pages with the side menu (permanent when the
// window is wide, a drawer otherwise) and a bottom bar on narrow windows; the
// settings page pushed over it; in-app links; the live poller's control,
// its reloads and the access notices.
class AppShell : public QWidget {
    Q_OBJECT
public:
    // What a tab page gets from the shell.
    struct ContextoAba {
        AppController& app;
        ShellNavegacao& nav;
        std::function<void()> onMenu;
        ContadorRecarga* tabRefresh;  // null for the assistant
    };
    using FabricaAba = std::function<QWidget*(const ContextoAba&)>;
    using FabricaConfig = std::function<QWidget*(AppController&, AbaConfig)>;
    // Opens the person form for an unknown card (`uid` empty when not known).
    using CadastroComCartao = std::function<void(QWidget* contexto, AppController&, const QString& uid)>;
    struct Fabricas {
        PorAba<FabricaAba> abas;
        FabricaConfig config;
        CadastroComCartao cadastroComCartao;
    };
    // The pages come from `fabricas` (the real ones: fabricasPadrao(), screens/abas.h).
    AppShell(AppController& app, Fabricas fabricas, QWidget* parent = nullptr);
    ~AppShell() override;

    void select(Aba aba);
    void openConfig(AbaConfig aba = AbaConfig::perfil);
    void openMenu();
    void abrirLink(const QString& link);
    // The live access monitor over the shell, at the event numbered `numero` when given.
    void abrirMonitor(std::optional<quint64> numero = std::nullopt);

    Aba aba() const { return aba_; }
    bool visitada(Aba aba) const { return visitadas_[aba]; }
    QWidget* pagina(Aba aba) const;  // null until first visited
    ContadorRecarga* recarga(Aba aba) const { return recarga_[aba]; }
    bool amplo() const { return amplo_; }
    bool emPrimeiroPlano() const { return emPrimeiroPlano_; }
    ShellNavegacao* navegacao() const { return nav_; }
    PilhaPaginas* pilha() const { return pilha_; }
    MenuLateral* menu() const { return menu_; }
    BarraNavegacao* barra() const { return barra_; }
    Gaveta* gaveta() const { return gaveta_; }
    // This session's access events (cleared at sign-out, with the shell).
    EventosSessao* eventosSessao() const { return eventosSessao_; }
    MonitorEventos* monitor() const { return monitor_; }

    // Text of an access notice for the batch's last event and `total` passes.
    static QString textoDoAviso(const EventoAcesso& ultimo, int total);
    static QString iconeDoAviso(const EventoAcesso& ultimo);

Q_SIGNALS:
    void abaMudou(portiva::Aba aba);

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construir();
    void atalhos();
    void garantirPagina(Aba aba);
    void atualizarLayout();
    void atualizarMargemMensagens();
    void vigiarJanela();
    void atualizarPrimeiroPlano();
    void sincronizarAoVivo();
    void algoMudou();
    void avisarAcessos(const std::vector<EventoAcesso>& eventos, int total);
    void fecharGaveta();
    void focarPagina();
    void sair();
    bool sobreposicaoAberta() const;

    AppController& app_;
    Fabricas fabricas_;
    Aba aba_ = Aba::painel;
    PorAba<bool> visitadas_{{true, false, false, false, false}};
    PorAba<ContadorRecarga*> recarga_{};
    PorAba<QWidget*> slots_{};
    PorAba<QPointer<QWidget>> paginas_{};
    bool emPrimeiroPlano_ = true;
    bool janelaOculta_ = false;
    bool amplo_ = true;

    PilhaPaginas* pilha_ = nullptr;
    QWidget* conteudo_ = nullptr;
    ShellNavegacao* nav_ = nullptr;
    MenuLateral* menu_ = nullptr;
    QStackedWidget* pilhaAbas_ = nullptr;
    BarraNavegacao* barra_ = nullptr;
    QPointer<Gaveta> gaveta_;
    QPointer<QWidget> janela_;
    QPointer<BarraMensagens> mensagens_;
    EventosSessao* eventosSessao_ = nullptr;
    QPointer<MonitorEventos> monitor_;
    quint64 avisoId_ = 0;
};

}  // namespace portiva
