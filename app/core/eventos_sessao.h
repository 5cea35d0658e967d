#pragma once

#include "models/estado_ao_vivo.h"

#include <QObject>

#include <deque>
#include <vector>

namespace portiva {

// One access event as the session received it, numbered in arrival order.
struct EventoSessao {
    quint64 numero = 0;
    EventoAcesso evento;
};

// The access events the live poller delivered during this session, newest
// last, at most `capacidade` of them (the oldest go first). A notice that the
// next one replaces is still here.
class EventosSessao : public QObject {
    Q_OBJECT
public:
    static constexpr int kCapacidade = 2000;
    explicit EventosSessao(int capacidade = kCapacidade, QObject* parent = nullptr);

    // Adds a batch in the server's order (oldest first). Returns the number
    // given to its last event, 0 for an empty batch.
    quint64 adicionar(const std::vector<EventoAcesso>& lote);
    void limpar();

    int tamanho() const { return static_cast<int>(eventos_.size()); }
    int capacidade() const { return capacidade_; }
    // `i` = 0 is the newest.
    const EventoSessao& recente(int i) const { return eventos_[eventos_.size() - 1 - static_cast<size_t>(i)]; }
    // Where the event numbered `numero` is counted from the newest; -1 once it is gone.
    int posicaoDe(quint64 numero) const;
    int negados() const { return negados_; }
    // The number the next event gets; an event older than `primeiroNumero()` is gone.
    quint64 primeiroNumero() const { return eventos_.empty() ? proximo_ : eventos_.front().numero; }

Q_SIGNALS:
    void mudou();

private:
    int capacidade_;
    std::deque<EventoSessao> eventos_;
    quint64 proximo_ = 1;
    int negados_ = 0;
};

}  // namespace portiva
