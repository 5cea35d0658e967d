#include "shell/user_avatar.h"
#include "widgets/tema.h"
#include "widgets/estilo.h"
#include "core/app_state.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace portiva {

namespace {

// Photos by address for the whole run: the menu is rebuilt every time the
// drawer opens and must not flash the initial while the photo reloads.
class CarregadorFotos {
public:
    using Pronto = std::function<void(const QImage&)>;

    static CarregadorFotos& instancia() {
        static CarregadorFotos c;
        return c;
    }

    void pedir(const QString& endereco, Pronto pronto) {
        if (auto it = cache_.constFind(endereco); it != cache_.constEnd()) {
            pronto(*it);
            return;
        }
        auto& fila = esperando_[endereco];
        fila.append(std::move(pronto));
        if (fila.size() > 1) return;  // already on its way
        if (!rede_) rede_ = new QNetworkAccessManager(qApp);
        QNetworkRequest req{QUrl(endereco)};
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        req.setTransferTimeout(25000);
        QNetworkReply* r = rede_->get(req);
        QObject::connect(r, &QNetworkReply::finished, r, [this, r, endereco] {
            QImage img;
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (r->error() == QNetworkReply::NoError && (status == 0 || status / 100 == 2)) img.loadFromData(r->readAll());
            if (!img.isNull()) cache_.insert(endereco, img);
            const auto prontos = esperando_.take(endereco);
            r->deleteLater();
            for (const auto& f : prontos) f(img);
        });
    }

private:
    QPointer<QNetworkAccessManager> rede_;
    QHash<QString, QImage> cache_;
    QHash<QString, QList<Pronto>> esperando_;
};

// Small filled circle (the "online" dot of the user block).

}  // namespace

// ---------------------------------------------------------------- UserAvatar

UserAvatar::UserAvatar(const QString& nome, const std::optional<QString>& foto, int raio, QWidget* parent)
    : QWidget(parent), raio_(raio) {
    setObjectName(QStringLiteral("avatar-usuario"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setUsuario(nome, foto);
}

QString UserAvatar::inicial(const QString& nome) {
    const QString t = nome.trimmed();
    if (t.isEmpty()) return QStringLiteral("?");
    const int n = t.at(0).isHighSurrogate() && t.size() > 1 ? 2 : 1;
    return t.left(n).toUpper();
}

void UserAvatar::setUsuario(const QString& nome, const std::optional<QString>& foto) {
    nome_ = nome;
    setAccessibleName(nome.trimmed());
    const QString novaFoto = foto.value_or(QString()).trimmed();
    if (novaFoto != foto_) {
        foto_ = novaFoto;
        imagem_ = QImage();
        pedirFoto();
    }
    update();
}

void UserAvatar::pedirFoto() {
    if (foto_.isEmpty()) return;
    QPointer<UserAvatar> self(this);
    const QString pedida = foto_;
    CarregadorFotos::instancia().pedir(pedida, [self, pedida](const QImage& img) {
        // A later change of photo wins over an older answer.
        if (!self || self->foto_ != pedida || img.isNull()) return;
        self->imagem_ = img;
        self->update();
        Q_EMIT self->fotoCarregada();
    });
}

void UserAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circulo((width() - 2.0 * raio_) / 2, (height() - 2.0 * raio_) / 2, 2.0 * raio_, 2.0 * raio_);
    if (!imagem_.isNull()) {
        QPainterPath corte;
        corte.addEllipse(circulo);
        p.setClipPath(corte);
        // Fill the circle: scale the shorter side to the diameter, centre the rest.
        const QSizeF tam = QSizeF(imagem_.size()).scaled(circulo.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF alvo(circulo.center().x() - tam.width() / 2, circulo.center().y() - tam.height() / 2,
                          tam.width(), tam.height());
        p.drawImage(alvo, imagem_);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(cores::amber));
    p.drawEllipse(circulo);
    QFont f = AppText::fonte(0.85 * raio_, QFont::ExtraBold);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(circulo, Qt::AlignCenter, inicial());
}

}  // namespace portiva
