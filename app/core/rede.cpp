/*
 * Loads the network module on demand and hides that delay behind an ordinary connection pool. The
 * pool from `novasConexoes` asks `modulo` for the real one when the first request arrives, and
 * `modulo` resolves the library's entry point, stores the result and runs the callbacks left by
 * `quandoCarregado`. They share one `Carga`, which has no lock.
 */
#include "core/rede.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <iterator>
#include <vector>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace portiva::rede {

namespace {

struct Carga {
    Modulo* modulo = nullptr;
    // True after the first attempt, even a failed one; with `modulo` null it means the load failed
    // for good.
    bool tentou = false;
    QString erro;
    std::vector<std::function<void(Modulo*)>> aoCarregar;
};

Carga& carga() {
    static Carga c;
    return c;
}

// Next to the app library: the folder of the library this code is part of.
QString caminhoDoModulo() {
    QString biblioteca;
#ifdef Q_OS_WIN
    HMODULE modulo = nullptr;
    wchar_t caminho[4096];
    // Looks the library up by an address inside it, and leaves its reference count alone so there
    // is no handle to free.
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&caminhoDoModulo), &modulo)) {
        const DWORD n = GetModuleFileNameW(modulo, caminho, DWORD(std::size(caminho)));
        // A result equal to the buffer size means the path was cut, so it is not used.
        if (n > 0 && n < std::size(caminho)) biblioteca = QString::fromWCharArray(caminho, int(n));
    }
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&caminhoDoModulo), &info) && info.dli_fname)
        biblioteca = QFile::decodeName(info.dli_fname);
#endif
    return QFileInfo(biblioteca).dir().filePath(QStringLiteral(PORTIVA_REDE_LIB));
}

}  // namespace

void quandoCarregado(std::function<void(Modulo*)> f) {
    Carga& c = carga();
    if (c.tentou) {
        if (c.modulo) f(c.modulo);
        return;
    }
    c.aoCarregar.push_back(std::move(f));
}

// Counts as the load attempt, so `modulo` then returns `m` without opening a library. Callbacks
// already waiting are not run here.
void registrarModulo(Modulo* m) {
    carga().modulo = m;
    carga().tentou = true;
}

Modulo* modulo(QString* erro) {
    Carga& c = carga();
    if (!c.tentou) {
        c.tentou = true;
        // Never unloaded: its code runs until the process ends.
        QLibrary biblioteca(caminhoDoModulo());
        const auto entrada = reinterpret_cast<PortivaRedeModulo>(biblioteca.resolve("portiva_rede_modulo"));
        if (entrada) {
            c.modulo = entrada();
            if (!c.modulo) c.erro = QStringLiteral("o módulo de rede não pôde ser iniciado");
        } else {
            c.erro = biblioteca.errorString();
        }
        // Moved out before running: a callback may call `quandoCarregado` again, and the loop must
        // not walk a list that can change.
        auto pendentes = std::move(c.aoCarregar);
        c.aoCarregar.clear();
        if (c.modulo)
            for (auto& f : pendentes) f(c.modulo);
    }
    if (!c.modulo && erro) *erro = c.erro;
    return c.modulo;
}

namespace {

QCoro::Task<Resposta> semModulo(QString motivo) {
    Resposta r;
    r.fim = Resposta::Fim::SemConexao;
    r.erro = QStringLiteral("rede indisponível: ") + motivo;
    co_return r;
}

// The module's pool, made (and the module loaded) with the first request.
class ConexoesSobDemanda final : public Conexoes {
public:
    QCoro::Task<Resposta> enviar(Pedido pedido) override {
        if (!real_) {
            QString motivo;
            Modulo* m = modulo(&motivo);
            // `real_` stays null, so each later request comes back here and gets the stored
            // reason.
            if (!m) return semModulo(motivo);
            real_ = m->novasConexoes();
        }
        return real_->enviar(std::move(pedido));
    }
    void fechar() override {
        // Without a pool there is nothing to close, and closing must not load the module.
        if (real_) real_->fechar();
    }

private:
    std::unique_ptr<Conexoes> real_;
};

}  // namespace

std::shared_ptr<Conexoes> novasConexoes() {
    return std::make_shared<ConexoesSobDemanda>();
}

}  // namespace portiva::rede
