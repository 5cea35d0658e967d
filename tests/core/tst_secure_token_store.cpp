#include "core/app_state.h"
#include "test_helpers.h"

#include <QTest>

using namespace portiva;
using namespace portiva::testes;

// Round-trips the token through the platform's real secret service. The test
// command provides one (gnome-keyring in a private D-Bus session).
class TstSecureTokenStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void idaEVolta() {
        if (qEnvironmentVariableIsEmpty("PORTIVA_SECRET_SERVICE"))
            QSKIP("no secret service here; run through scripts/test");
        SecureTokenStore cofre(QStringLiteral("PORTIVA-testes"));
        aguardar(cofre.clear());
        QCOMPARE(aguardar(cofre.read()), std::optional<QString>());
        aguardar(cofre.save(QStringLiteral("tok-ção-123")));
        QCOMPARE(aguardar(cofre.read()), std::optional<QString>("tok-ção-123"));
        SecureTokenStore outro(QStringLiteral("PORTIVA-testes"));
        QCOMPARE(aguardar(outro.read()), std::optional<QString>("tok-ção-123"));
        aguardar(cofre.clear());
        QCOMPARE(aguardar(outro.read()), std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(TstSecureTokenStore)
#include "tst_secure_token_store.moc"
