#pragma once

#include <QLineEdit>
#include <QString>

namespace portiva::login {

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

}  // namespace portiva::login
