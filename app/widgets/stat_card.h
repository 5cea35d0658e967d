#pragma once

#include "models/card_resumo.h"
#include "widgets/app_card.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>
#include <vector>

namespace portiva {

class PageList;

// Icon ("<name>_<style>") of a summary card's key; case-sensitive.
QString iconeCard(const QString& chave);

// One server-computed indicator: icon, caption, value, change line, extra line.
class StatCard : public AppCard {
    Q_OBJECT
public:
    explicit StatCard(const CardResumo& resumo, QWidget* parent = nullptr);
    const CardResumo& resumo() const { return resumo_; }

    static QString textoValor(const CardResumo& r);
    static bool mostraVariacao(const CardResumo& r) { return r.variacao.has_value(); }
    static bool mostraSemBase(const CardResumo& r) { return !r.variacao && r.periodo; }
    static QColor corVariacao(const CardResumo& r);
    static QString iconeVariacao(const CardResumo& r);

    static inline const QString kSemBase = QStringLiteral("Sem base de comparação");

private:
    CardResumo resumo_;
};

// The summary cards' grid ("grade-cards") as a section of `lista`: kept as it
// is while the cards are the same, rebuilt when they change.
QWidget* secaoCardsResumo(PageList& lista, const std::vector<CardResumo>& cards);

}  // namespace portiva
