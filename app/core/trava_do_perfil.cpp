/*
 * Claims one lock file without waiting and reads back the process id recorded for its holder,
 * through QLockFile on Windows and flock elsewhere. Success is remembered in `minha_`, so later
 * calls to `tentar` do not lock again; a failed call leaves it false and may be repeated.
 */
#include "core/trava_do_perfil.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QLockFile>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <sys/file.h>
#endif

namespace portiva {

#ifdef Q_OS_WIN

struct TravaDoPerfil::Impl {
    explicit Impl(const QString& caminho) : trava(caminho) { trava.setStaleLockTime(0); }
    QLockFile trava;
};

// `caminho_` is declared before `impl_`, so it is already set when Impl reads it.
TravaDoPerfil::TravaDoPerfil(QString caminho) : caminho_(std::move(caminho)), impl_(std::make_unique<Impl>(caminho_)) {}
TravaDoPerfil::~TravaDoPerfil() = default;

bool TravaDoPerfil::tentar() {
    // Never stale by age; a lock whose process has ended is taken over.
    if (!minha_) minha_ = impl_->trava.tryLock(0);
    return minha_;
}

qint64 TravaDoPerfil::pidDoDono() const {
    qint64 pid = 0;
    QString maquina, aplicacao;
    return impl_->trava.getLockInfo(&pid, &maquina, &aplicacao) ? pid : 0;
}

#else

struct TravaDoPerfil::Impl {
    int fd = -1;
};

TravaDoPerfil::TravaDoPerfil(QString caminho) : caminho_(std::move(caminho)), impl_(std::make_unique<Impl>()) {}

TravaDoPerfil::~TravaDoPerfil() {
    if (impl_->fd >= 0) ::close(impl_->fd);  // closing the file releases the lock
}

bool TravaDoPerfil::tentar() {
    if (minha_) return true;
    const QByteArray nome = QFile::encodeName(caminho_);
    const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    int r;
    // LOCK_NB fails at once when another holder has the file; only a call interrupted by a signal
    // is retried.
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        ::close(fd);
        return false;
    }
    impl_->fd = fd;
    minha_ = true;
    // The holder's pid, for whoever looks at the file; not synced, not needed
    // for the lock itself.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Emptied first so that nothing of an earlier, longer pid stays behind; if this fails the lock
    // is held all the same.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t escrito = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
        (void)escrito;
    }
    return true;
}

qint64 TravaDoPerfil::pidDoDono() const {
    QFile f(caminho_);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    // An empty or non-numeric first line leaves `ok` false and gives 0.
    const qint64 pid = f.readLine(32).trimmed().toLongLong(&ok);
    return ok ? pid : 0;
}

#endif

}  // namespace portiva
