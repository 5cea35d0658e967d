#pragma once

#include "core/eventos_sessao.h"

#include <QAbstractListModel>
#include <QPointer>

#include <vector>

namespace portiva {

// The session's access events as list rows, newest first, all of them or
// only the denied passes. A new batch inserts rows at the top and the
// store's evictions remove rows at the bottom, so the current row and a
// screen reader's place survive live updates.
class ModeloEventos : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModeloEventos(EventosSessao* eventos, QObject* parent = nullptr);

    void setSoNegados(bool soNegados);
    bool soNegados() const { return soNegados_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

    // The event of `linha`, or null.
    const EventoSessao* evento(int linha) const;
    // The row showing the event numbered `numero`; -1 when it is not listed.
    int linhaDe(quint64 numero) const;

    // What a screen reader says for an event: its notice text and, when the
    // server named it, the card.
    static QString textoAcessivel(const EventoAcesso& e);

private:
    void sincronizar();
    void reconstruir();

    QPointer<EventosSessao> eventos_;
    bool soNegados_ = false;
    std::vector<quint64> linhas_;  // event numbers, newest first
    quint64 visto_ = 0;            // the newest number already considered
};

}  // namespace portiva
