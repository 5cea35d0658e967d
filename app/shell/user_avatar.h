#pragma once

#include "core/api_client.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace portiva {

// Round avatar: the amber circle with the initial, or the photo at `foto`
// clipped to the circle once it has loaded through `api` (the app's one
// connection pool and its time limit).
class UserAvatar : public QWidget {
    Q_OBJECT
public:
    UserAvatar(const QString& nome, const std::optional<QString>& foto, int raio, QWidget* parent = nullptr);

    // `api` fetches the photo; without one only the initial shows.
    void setUsuario(const QString& nome, const std::optional<QString>& foto,
                    const std::optional<ApiClient>& api = std::nullopt);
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
    QCoro::Task<> pedirFoto(ApiClient api);
    QString nome_, foto_;
    QString pedida_;  // the address already asked for
    int raio_;
    QImage imagem_;
};

}  // namespace portiva
