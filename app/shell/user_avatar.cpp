#include "shell/user_avatar.h"

#include "core/tarefa.h"
#include "widgets/estilo.h"
#include "widgets/imagem_segura.h"
#include "widgets/tema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStandardPaths>

namespace portiva {

namespace {

// Photos by address for the whole run: the menu is rebuilt every time the
// drawer opens and must not flash the initial while the photo reloads.
QHash<QString, QImage>& fotosCarregadas() {
    static QHash<QString, QImage> cache;
    return cache;
}

// The photos on disk, by address (its SHA-256): the picture as drawn here (a
// small PNG), or an empty ".recusada" file for one that could not be
// decoded, so a bad photo costs one attempt, not one per sign-in.
QString arquivoDoCache(const QString& endereco, const char* extensao) {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/avatares");
    return pasta + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(endereco.toUtf8(), QCryptographicHash::Sha256).toHex()) +
           QLatin1String(extensao);
}

void guardarNoCache(const QString& endereco, const QImage& img) {
    QDir().mkpath(QFileInfo(arquivoDoCache(endereco, "")).absolutePath());
    if (img.isNull()) {
        QFile marca(arquivoDoCache(endereco, ".recusada"));
        marca.open(QIODevice::WriteOnly);
        return;
    }
    QSaveFile f(arquivoDoCache(endereco, ".png"));
    if (f.open(QIODevice::WriteOnly) && img.save(&f, "png")) f.commit();
}

// The side a photo is kept at: the largest avatar (radius 40) on a 3x screen.
constexpr int kLadoGuardado = 240;
constexpr qint64 kMaximoNoCache = 4 * 1024 * 1024;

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

void UserAvatar::setUsuario(const QString& nome, const std::optional<QString>& foto,
                            const std::optional<ApiClient>& api) {
    nome_ = nome;
    setAccessibleName(nome.trimmed());
    const QString novaFoto = foto.value_or(QString()).trimmed();
    if (novaFoto != foto_) {
        foto_ = novaFoto;
        pedida_.clear();
        imagem_ = fotosCarregadas().value(foto_);
    }
    // Asked once per address (the controller notifies often).
    if (imagem_.isNull() && !foto_.isEmpty() && api && pedida_ != foto_) {
        pedida_ = foto_;
        semAguardar(pedirFoto(*api), "avatar: pedirFoto");
    }
    update();
}

QCoro::Task<> UserAvatar::pedirFoto(ApiClient api) {
    QPointer<UserAvatar> self(this);
    const QString pedida = foto_;
    QImage img;
    try {
        if (QFile::exists(arquivoDoCache(pedida, ".recusada"))) co_return;
        QByteArray bytes;
        QFile guardada(arquivoDoCache(pedida, ".png"));
        const bool doDisco = guardada.size() > 0 && guardada.size() <= kMaximoNoCache &&
                             guardada.open(QIODevice::ReadOnly) && !(bytes = guardada.readAll()).isEmpty();
        if (!doDisco) bytes = co_await api.getArquivo(QUrl(pedida));
        // Decoded off the window's thread, in time and memory bounds, JPEG/PNG/GIF/BMP/WebP only.
        LimitesImagem limites;
        limites.ladoMaximo = 8192;
        limites.pixelsMaximos = 25'000'000;
        limites.prazo = std::chrono::milliseconds(3000);
        limites.reduzirA = kLadoGuardado;
        img = co_await decodificarForaDaJanela(std::move(bytes), limites);
        if (!doDisco) guardarNoCache(pedida, img);
    } catch (...) {
        // Not reached (a network failure): the initial stays, and the next sign-in asks again.
    }
    if (img.isNull()) co_return;
    fotosCarregadas().insert(pedida, img);
    // A later change of photo wins over an older answer.
    if (!self || self->foto_ != pedida) co_return;
    self->imagem_ = img;
    self->update();
    Q_EMIT self->fotoCarregada();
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
        const QRectF alvo(circulo.center().x() - tam.width() / 2, circulo.center().y() - tam.height() / 2, tam.width(),
                          tam.height());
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
