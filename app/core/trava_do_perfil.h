#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace portiva {

// An exclusive lock on a file, held by this process until it is destroyed or
// the process ends. On Linux and macOS it is the kernel's lock on the open
// file (flock): taking it writes nothing that has to reach the disk before the
// window can show, and a process that died holds nothing (there is no stale
// lock to detect). On Windows it is QLockFile's file, whose holder's process
// id the second start needs to hand it the foreground.
class TravaDoPerfil {
public:
    explicit TravaDoPerfil(QString caminho);
    ~TravaDoPerfil();
    TravaDoPerfil(const TravaDoPerfil&) = delete;
    TravaDoPerfil& operator=(const TravaDoPerfil&) = delete;

    // True when this process now holds it (or already did).
    bool tentar();
    bool minha() const { return minha_; }
    // The holder's process id as it wrote it in the file, or 0 when unknown.
    qint64 pidDoDono() const;

private:
    struct Impl;
    QString caminho_;
    std::unique_ptr<Impl> impl_;
    bool minha_ = false;
};

}  // namespace portiva
