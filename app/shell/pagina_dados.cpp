#include "shell/pagina_dados.h"

#include "shell/page_header.h"
#include "widgets/async_body.h"
#include "widgets/sobreposicao.h"
#include "widgets/tab_refresh.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace portiva {

PaginaBase::PaginaBase(const QString& nome, const Cabecalho& c, QWidget* parent) : QWidget(parent) {
    setObjectName(nome);
    coluna_ = new QVBoxLayout(this);
    coluna_->setContentsMargins(0, 0, 0, 0);
    coluna_->setSpacing(0);
    cabecalho_ = new PageHeader(
        c.titulo, c.subtitulo, [this] { Q_EMIT menuPedido(); }, c.acoes, c.mostrarAlertas);
    coluna_->addWidget(cabecalho_);
}

void PaginaBase::instalarCorpo(AsyncBodyBase* corpo) {
    corpo_ = corpo;
    coluna_->addWidget(corpo, 1);
    // One F5 per window at a time: only the visible page's shortcut is live
    // (hidden tabs and a page under a pushed page do not answer).
    auto* f5 = new QShortcut(QKeySequence::Refresh, this, nullptr, nullptr, Qt::WindowShortcut);
    f5->setObjectName(QStringLiteral("atalho-recarregar"));
    connect(f5, &QShortcut::activated, this, [this] {
        if (!Sobreposicao::abertaSobre(this)) teclaAtualizar();
    });
}

void PaginaBase::focarCorpo() {
    if (corpo_) corpo_->focar();
}

void PaginaBase::teclaAtualizar() {
    // Unlike focarCorpo(), this needs the body installed; F5 exists only after that.
    corpo_->atualizarOuTentarDeNovo();
}

void PaginaBase::seguirRecarga(ContadorRecarga* contador) {
    new TabRefresh(contador, this, [this] { recarregar(); });
}

}  // namespace portiva
