#pragma once
#include "core/app_state.h"

#include <QCoroTask>
#include <QLineEdit>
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

// A text input whose hint is drawn smaller than the text (14 against 15).
class Entrada : public QLineEdit {
    Q_OBJECT
public:
    explicit Entrada(QWidget* parent = nullptr);
    void setDica(const QString& dica);
    const QString& dica() const { return dica_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString dica_;
};

// One field of the login form: label above, filled rounded input with a
// leading amber icon and an optional trailing button, message below.
class Campo : public QWidget {
    Q_OBJECT
public:
    Campo(const QString& rotulo, const QString& dica, const QString& icone, QWidget* parent = nullptr);
    Entrada* entrada() const { return entrada_; }
    void adicionarAoFim(QWidget* w);
    void setErro(const std::optional<QString>& erro);
    const std::optional<QString>& erro() const { return erro_; }
    QLabel* mensagem() const { return mensagem_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Moldura;
    Moldura* moldura_;
    Entrada* entrada_;
    QLabel* mensagem_;
    std::optional<QString> erro_;
};

}  // namespace login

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
    std::optional<QString> erro_, erroDetalhe_;
    bool focoInicial_ = false;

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
