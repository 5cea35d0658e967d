#pragma once

// The shell's navigation pieces: tabs, in-app links, the ambient navigation
// object, pushed pages, the side menu, the bottom bar and the user's avatar.

#include "widgets/botao_icone.h"
#include "widgets/common_folha.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace portiva {

class AppController;
class BotaoIcone;
class Rotulo;
class TextoCortado;

// Tabs of the settings page, in display order. The value names are the tab
// keys (identifier "aba-<key>") and the words used after "#" in links.
enum class AbaConfig { perfil, aparencia, notificacoes, sistema, integracoes, seguranca, aplicativo };
QString chaveDaAba(AbaConfig aba);

// The settings tab named by a link's fragment (after the first "#").
AbaConfig abaDoLink(const QString& link);
// The link without fragment and query.
QString caminhoDoLink(const QString& link);
// The shell tab a path leads to, or -1 ("/configuracoes" and unknown paths).
int abaDoCaminho(const QString& caminho);

// One of the shell's five tabs.
struct Destino {
    QString rotulo, rotuloCurto, iconeContorno, iconePreenchido;
    bool recarrega;  // the page gets a reload signal
};
inline constexpr int kNumAbas = 5;
inline constexpr int kAbaAssistente = 3;
const std::array<Destino, kNumAbas>& destinos();

// Placed above the shell's content so that views inside the shell can
// navigate without knowing it. Absent anywhere else (settings page, sheets).
class ShellNavegacao : public QObject {
    Q_OBJECT
public:
    ShellNavegacao(QWidget* conteudo, std::function<void(const QString&)> abrirLink,
                   std::function<void(AbaConfig)> abrirConfig);

    void abrirLink(const QString& link) const {
        if (abrirLink_) abrirLink_(link);
    }
    void abrirConfig(AbaConfig aba) const {
        if (abrirConfig_) abrirConfig_(aba);
    }

    static ShellNavegacao* maybeOf(const QWidget* view);

private:
    std::function<void(const QString&)> abrirLink_;
    std::function<void(AbaConfig)> abrirConfig_;
};

// Full pages stacked over a base page (the shell's content); only the top
// one is shown. Closing a page gives focus back to what had it before.
class PilhaPaginas : public QStackedWidget {
    Q_OBJECT
public:
    explicit PilhaPaginas(QWidget* base, QWidget* parent = nullptr);

    void empilhar(QWidget* pagina);
    // Closes the top page when there is one above the base.
    bool voltar();
    void fecharAcimaDaBase();
    QWidget* topo() const { return widget(count() - 1); }
    QWidget* base() const { return widget(0); }
    bool temPaginaEmpilhada() const { return count() > 1; }

    // The stack that holds `view`, or nullptr.
    static PilhaPaginas* de(const QWidget* view);

Q_SIGNALS:
    void mudou();

private:
    void remover(QWidget* pagina);
    QList<QPointer<QWidget>> focos_;
};

// Round avatar: the amber circle with the initial, or the photo at `foto`
// clipped to the circle once it has loaded.
class UserAvatar : public QWidget {
    Q_OBJECT
public:
    UserAvatar(const QString& nome, const std::optional<QString>& foto, int raio, QWidget* parent = nullptr);

    void setUsuario(const QString& nome, const std::optional<QString>& foto);
    static QString inicial(const QString& nome);
    QString inicial() const { return inicial(nome_); }
    bool mostraFoto() const { return !imagem_.isNull(); }
    int raio() const { return raio_; }

    QSize sizeHint() const override { return {2 * raio_, 2 * raio_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void fotoCarregada();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void pedirFoto();
    QString nome_, foto_;
    int raio_;
    QImage imagem_;
};

// The sign-out confirmation; true only when "Sair" was pressed.
QCoro::Task<bool> confirmLogout(QWidget* view);

// One entry of the side menu.
class ItemMenu : public BotaoFocavel {
    Q_OBJECT
public:
    ItemMenu(const QString& rotulo, const QString& icone, QWidget* parent = nullptr);
    void setAtual(bool atual);
    bool atual() const { return atual_; }
    QSize sizeHint() const override { return {240, 46}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QString icone_;
    bool atual_ = false;
    bool sobre_ = false;
};

// The dark side menu: logo, the five tabs, "Configurações", the user block
// with the exit button. Permanent on wide windows, inside the drawer on
// narrow ones. It only reports choices; the shell acts on them.
class MenuLateral : public QWidget {
    Q_OBJECT
public:
    MenuLateral(AppController& app, bool gaveta, QWidget* parent = nullptr);

    void setAtual(int aba);
    int atual() const { return atual_; }
    bool gaveta() const { return gaveta_; }
    ItemMenu* item(int aba) const { return itens_[aba]; }

    static constexpr int kLargura = 272;

Q_SIGNALS:
    void abaEscolhida(int aba);
    void configuracoesEscolhidas();
    // The user confirmed the sign-out while the menu was still shown.
    void saidaConfirmada();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void atualizarUsuario();
    QCoro::Task<> sair();

    AppController& app_;
    bool gaveta_;
    int atual_ = 0;
    std::array<ItemMenu*, kNumAbas> itens_{};
    UserAvatar* avatar_;
    TextoCortado* nome_;
    Rotulo* perfil_;
    bool saindo_ = false;
};

// The narrow layout's drawer: the side menu sliding in from the left over a
// scrim. Escape or a click outside closes it.
class Gaveta : public Sobreposicao {
    Q_OBJECT
public:
    Gaveta(QWidget* janela, MenuLateral* menu);
    MenuLateral* menu() const { return menu_; }

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;

private:
    MenuLateral* menu_;
};

// One tab of the bottom bar.
class ItemBarra : public BotaoFocavel {
    Q_OBJECT
public:
    ItemBarra(const Destino& destino, QWidget* parent = nullptr);
    void setAtual(bool atual);
    bool atual() const { return atual_; }
    QSize sizeHint() const override { return {72, 66}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Destino destino_;
    bool atual_ = false;
};

// The narrow layout's bottom navigation bar, 66 high.
class BarraNavegacao : public QWidget {
    Q_OBJECT
public:
    explicit BarraNavegacao(QWidget* parent = nullptr);
    void setAtual(int aba);
    ItemBarra* item(int aba) const { return itens_[aba]; }
    static constexpr int kAltura = 66;

Q_SIGNALS:
    void abaEscolhida(int aba);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::array<ItemBarra*, kNumAbas> itens_{};
};

}  // namespace portiva
