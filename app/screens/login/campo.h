#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace portiva::login {

class Entrada;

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
    QHBoxLayout* linha_;  // the input's row: icon, input, trailing buttons
    Entrada* entrada_;
    QLabel* mensagem_;
    std::optional<QString> erro_;
};

}  // namespace portiva::login
