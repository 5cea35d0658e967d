#pragma once

#include "widgets/medidas.h"
#include "widgets/rotulo.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace portiva {

// Outline of the app's text boxes: `surface` fill, 1-pixel `border` outline;
// focused 1.6 amber; with an error red (1.6 when also focused).
void pintarCaixaCampo(QPainter& p, const QRectF& caixa, double raio, bool foco, bool erro, bool ativo = true);
// The same outline on a surface of fixed colours (the always-dark login).
void pintarCaixaCampo(QPainter& p, const QRectF& caixa, double raio, bool foco, bool erro, bool ativo,
                      const QColor& fundo, const QColor& borda);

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

    static constexpr double kRaio = raio::campo;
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

// Caps what the user types or pastes into `campo` at `maximo` user-perceived
// characters (text set by the program is left alone).
void limitarCaracteres(QLineEdit* campo, int maximo);

// Decorates `campo` (reparented into the returned widget).
CampoDecorado* decoracaoCampo(QWidget* campo, const QString& rotulo, const QString& icone, const QString& dica = {});

}  // namespace portiva
