/*
 * Keeps a bounded queue of numbered events and a running count of the denied ones, adjusted on
 * each insertion and eviction.
 */
#include "core/eventos_sessao.h"

#include <algorithm>

namespace portiva {

EventosSessao::EventosSessao(int capacidade, QObject* parent) : QObject(parent), capacidade_(std::max(1, capacidade)) {}

quint64 EventosSessao::adicionar(const std::vector<EventoAcesso>& lote) {
    if (lote.empty()) return 0;
    // Of a batch larger than the store, only its newest part could stay.
    const size_t pular = lote.size() > static_cast<size_t>(capacidade_) ? lote.size() - capacidade_ : 0;
    // Skipped events still use up numbers: with capacity 3, a first batch of 5 stores numbers 3 to
    // 5.
    proximo_ += pular;
    for (size_t k = pular; k < lote.size(); ++k) {
        if (eventos_.size() == static_cast<size_t>(capacidade_)) {
            if (eventos_.front().evento.negado()) --negados_;
            eventos_.pop_front();
        }
        eventos_.push_back({proximo_++, lote[k]});
        if (lote[k].negado()) ++negados_;
    }
    Q_EMIT mudou();
    return proximo_ - 1;
}

void EventosSessao::limpar() {
    // The numbering continues after clearing, so an old number cannot match a newer event.
    if (eventos_.empty()) return;
    eventos_.clear();
    negados_ = 0;
    Q_EMIT mudou();
}

int EventosSessao::posicaoDe(quint64 numero) const {
    if (eventos_.empty() || numero < eventos_.front().numero || numero > eventos_.back().numero) return -1;
    // Numbers run without gaps inside the store.
    return static_cast<int>(eventos_.back().numero - numero);
}

}  // namespace portiva
