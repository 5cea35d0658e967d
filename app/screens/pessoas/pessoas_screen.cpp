/*
 * Shows the people on site as group cards with a text filter, and next to them a second tab with
 * the registry, built when it is first selected. carregar fetches the data, aplicar keeps the date
 * for the subtitle, and montar lays out the sections and ends in montarGrupos, which fits the
 * cards to the data and the search. The search works on rows already loaded, so typing sends no
 * request. Two flags note which tab missed a reload while it was out of view, and selecionarAba
 * settles them when that tab is shown.
 */
#include "screens/pessoas/pessoas_screen.h"

#include "core/app_state.h"
#include "core/pessoas_service.h"
#include "core/consulta_busca.h"
#include "models/pessoas.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/grupo_card.h"
#include "shell/pagina_dados.h"
#include "widgets/card_grid.h"
#include "widgets/coluna_pagina.h"
#include "widgets/error_state.h"
#include "widgets/medidas.h"
#include "widgets/search_field.h"
#include "widgets/stat_card.h"

#include <QHBoxLayout>
#include <QHash>
#include <QStackedWidget>
#include <QString>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace portiva {

PessoasScreen::PessoasScreen(AppController& app, QWidget* parent)
    : PaginaDados(app, QStringLiteral("tela-pessoas"), {QStringLiteral("Pessoas"), kSubtituloPadrao}, parent) {
    // Header, the switch, then the two tabs side by side (only one visible).
    auto* faixa = new QWidget;
    auto* fl = new QHBoxLayout(faixa);
    fl->setContentsMargins(16, 4, 16, 8);
    abas_ = new AbasPessoas;
    fl->addWidget(abas_, 1, Qt::AlignLeft);
    new ColunaPagina(faixa, fl);
    pilha_ = new QStackedWidget;
    // The body leaves the page's own column and becomes page 0 of the stack. selecionarAba counts
    // on that index whenever it leaves the registry.
    coluna()->removeWidget(corpo());
    pilha_->addWidget(corpo());
    coluna()->addWidget(faixa);
    coluna()->addWidget(pilha_, 1);
    connect(abas_, &AbasPessoas::escolhida, this, &PessoasScreen::selecionarAba);
    // Runs once the switch and the stack exist, because aplicar reaches abas_ through
    // atualizarSubtitulo.
    iniciar();
}

void PessoasScreen::seguirRecarga(ContadorRecarga* contador) {
    // Only the segment in view reloads (the registry's list is large); the
    // other one reloads when it is shown again.
    new TabRefresh(contador, this, [this] {
        if (abaSelecionada() == 1 && cadastro_) {
            cadastro_->recarregar();
            presentesDesatualizada_ = true;
        } else {
            recarregar();
            // Set even when the registry was never opened; selecionarAba clears it on creating the
            // tab.
            cadastroDesatualizado_ = true;
        }
    });
}

void PessoasScreen::selecionarAba(int indice) {
    // A new registry tab needs no catch-up, so its flag is cleared here and the check below does
    // not reload it straight away.
    if (indice == 1 && !cadastro_) {
        cadastro_ = new CadastroPessoasTab(*app(), kIntervaloLeituras);
        pilha_->addWidget(cadastro_);
        cadastroDesatualizado_ = false;
    }
    // The index is tested first, so a flag is used up only when its own tab comes into view, and
    // the exchange makes one missed reload, or several, cost a single catch-up.
    if (indice == 1 && std::exchange(cadastroDesatualizado_, false)) cadastro_->recarregar();
    if (indice != 1 && std::exchange(presentesDesatualizada_, false)) recarregar();
    abas_->setSelecionada(indice);
    pilha_->setCurrentIndex(indice == 1 ? pilha_->indexOf(cadastro_) : 0);
    atualizarSubtitulo();
}

void PessoasScreen::teclaAtualizar() {
    if (abaSelecionada() == 1 && cadastro_)
        cadastro_->teclaAtualizar();
    else
        PaginaDados::teclaAtualizar();
}

// This is a plain function and not a coroutine, so with the controller gone the exception leaves
// the call itself instead of arriving through the task.
QCoro::Task<PessoasData> PessoasScreen::carregar() {
    if (!app()) throw ApiException(ErrorState::kGenerica);
    return PessoasService(app()->api()).carregar();
}

void PessoasScreen::aplicar(const PessoasData& d) {
    // Kept so that the date can return to the subtitle after a visit to the registry, with no new
    // load.
    dataExtenso_ = d.dataExtenso;
    atualizarSubtitulo();
}

