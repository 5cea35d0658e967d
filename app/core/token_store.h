#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace portiva {

// The session token's store and its two implementations, kept together: a
// caller picks one when it builds the controller and then sees only the interface.

// Secure storage of the session token under the key "portiva_token".
// Failures never propagate: read gives no token, save and clear are ignored.
class TokenStore {
public:
    virtual ~TokenStore() = default;
    virtual QCoro::Task<std::optional<QString>> read() = 0;
    virtual QCoro::Task<> save(QString token) = 0;
    virtual QCoro::Task<> clear() = 0;
};

// The platform's credential storage through QtKeychain (never an insecure fallback).
// A job that outlives `limite` (a keyring waiting for its unlock prompt) counts
// as a failure; it is left to finish and delete itself, its result unread.
class SecureTokenStore : public TokenStore {
public:
    static constexpr const char* kChave = "portiva_token";
    static constexpr std::chrono::milliseconds kLimite{10000};
    explicit SecureTokenStore(QString servico = QStringLiteral("PORTIVA"), std::chrono::milliseconds limite = kLimite);
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<> save(QString token) override;
    QCoro::Task<> clear() override;

private:
    QString servico_;
    std::chrono::milliseconds limite_;
};

// In-memory store (tests, and for a profile that must not touch the real one).
class MemoryTokenStore : public TokenStore {
public:
    std::optional<QString> valor;
    bool falhar = false;  // simulate a broken secret service
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<> save(QString token) override;
    QCoro::Task<> clear() override;
};

}  // namespace portiva
