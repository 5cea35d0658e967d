#include "core/token_store.h"

#include "core/rede.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace portiva {

SecureTokenStore::SecureTokenStore(QString servico, std::chrono::milliseconds limite)
    : servico_(std::move(servico)), limite_(limite) {}

namespace {
// One job of the module's secret store on the token's key; a job given up on
// is left to the backend, which frees it when it finishes. Never throws.
QCoro::Task<rede::ResultadoCofre> noCofre(rede::OperacaoCofre operacao, QString servico, QString valor,
                                          std::chrono::milliseconds limite) {
    try {
        rede::Modulo* m = rede::modulo();
        if (!m) co_return rede::ResultadoCofre{};
        QCoro::Task<rede::ResultadoCofre> job =
            m->cofre(operacao, std::move(servico), QString::fromLatin1(SecureTokenStore::kChave), std::move(valor), limite);
        co_return co_await std::move(job);
    } catch (...) {
        co_return rede::ResultadoCofre{};
    }
}
}  // namespace

QCoro::Task<std::optional<QString>> SecureTokenStore::read() {
    QCoro::Task<rede::ResultadoCofre> job = noCofre(rede::OperacaoCofre::Ler, servico_, QString(), limite_);
    const rede::ResultadoCofre r = co_await std::move(job);
    if (!r.ok) co_return std::nullopt;
    co_return r.valor;
}

QCoro::Task<> SecureTokenStore::save(QString token) {
    QCoro::Task<rede::ResultadoCofre> job = noCofre(rede::OperacaoCofre::Gravar, servico_, std::move(token), limite_);
    co_await std::move(job);
}

QCoro::Task<> SecureTokenStore::clear() {
    QCoro::Task<rede::ResultadoCofre> job = noCofre(rede::OperacaoCofre::Apagar, servico_, QString(), limite_);
    co_await std::move(job);
}

QCoro::Task<std::optional<QString>> MemoryTokenStore::read() {
    if (falhar) co_return std::nullopt;
    co_return std::optional<QString>(valor);  // a copy: co_return would move the member
}

QCoro::Task<> MemoryTokenStore::save(QString token) {
    if (!falhar) valor = std::move(token);
    co_return;
}

QCoro::Task<> MemoryTokenStore::clear() {
    if (!falhar) valor.reset();
    co_return;
}

}  // namespace portiva
