#include "test_helpers.h"

#include <QTemporaryDir>

namespace portiva::testes {

QString pastaTemporaria() {
    static QTemporaryDir dir;
    return dir.path();
}

}  // namespace portiva::testes
