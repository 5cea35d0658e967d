/*
 * Saves text as a new file in the user's downloads and can then show it in the file manager.
 * `salvarCsvNosDownloads` cleans the name first, then tries numbered variants until `criarNovo`
 * manages to create one. A taken name only moves the search on, while other failures leave as
 * `ErroArquivo`. `mostrarNaPasta` is separate, expects a path that was already saved and reports
 * nothing back.
 */
#include "core/salvar_arquivo.h"

#include "core/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#endif

namespace portiva {

namespace {

constexpr int kMaxNumerado = 999;

#ifdef Q_OS_WIN
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

bool nomeReservadoWindows(const QString& nome) {
    // Only the part before the first dot counts, so "nul.tar.gz" gives "NUL" and is reserved.
    const QString base = nome.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixos{QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                                   QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixos.contains(base)) return true;
    // COM1 to COM9 and LPT1 to LPT9 match; "COM0" and "COM10" do not.
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
}

// Creates `caminho` only if nothing is there and writes `bytes`; false when
// the name is taken. A failed write removes what it had created.
bool criarNovo(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    // `NewOnly` makes the check and the creation one step, so no other program can take the name
    // in between.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // `exists` follows links and is false for a dangling one, yet that link still occupies the
        // name.
        if (QFileInfo::exists(caminho) || QFileInfo(caminho).isSymLink()) return false;
        throw ErroArquivo(f.errorString(), caminho);
    }
    // `write` may only fill a buffer; `flush` brings out errors such as a full disk while the file
    // can still be removed.
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    // Read before `close`, which can change the error state.
    const QString erro = f.errorString();
    f.close();
    if (!ok || f.error() != QFileDevice::NoError) {
        f.remove();
        throw ErroArquivo(erro, caminho);
    }
    return true;
}

}  // namespace

QString nomeDeArquivoSeguro(const QString& nome, bool windows) {
    QString r;
    r.reserve(nome.size());
    for (const QChar c : nome) {
        const bool proibido = c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"\\/:*?\"<>|").contains(c);
        r.append(proibido ? QLatin1Char('_') : c);
    }
    if (r.isEmpty() || r == QLatin1String(".") || r == QLatin1String("..")) return QStringLiteral("_");
    if (windows) {
        // The order matters little but both steps can apply: "CON." becomes "_CON." and then
        // "_CON_".
        if (nomeReservadoWindows(r)) r.prepend(QLatin1Char('_'));
        if (r.endsWith(QLatin1Char('.')) || r.endsWith(QLatin1Char(' '))) r[r.size() - 1] = QLatin1Char('_');
    }
    return r;
}

QString nomeNumerado(const QString& nome, int n) {
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    // Covers both no dot (-1) and a leading dot (0). With n = 2, "a.b.csv" splits at the last dot
    // into "a.b (2).csv".
    const bool semExtensao = ponto <= 0;
    const QString base = semExtensao ? nome : nome.left(ponto);
    const QString extensao = semExtensao ? QString() : nome.mid(ponto);
    // Joined as plain text: a "%1" inside the name is part of the name.
    return base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extensao;
}

QString salvarCsvNosDownloads(const QString& nome, const QString& conteudo) {
    const QString usuario =
        qEnvironmentVariableIsSet("USERPROFILE") ? qEnvironmentVariable("USERPROFILE") : qEnvironmentVariable("HOME");
    if (usuario.isEmpty()) throw ErroArquivo(kSemPastaDoUsuario, QString());
    const QString pasta = QDir(QDir::fromNativeSeparators(usuario)).filePath(QStringLiteral("Downloads"));
    if (!QDir().mkpath(pasta)) throw ErroArquivo(QStringLiteral("Não foi possível criar a pasta."), pasta);

    QString texto = conteudo;
    // An existing mark is dropped because the next line adds one, and two would leave a stray
    // character in the text.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + texto.toUtf8();

    const QString seguro = nomeDeArquivoSeguro(nome, kWindows);
    const QDir dir(pasta);
    // The plain name is tried at 0, then " (1)" to " (999)", so at most 1000 names are tried.
    for (int n = 0; n <= kMaxNumerado; ++n) {
        const QString caminho = dir.filePath(n == 0 ? seguro : nomeNumerado(seguro, n));
        if (criarNovo(caminho, bytes)) return QDir::toNativeSeparators(caminho);
    }
    throw ErroArquivo(QStringLiteral("Não há nome livre para o arquivo."), pasta);
}

void mostrarNaPasta(const QString& caminho) {
#ifdef Q_OS_WIN
    QProcess::startDetached(QStringLiteral("explorer.exe"),
                            {QStringLiteral("/select,"), QDir::toNativeSeparators(caminho)});
#else
    const QString pasta = QFileInfo(caminho).absolutePath();
    // Holds its own copy of the folder, since it may run from the reply after this function has
    // returned.
    auto abrirPasta = [pasta] { QProcess::startDetached(QStringLiteral("xdg-open"), {pasta}); };
    QDBusConnection sessao = QDBusConnection::sessionBus();
    if (!sessao.isConnected()) {
        abrirPasta();
        return;
    }
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The method takes file URIs, not plain paths.
    m << QStringList{QUrl::fromLocalFile(caminho).toString()} << QString();
    auto* espera = new QDBusPendingCallWatcher(sessao.asyncCall(m, 5000));
    // No answer within 5000 ms also arrives as an error, so the folder still opens then.
    QObject::connect(espera, &QDBusPendingCallWatcher::finished, espera, [abrirPasta](QDBusPendingCallWatcher* w) {
        if (w->isError()) {
            qCInfo(logArquivos, "no file manager on the session bus; opening the folder");
            abrirPasta();
        }
        w->deleteLater();
    });
#endif
}

}  // namespace portiva
