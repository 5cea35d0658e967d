#pragma once

#include <QImage>
#include <optional>

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>
#include <array>
#include <functional>

namespace portiva {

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

}  // namespace portiva
