#include "core/rede.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace portiva::rede {

namespace {

struct Carga {
    Modulo* modulo = nullptr;
    bool tentou = false;
    QString erro;
};

Carga& carga() {
    static Carga c;
    return c;
}

// Next to the app library, which the host finds the same way: "data/" beside
// the program in a build tree, the installed library folder otherwise.
QString caminhoDoModulo() {
    const QDir pasta(QCoreApplication::applicationDirPath());
    const QString nome = QStringLiteral(PORTIVA_REDE_LIB);
    const QString candidatos[] = {pasta.filePath(QStringLiteral("data/") + nome),
                                  pasta.filePath(QStringLiteral(PORTIVA_APP_DIR_RELATIVO "/") + nome)};
    for (const QString& c : candidatos)
        if (QFileInfo::exists(c)) return QDir::cleanPath(c);
    return candidatos[0];
}

}  // namespace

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
        } else {
            c.erro = biblioteca.errorString();
        }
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
            if (!m) return semModulo(motivo);
            real_ = m->novasConexoes();
        }
        return real_->enviar(std::move(pedido));
    }
    void fechar() override {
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
