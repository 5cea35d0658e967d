#include "widgets/uid_formatter.h"

#include "core/uid.h"

#include <QLineEdit>

namespace portiva {

UidFormatter::UidFormatter(QLineEdit* campo) : QObject(campo), campo_(campo) {
    connect(campo, &QLineEdit::textEdited, this, &UidFormatter::editado);
}

void UidFormatter::editado() {
    const QString bruto = campo_->text();
    const int cursor = campo_->cursorPosition();
    const EdicaoUid e = normalizarEdicaoUid(bruto, cursor, cursor);
    if (e.texto == bruto && e.cursor == cursor) return;
    // setText would fire textChanged once more; textEdited (what we follow) stays quiet.
    campo_->setText(e.texto);
    campo_->setCursorPosition(e.cursor);
}

}  // namespace portiva
