/*
 * Answers whether motion should be reduced by asking the system one time and keeping the answer in
 * file-level state. On Windows the answer is settled before the first call returns. Elsewhere a
 * D-Bus reply stores it later from the event loop, and nothing signals its arrival, so a caller
 * sees it only by asking again.
 */
#include "core/movimento_do_sistema.h"

#include <QVariant>
#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace portiva {

namespace {

std::optional<bool> doSistema;  // unknown until the system answers
bool perguntado = false;

void perguntarAoSistema() {
#ifdef Q_OS_WIN
    BOOL animacoes = TRUE;
    // The system reports whether animations are on, hence the inversion: FALSE becomes true. A
    // failed call leaves nullopt.
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animacoes, 0)) doSistema = !animacoes;
#else
    // Asked once, without waiting: until the answer comes, things move.
    QDBusMessage pedido = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    pedido << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("enable-animations");
    auto* espera = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(pedido, 2000));
    QObject::connect(espera, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusVariant> resposta = *w;
        if (!resposta.isError()) {
            // The portal wraps the value in one variant more than it declares.
            QVariant v = resposta.value().variant();
            while (v.canConvert<QDBusVariant>() && v.metaType() == QMetaType::fromType<QDBusVariant>())
                v = v.value<QDBusVariant>().variant();
            // A value of another type leaves nullopt, where `toBool` would have turned it into a
            // definite answer.
            if (v.metaType() == QMetaType::fromType<bool>()) doSistema = !v.toBool();
        }
        w->deleteLater();
    });
#endif
}

}  // namespace

std::optional<bool> movimentoReduzidoDoSistema() {
    if (!perguntado) {
        // Set before asking, so a failed or pending question is not repeated.
        perguntado = true;
        perguntarAoSistema();
    }
    return doSistema;
}

}  // namespace portiva
