/*
 * Holds the numbers of the listed events, newest first, and looks each one up in the store when a
 * row is read. On the store's mudou, sincronizar removes rows at the bottom and then inserts at
 * the top; a filter change rebuilds the whole list inside a model reset. Both count on numbers
 * that grow with each new event.
 */
#include "shell/modelo_eventos.h"

#include <algorithm>

namespace portiva {

ModeloEventos::ModeloEventos(EventosSessao* eventos, QObject* parent) : QAbstractListModel(parent), eventos_(eventos) {
    if (eventos_) connect(eventos_, &EventosSessao::mudou, this, &ModeloEventos::sincronizar);
    reconstruir();
}

void ModeloEventos::setSoNegados(bool soNegados) {
    if (soNegados_ == soNegados) return;
    beginResetModel();
    soNegados_ = soNegados;
    reconstruir();
    endResetModel();
}

// Emits no model signals itself: it runs from the constructor, before a view is attached, or
// between beginResetModel and endResetModel.
void ModeloEventos::reconstruir() {
    linhas_.clear();
    visto_ = 0;
    if (!eventos_) return;
    const int n = eventos_->tamanho();
    linhas_.reserve(static_cast<size_t>(soNegados_ ? eventos_->negados() : n));
    for (int i = 0; i < n; ++i) {
        const EventoSessao& e = eventos_->recente(i);
        if (!soNegados_ || e.evento.negado()) linhas_.push_back(e.numero);
    }
    if (n > 0) visto_ = eventos_->recente(0).numero;
}

void ModeloEventos::sincronizar() {
    if (!eventos_) return;
    // Evicted (or cleared) events sit at the bottom.
    const quint64 primeiro = eventos_->primeiroNumero();
    // With rows 9, 7, 4, 2 and a first stored number of 5, k stops at 2 and rows 2 to 3 are
    // removed.
    size_t k = linhas_.size();
    while (k > 0 && linhas_[k - 1] < primeiro) --k;
    if (k < linhas_.size()) {
        beginRemoveRows({}, static_cast<int>(k), static_cast<int>(linhas_.size()) - 1);
        linhas_.resize(k);
        endRemoveRows();
    }
    // New events go on top, newest first.
    std::vector<quint64> novos;
    const int n = eventos_->tamanho();
    for (int i = 0; i < n; ++i) {
        const EventoSessao& e = eventos_->recente(i);
        // The first number already seen ends the scan: with visto_ at 9 and events 12, 11, 9, just
        // 12 and 11 are looked at.
        if (e.numero <= visto_) break;
        if (!soNegados_ || e.evento.negado()) novos.push_back(e.numero);
    }
    // Moves on before the early return, so events the filter rejected are not examined again.
    if (n > 0) visto_ = std::max(visto_, eventos_->recente(0).numero);
    if (novos.empty()) return;
    beginInsertRows({}, 0, static_cast<int>(novos.size()) - 1);
    linhas_.insert(linhas_.begin(), novos.begin(), novos.end());
    endInsertRows();
}

int ModeloEventos::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

// Null for a row out of range or an event the store no longer has. The pointer leads into the
// store, so use it before the store changes.
const EventoSessao* ModeloEventos::evento(int linha) const {
    if (!eventos_ || linha < 0 || linha >= rowCount()) return nullptr;
    const int pos = eventos_->posicaoDe(linhas_[static_cast<size_t>(linha)]);
    return pos < 0 ? nullptr : &eventos_->recente(pos);
}

int ModeloEventos::linhaDe(quint64 numero) const {
    // Newest first: the numbers go down along the rows.
    auto it = std::lower_bound(linhas_.begin(), linhas_.end(), numero, std::greater<>());
    // lower_bound stops at the first number not above numero: in 9, 7, 4, a search for 7 gives row
    // 1, while 5 stops at 4 and gives -1.
    return it != linhas_.end() && *it == numero ? static_cast<int>(it - linhas_.begin()) : -1;
}

QString ModeloEventos::textoAcessivel(const EventoAcesso& e) {
    QString t = e.texto();
    if (e.uid) t += QStringLiteral(" · cartão ") + *e.uid;
    return t;
}

QVariant ModeloEventos::data(const QModelIndex& indice, int papel) const {
    const EventoSessao* e = evento(indice.row());
    if (!e) return {};
    if (papel == Qt::DisplayRole || papel == Qt::AccessibleTextRole) return textoAcessivel(e->evento);
    return {};
}

}  // namespace portiva
