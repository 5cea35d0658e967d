#include "widgets/copiar_segredo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace portiva {

QMimeData* mimeDeSegredo(const QString& segredo) {
    auto* mime = new QMimeData;
    mime->setText(segredo);
#ifdef Q_OS_WIN
    // Windows reads these registered formats by name: any data excludes the
    // content from monitors; a DWORD 0 keeps it out of history and cloud sync.
    const QByteArray nao(4, '\0');
    mime->setData(QString::fromLatin1(formatosSegredo::kExcluirDoMonitor), QByteArrayLiteral("1"));
    mime->setData(QString::fromLatin1(formatosSegredo::kPermitirHistorico), nao);
    mime->setData(QString::fromLatin1(formatosSegredo::kPermitirNuvem), nao);
#else
    mime->setData(QString::fromLatin1(formatosSegredo::kDicaGerenciadorSenhas), QByteArrayLiteral("secret"));
#endif
    return mime;
}

void copiarSegredo(const QString& segredo) {
    if (QClipboard* area = QGuiApplication::clipboard()) area->setMimeData(mimeDeSegredo(segredo));
}

}  // namespace portiva
