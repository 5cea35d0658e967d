#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// Centred failure message with a retry button.
class ErrorState : public QWidget {
    Q_OBJECT
public:
    ErrorState(std::exception_ptr erro, std::function<void()> onRetry, QWidget* parent = nullptr);

    // The failure's own message for an ApiException, a fixed sentence otherwise.
    static QString mensagemDe(std::exception_ptr erro);
    static inline const QString kGenerica = QStringLiteral("Algo deu errado. Tente novamente.");
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

}  // namespace portiva
