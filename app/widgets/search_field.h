#pragma once

#include "widgets/botao_icone.h"

#include <QWidget>

class QLineEdit;

namespace portiva {

// Single-line search box with a leading search icon and a clear button shown
// while there is text.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(const QString& dica, QWidget* parent = nullptr);

    QLineEdit* controlador() const { return campo_; }
    QString texto() const;
    void setTexto(const QString& texto);
    BotaoIcone* botaoLimpar() const { return limpar_; }
    // Without the clear button (shown while there is text by default).
    void setComLimpar(bool comLimpar);
    // The box's fill role (default `surface`).
    void setFundo(QColor AppPalette::*papel);

Q_SIGNALS:
    void textoMudou(const QString& texto);
    void buscar(const QString& texto);  // the keyboard's search action (Enter)

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aplicarCores();
    QLineEdit* campo_;
    BotaoIcone* limpar_;
    bool comLimpar_ = true;
    QColor AppPalette::*fundo_ = &AppPalette::surface;
};

}  // namespace portiva
