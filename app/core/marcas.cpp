/*
 * Collects timing lines in a memory buffer and appends them to the file named by an environment
 * variable. The next write puts the buffered steps ahead of its own line, so one file access
 * covers the whole batch.
 */
#include "core/marcas.h"

#include <QByteArray>
#include <QFile>

#include <chrono>

namespace portiva::marcas {

namespace {
struct Estado {
    // Read once, when the first call builds the object; a later change to the environment has no
    // effect.
    QString arquivo = qEnvironmentVariable("PORTIVA_AUTOMACAO");
    QByteArray pendentes;
};
Estado& estado() {
    static Estado e;
    return e;
}
QByteArray agora() {
    const auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    return QByteArray::number(static_cast<qint64>(us.count()));
}
}  // namespace

bool ativas() {
    return !estado().arquivo.isEmpty();
}

void etapa(const char* nome) {
    if (!ativas()) return;
    estado().pendentes += QByteArray("inicio:") + nome + ' ' + agora() + '\n';
}

void gravar(const char* nome) {
    if (!ativas()) return;
    Estado& e = estado();
    const QByteArray linha = e.pendentes + nome + ' ' + agora() + '\n';
    e.pendentes.clear();
    QFile f(e.arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) f.write(linha);
}

}  // namespace portiva::marcas
