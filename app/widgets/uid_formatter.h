#pragma once

#include <QObject>

class QLineEdit;

namespace portiva {

// Keeps a UID field normalised while the user types or pastes: each edit
// replaces the text by its normalised form and keeps the cursor after the
// same meaningful character (never thrown to the end). Owned by the field.
class UidFormatter : public QObject {
    Q_OBJECT
public:
    explicit UidFormatter(QLineEdit* campo);

private:
    void editado();
    QLineEdit* campo_;
};

}  // namespace portiva
