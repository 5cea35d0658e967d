#pragma once

#include "core/app_state.h"
#include "shell/navegacao.h"
#include "shell/user_avatar.h"
#include "widgets/botao_base.h"
#include "widgets/botao_icone.h"
#include "widgets/rotulo.h"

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

// The sign-out confirmation; true only when "Sair" was pressed.
QCoro::Task<bool> confirmLogout(QWidget* view);

// One entry of the side menu.
class ItemMenu : public BotaoBase {
    Q_OBJECT
public:
    ItemMenu(const QString& rotulo, const QString& icone, QWidget* parent = nullptr);
    void setAtual(bool atual);
    bool atual() const { return atual_; }
    QSize sizeHint() const override { return {240, 46}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icone_;
    bool atual_ = false;
};

// The dark side menu: logo, the five tabs, "Configurações", the user block
// with the exit button. Permanent on wide windows, inside the drawer on
// narrow ones. It only reports choices; the shell acts on them.
class MenuLateral : public QWidget {
    Q_OBJECT
public:
    MenuLateral(AppController& app, bool gaveta, QWidget* parent = nullptr);

    void setAtual(Aba aba);
    Aba atual() const { return atual_; }
    bool gaveta() const { return gaveta_; }
    ItemMenu* item(Aba aba) const { return itens_[aba]; }

    static constexpr int kLargura = 272;

Q_SIGNALS:
    void abaEscolhida(portiva::Aba aba);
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
    Aba atual_ = Aba::painel;
    PorAba<ItemMenu*> itens_{};
    UserAvatar* avatar_;
    Rotulo* nome_;
    Rotulo* perfil_;
    bool saindo_ = false;
};

}  // namespace portiva
