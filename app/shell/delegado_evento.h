#pragma once

#include <QStyledItemDelegate>

namespace portiva {

struct EventoAcesso;

// Paints one access event of the monitor: the kind's icon in a round tile,
// the kind, who passed (or the card), and the time; a denied pass on a soft
// red fill. One painter for every row: no widget per event.
class DelegadoEvento : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

    static QString tipo(const EventoAcesso& e);   // "Acesso negado", "Saída" or "Entrada"
    static QString quem(const EventoAcesso& e);   // the name, or the card when unknown
    static QString icone(const EventoAcesso& e);  // as the access notice
    static constexpr int kAltura = 64;
};

}  // namespace portiva
