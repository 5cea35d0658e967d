/*
 * Declares the sign-in page as a widget that keeps its own form state: whether a sign-in is
 * loading, whether the server section is shown, and the current error. Other code reads that state
 * through const getters, starts an attempt through the submit slot and hears of loading through a
 * signal.
 */
#pragma once
#include "core/app_state.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;

namespace portiva {

class AppController;
class BotaoEnviar;
class BotaoIcone;
class BotaoPintado;

namespace login {
class Campo;
}

// Sign-in page shown by the root whenever nobody is signed in; always dark.
// On success it does nothing itself: the controller notifies and the root
// replaces it by the shell.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(AppController& app, QWidget* parent = nullptr);

    bool carregando() const { return carregando_; }
    bool mostrarServidor() const { return mostrarServidor_; }
    const std::optional<QString>& erro() const { return erro_; }
    const std::optional<QString>& erroDetalhe() const { return erroDetalhe_; }

    static const QString kFalhaGenerica;
    static const QString kSessaoExpirada;

public Q_SLOTS:
    void submit();

Q_SIGNALS:
    void carregandoMudou(bool carregando);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent* e) override;

private:
    // The strings are taken by value so that the coroutine frame holds its own copies, which stay
    // valid across suspensions even if the fields change.
    QCoro::Task<> entrar(QString email, QString senha, QString servidor);
    bool validar();
    void setCarregando(bool valor);
    void setMostrarServidor(bool valor);
    void setErro(std::optional<QString> erro, std::optional<QString> detalhe);
    void atualizarOlho();
    void atualizarAvisoHttps();

    AppController& app_;
    bool ocultarSenha_ = true;
    bool carregando_ = false;
    bool mostrarServidor_ = false;
    // An empty optional means no error, which differs from an error with empty text.
    std::optional<QString> erro_, erroDetalhe_;
    bool focoInicial_ = false;

    // Unlike the flags above, these pointers have no initializer, so the constructor must set them
    // before anything reads them.
    QScrollArea* rolagem_;
    QWidget* coluna_;
    QWidget* altura_;
    QWidget* avisos_;
    QWidget* sessaoExpirada_;
    QWidget* banner_;
    QLabel* bannerMensagem_;
    QLabel* bannerDetalhe_;
    login::Campo* email_;
    login::Campo* senha_;
    login::Campo* servidor_;
    BotaoIcone* olho_;
    BotaoEnviar* botao_;
    BotaoPintado* alternarServidor_;
    QWidget* secaoServidor_;
    QWidget* avisoHttps_;
};

}  // namespace portiva