void PessoasScreen::atualizarSubtitulo() {
    if (abaSelecionada() == 1)
        cabecalho()->setSubtitulo(kSubtituloCadastro);
    else
        cabecalho()->setSubtitulo(dataExtenso_.isEmpty() ? kSubtituloPadrao : dataExtenso_);
}

// Before the first data only the text is stored; montar then applies it.
void PessoasScreen::setBusca(const QString& texto) {
    busca_ = texto;
    montarGrupos();
}

void PessoasScreen::montar(const PessoasData& d, PageList& lista) {
    // Keyed sections: a reload keeps the search field (text, cursor, focus)
    // and the group cards that did not change.
    lista.secao(QStringLiteral("grade-cards"), d.cardsResumo, [&] {
        QList<QWidget*> cards;
        for (const auto& c : d.cardsResumo) cards << new StatCard(c);
        auto* grade = new CardGrid(cards);
        grade->setObjectName(QStringLiteral("grade-cards"));
        return grade;
    });
    // The constant 0 never differs between reloads, which is what keeps this field in place. A
    // field that does get built again takes its text from busca_.
    lista.secao(QStringLiteral("campo-busca-presentes"), 0, [this] {
        auto* campo = new SearchField(QStringLiteral("Buscar por nome ou função..."));
        campo->setObjectName(QStringLiteral("campo-busca-presentes"));
        campo->setTexto(busca_);
        connect(campo, &SearchField::textoMudou, this, &PessoasScreen::setBusca);
        return campo;
    });
    // The container starts empty and montarGrupos fills it. colunaGrupos_ is set inside the
    // builder, so it follows the layout in use, and as a QPointer it turns null when that layout
    // is destroyed.
    lista.secao(QStringLiteral("grupos-presentes"), 0, [this] {
        auto* grupos = new QWidget;
        grupos->setObjectName(QStringLiteral("grupos-presentes"));
        auto* gl = new QVBoxLayout(grupos);
        gl->setContentsMargins(0, 0, 0, 0);
        gl->setSpacing(espaco::grande);
        colunaGrupos_ = gl;
        return grupos;
    });
    // Called on each montar, also when the container was kept, since new data may change the cards
    // inside it.
    montarGrupos(d);
}

void PessoasScreen::montarGrupos() {
    if (corpo()->valor()) montarGrupos(*corpo()->valor());
}

// Walks the groups in data order and makes the layout match. With groups A, B and C and a search
// that finds only B, A's card is deleted, B's stays at position 0 and C's is deleted.
void PessoasScreen::montarGrupos(const PessoasData& d) {
    if (!colunaGrupos_) return;
    QVBoxLayout* gl = colunaGrupos_;
    // The cards already there are kept and given their new rows; only a group
    // that appears or disappears with the search adds or removes a card.
    QHash<QString, GrupoCard*> existentes;
    for (int i = 0; i < gl->count(); ++i)
        if (auto* c = qobject_cast<GrupoCard*>(gl->itemAt(i)->widget())) existentes.insert(c->objectName(), c);
    // Accents and case do not count: the people's side was folded at decoding.
    const ConsultaBusca q(busca_);
    int posicao = 0;
    for (size_t gi = 0; gi < d.grupos.size(); ++gi) {
        const GrupoPessoas& g = d.grupos[gi];
        std::vector<PessoaPresente> listadas;
        if (q.vazia()) {
            listadas = g.pessoas;
        } else {
            for (const auto& p : g.pessoas)
                if (q.casa(p.textoBusca)) listadas.push_back(p);
        }
        const QString nome = QStringLiteral("grupo-") + g.chave;
        // take removes the card from the hash, so what is left after the loop are the cards of
        // groups no longer in the data.
        GrupoCard* card = existentes.take(nome);
        if (!q.vazia() && listadas.empty()) {  // no empty card during a search
            delete card;
            continue;
        }
        // With the group itself unchanged, the card is kept and at most its rows are replaced. A
        // group that differs gets a new card.
        if (card && card->grupo() == g) {
            if (card->listadas() != listadas || card->mostraVazio() != (listadas.empty() && q.vazia()))
                card->setListadas(std::move(listadas), q.vazia());
            // Cards are moved only when the order really changed, so the others are not disturbed.
            if (gl->indexOf(card) != posicao) {
                gl->removeWidget(card);
                gl->insertWidget(posicao, card);
            }
        } else {
            delete card;
            gl->insertWidget(posicao, new GrupoCard(g, std::move(listadas), q.vazia()));
        }
        // Reached only by groups that have a card, so posicao stays a layout index and not a group
        // index.
        ++posicao;
    }
    qDeleteAll(existentes);
}

}  // namespace portiva
