#pragma once

#include "widgets/common_botao.h"
#include "widgets/common_estilo.h"

#include <QWidget>

class QLineEdit;

namespace portiva {

// Outline of the app's text boxes: `surface` fill, 1-pixel `border` outline;
// focused 1.6 amber; with an error red (1.6 when also focused).
void pintarCaixaCampo(QPainter& p, const QRectF& caixa, double raio, bool foco, bool erro, bool ativo = true);

// An icon-only button (tooltip and accessible name from `dica`).
BotaoPintado* botaoIcone(const QString& icone, const QString& dica, int tamanho, CorTema cor,
                         QWidget* parent = nullptr);

// Single-line search box with a leading search icon and a clear button shown
// while there is text.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(const QString& dica, QWidget* parent = nullptr);

    QLineEdit* controlador() const { return campo_; }
    QString texto() const;
    void setTexto(const QString& texto);
    BotaoPintado* botaoLimpar() const { return limpar_; }

Q_SIGNALS:
    void textoMudou(const QString& texto);
    void buscar(const QString& texto);  // the keyboard's search action (Enter)

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aplicarCores();
    QLineEdit* campo_;
    BotaoPintado* limpar_;
};

}  // namespace portiva
