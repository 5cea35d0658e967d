#pragma once

// The shared look and feedback of every form.

#include "widgets/common_botao.h"
#include "widgets/common_estilo.h"
#include "widgets/common_folha.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace portiva {

// An outlined, filled field around an input (QLineEdit, QComboBox...): leading
// icon, label inside that floats onto the outline, hint while floating,
// error outline and message.
class CampoDecorado : public QWidget {
    Q_OBJECT
public:
    CampoDecorado(QWidget* campo, const QString& rotulo, const QString& icone, const QString& dica = {},
                  QWidget* parent = nullptr);

    QWidget* campo() const { return campo_; }
    const QString& rotulo() const { return rotulo_; }
    const QString& dica() const { return dica_; }
    bool rotuloFlutuando() const;
    bool focado() const;

    // Empty text: no error.
    void setErro(const QString& erro);
    QString erro() const;

    static constexpr double kRaio = 14;
    static constexpr int kTopo = 8;  // room above the box for the floating label

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizar();
    QRect caixa() const;
    QWidget* campo_;
    QString rotulo_, dica_;
    QWidget* linha_;
    Rotulo* erro_;
};

// Decorates `campo` (reparented into the returned widget).
CampoDecorado* decoracaoCampo(QWidget* campo, const QString& rotulo, const QString& icone, const QString& dica = {});

// The main button of a form. Enabled only when not busy and an action is
// given; busy, a spinner replaces the icon.
class BotaoEnviar : public BotaoPintado {
    Q_OBJECT
public:
    BotaoEnviar(const QString& texto, const QString& icone, bool secundario = false, QWidget* parent = nullptr);

    void setEnviando(bool enviando);
    bool enviando() const { return ocupado(); }
    // Empty: disabled.
    void setAoPressionar(std::function<void()> acao);
    bool secundario() const { return secundario_; }

private:
    void reavaliar();
    std::function<void()> aoPressionar_;
    bool secundario_;
};

// Inline success or failure notice under a form.
class AvisoFormulario : public QWidget {
    Q_OBJECT
public:
    AvisoFormulario(const QString& texto, bool positivo, QWidget* parent = nullptr);
    bool positivo() const { return positivo_; }
    QString texto() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool positivo_;
    Rotulo* texto_;
};

// Small "Em breve" tag beside entries that are not available yet.
class EtiquetaEmBreve : public QWidget {
    Q_OBJECT
public:
    explicit EtiquetaEmBreve(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Short explanatory note: a small muted icon and text, aligned at the top.
class NotaConfig : public QWidget {
    Q_OBJECT
public:
    NotaConfig(const QString& texto, const QString& icone, QWidget* parent = nullptr);
};

// Yes/no dialog over the window: "Cancelar" then the confirm button.
class DialogoConfirmacao : public Sobreposicao {
    Q_OBJECT
public:
    DialogoConfirmacao(QWidget* janela, const QString& rotuloConfirmar, const QString& mensagem,
                       const QString& titulo);

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;
};

// Shows the dialog and gives true only when the confirm button was pressed.
QCoro::Task<bool> confirmar(QWidget* janela, QString rotuloConfirmar, QString mensagem, QString titulo);

}  // namespace portiva
