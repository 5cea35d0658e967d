#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

class AppCard;

// Heading of a card: the title takes the free width, then an optional action.
class CardTitle : public QWidget {
    Q_OBJECT
public:
    explicit CardTitle(const QString& titulo, QWidget* acao = nullptr, QWidget* parent = nullptr);
};

// A card named `nome` that starts with `titulo` and the usual gap below it.
AppCard* cartaoComTitulo(const QString& nome, const QString& titulo);

}  // namespace portiva
