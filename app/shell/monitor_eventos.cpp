/*
 * Shows the session's passes as a list with two filters and a card for the current one.
 * ModeloEventos follows the store and holds the filter, and the list's current index is the one
 * record of which event is chosen; eventoAtual resolves it on demand. Model signals refresh the
 * card and the empty notice, while the counts on the chips come straight from the store. The
 * card's button and the Enter key both end in pedirCadastro, which emits cadastroPedido and leaves
 * the registration to the receiver.
 */
#include "shell/monitor_eventos.h"

#include "shell/delegado_evento.h"
#include "shell/modelo_eventos.h"
#include "shell/page_header.h"
#include "widgets/app_card.h"
#include "widgets/botao_pintado.h"
#include "widgets/chip_filtro.h"
#include "widgets/coluna_pagina.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>

namespace portiva {

namespace {

QString rotuloFiltro(const QString& nome, int n) {
    return QStringLiteral("%1 (%2)").arg(nome).arg(n);
}

}  // namespace

MonitorEventos::MonitorEventos(EventosSessao* eventos, QWidget* parent) : QWidget(parent), eventos_(eventos) {
    setObjectName(QStringLiteral("monitor-eventos"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    cabecalho_ = new PageHeader(QStringLiteral("Monitor de acessos"),
                                QStringLiteral("Passagens nas catracas recebidas nesta sessão"), {}, {}, false, this);
    raiz->addWidget(cabecalho_);

    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    l->setContentsMargins(16, 4, 16, 16);
    l->setSpacing(espaco::padrao);
    new ColunaPagina(corpo, l);
    raiz->addWidget(corpo, 1);

    auto* filtros = new QHBoxLayout;
    filtros->setSpacing(espaco::pequeno);
    // Both chips get their text from atualizarContagens. This one starts checked to match the
    // model, which starts unfiltered.
    todos_ = new ChipFiltro(QString(), true, corpo);
    todos_->setObjectName(QStringLiteral("filtro-eventos-todos"));
    negados_ = new ChipFiltro(QString(), false, corpo);
    negados_->setObjectName(QStringLiteral("filtro-eventos-negados"));
    // Being exclusive, checking one chip unchecks the other, so a single connection to the toggled
    // signal of negados_ covers both directions.
    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(true);
    grupo->addButton(todos_);
    grupo->addButton(negados_);
    filtros->addWidget(todos_);
    filtros->addWidget(negados_);
    filtros->addStretch(1);
    l->addLayout(filtros);

    modelo_ = new ModeloEventos(eventos, this);
    lista_ = new QListView(corpo);
    lista_->setObjectName(QStringLiteral("lista-eventos"));
    lista_->setAccessibleName(QStringLiteral("Passagens desta sessão, da mais recente para a mais antiga"));
    lista_->setModel(modelo_);
    // setItemDelegate does not take ownership; the list as parent is what frees the delegate.
    lista_->setItemDelegate(new DelegadoEvento(lista_));
    // Every row is as tall as the others: the view lays out 2,000 rows without asking each.
    lista_->setUniformItemSizes(true);
    lista_->setFrameShape(QFrame::NoFrame);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista_->setMouseTracking(true);
    lista_->viewport()->setAutoFillBackground(false);
    lista_->setAutoFillBackground(false);
    // Key presses go to the list, which holds the focus, not to its viewport.
    lista_->installEventFilter(this);
    repintarComTema(lista_->viewport());
    l->addWidget(lista_, 1);

    vazio_ = new Rotulo(QString(), AppText::muted(tipo::corpoMenor), papel(&AppPalette::muted), corpo);
    vazio_->setObjectName(QStringLiteral("monitor-vazio"));
    vazio_->setWordWrap(true);
    vazio_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Same stretch as the list: atualizarVazio shows one of the two at a time, so the notice takes
    // the list's place.
    l->addWidget(vazio_, 1);

    auto* card = new AppCard(nullptr, 10, corpo);
    card->setObjectName(QStringLiteral("detalhe-evento"));
    detalhe_ = card;
    textoDetalhe_ = new Rotulo(QString(), AppText::strong(tipo::corpo), papel(&AppPalette::text));
    textoDetalhe_->setObjectName(QStringLiteral("texto-detalhe-evento"));
    // Shows the event's text literally; with automatic format detection a name containing tags
    // would be drawn as rich text.
    textoDetalhe_->setTextFormat(Qt::PlainText);
    textoDetalhe_->setWordWrap(true);
    card->corpo()->addWidget(textoDetalhe_);
    notaDetalhe_ = new Rotulo(QString(), AppText::muted(tipo::apoio), papel(&AppPalette::muted));
    notaDetalhe_->setTextFormat(Qt::PlainText);
    notaDetalhe_->setWordWrap(true);
    card->corpo()->addWidget(notaDetalhe_);
    BotaoPintado::Estilo a = estiloBotaoAmbar();
    a.raio = raio::padrao;
    cadastrar_ = new BotaoPintado(QStringLiteral("Cadastrar pessoa com este cartão"),
                                  QStringLiteral("person_add_rounded"), a, card);
    cadastrar_->setObjectName(QStringLiteral("btn-cadastrar-com-cartao"));
    card->corpo()->addWidget(cadastrar_, 0, Qt::AlignLeft);
    // Above the list: the live notices float over the window's bottom, where
    // they would cover this card's button.
    l->insertWidget(1, card);

    connect(negados_, &QAbstractButton::toggled, this, [this](bool ligado) { setSoNegados(ligado); });
    connect(cadastrar_, &QAbstractButton::clicked, this, &MonitorEventos::pedirCadastro);
    // setModel creates the selection model, so this connection has to come after it.
    connect(lista_->selectionModel(), &QItemSelectionModel::currentChanged, this, &MonitorEventos::atualizarDetalhe);
    // A reset drops the view's current index without emitting currentChanged, so the card must be
    // refreshed from here.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        atualizarVazio();
        atualizarDetalhe();
    });
    // When an event is already current it stays so, and its index moves down with the rows
    // inserted above it.
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, [this] {
        atualizarVazio();
        // With nothing chosen yet the newest event is the current one.
        if (!lista_->currentIndex().isValid() && modelo_->rowCount() > 0) lista_->setCurrentIndex(modelo_->index(0, 0));
    });
    // Removing rows can move the current index or leave none, so the card is read again once they
    // are gone.
    connect(modelo_, &QAbstractItemModel::rowsRemoved, this, [this] {
        atualizarVazio();
        atualizarDetalhe();
    });
    if (eventos_) connect(eventos_, &EventosSessao::mudou, this, &MonitorEventos::atualizarContagens);
    // The model filled itself in its constructor, before these connections existed, so the first
    // state is set by hand.
    atualizarContagens();
    atualizarVazio();
    if (modelo_->rowCount() > 0) lista_->setCurrentIndex(modelo_->index(0, 0));
    atualizarDetalhe();
}

bool MonitorEventos::soNegados() const {
    return modelo_->soNegados();
}

void MonitorEventos::setSoNegados(bool soNegados) {
    if (negados_->isChecked() != soNegados) (soNegados ? negados_ : todos_)->setChecked(true);
    if (modelo_->soNegados() == soNegados) return;
    const EventoSessao* atual = eventoAtual();
    // The number is taken before the switch because the reset loses the current index; 0 means
    // that no event was current.
    const quint64 numero = atual ? atual->numero : 0;
    modelo_->setSoNegados(soNegados);
    // The event in hand stays current when the new view lists it.
    const int linha = numero ? modelo_->linhaDe(numero) : -1;
    // If the event is not in the new view, the newest row becomes current; with no rows there is
    // no current event and the card stays hidden.
    if (linha >= 0)
        lista_->setCurrentIndex(modelo_->index(linha, 0));
    else if (modelo_->rowCount() > 0)
        lista_->setCurrentIndex(modelo_->index(0, 0));
    if (lista_->currentIndex().isValid()) lista_->scrollTo(lista_->currentIndex());
    atualizarDetalhe();
}

void MonitorEventos::mostrarEvento(quint64 numero) {
    if (modelo_->linhaDe(numero) < 0 && soNegados()) setSoNegados(false);
    int linha = modelo_->linhaDe(numero);
    if (linha < 0 && modelo_->rowCount() > 0) linha = 0;
    if (linha >= 0) {
        const QModelIndex i = modelo_->index(linha, 0);
        lista_->setCurrentIndex(i);
        lista_->scrollTo(i, QAbstractItemView::PositionAtCenter);
    }
    (modelo_->rowCount() > 0 ? static_cast<QWidget*>(lista_) : todos_)->setFocus(Qt::OtherFocusReason);
}

// Null when nothing is current or the store has dropped the event. Callers use the pointer at once
// and keep no copy, since it leads into the store.
const EventoSessao* MonitorEventos::eventoAtual() const {
    const QModelIndex i = lista_->currentIndex();
    return i.isValid() ? modelo_->evento(i.row()) : nullptr;
}

// A name made of spaces counts as missing. A refused pass that carries a name gets no offer, nor
// does one that was let through.
bool MonitorEventos::ofereceCadastro(const EventoAcesso& e) {
    return e.negado() && (!e.nome || e.nome->trimmed().isEmpty());
}

void MonitorEventos::atualizarContagens() {
    // Read from the store and not from the model, so each chip shows its own total whichever
    // filter is on.
    const int total = eventos_ ? eventos_->tamanho() : 0;
    const int negados = eventos_ ? eventos_->negados() : 0;
    todos_->setText(rotuloFiltro(QStringLiteral("Todos"), total));
    negados_->setText(rotuloFiltro(QStringLiteral("Negados"), negados));
    todos_->setAccessibleName(QStringLiteral("Mostrar todas as passagens (%1)").arg(total));
    negados_->setAccessibleName(QStringLiteral("Mostrar só os acessos negados (%1)").arg(negados));
    todos_->updateGeometry();
    negados_->updateGeometry();
}

void MonitorEventos::atualizarVazio() {
    const bool nada = modelo_->rowCount() == 0;
    // The text depends on the filter: an empty denied list does not mean that no passes have
    // arrived.
    vazio_->setText(soNegados() ? QStringLiteral("Nenhum acesso negado nesta sessão.")
                                : QStringLiteral("Nenhuma passagem recebida ainda. As passagens nas catracas "
                                                 "aparecem aqui assim que chegam, enquanto o aplicativo estiver "
                                                 "aberto."));
    vazio_->setAccessibleName(vazio_->text());
    lista_->setVisible(!nada);
    vazio_->setVisible(nada);
}

void MonitorEventos::atualizarDetalhe() {
    const EventoSessao* atual = eventoAtual();
    detalhe_->setVisible(atual != nullptr);
    if (!atual) return;
    const EventoAcesso& e = atual->evento;
    textoDetalhe_->setText(ModeloEventos::textoAcessivel(e));
    const bool oferece = ofereceCadastro(e);
    cadastrar_->setVisible(oferece);
    if (oferece) {
        // A refused pass may come without a card number. Registration is still offered, but the
        // button does not mention the card and the note sends the user to pick it in the form.
        cadastrar_->setText(e.uid ? QStringLiteral("Cadastrar pessoa com este cartão")
                                  : QStringLiteral("Cadastrar pessoa"));
        notaDetalhe_->setText(e.uid ? QStringLiteral("Este cartão não pertence a ninguém. Cadastre a pessoa e ele "
                                                     "já fica vinculado a ela.")
                                    : QStringLiteral("O servidor não informou o número deste cartão: no formulário, "
                                                     "escolha-o entre os cartões lidos há pouco nas catracas."));
    } else {
        notaDetalhe_->setText(e.negado() ? QStringLiteral("A catraca recusou a passagem.")
                                         : QStringLiteral("Passagem liberada pela catraca."));
    }
    // The accessible names are set by hand, so they have to follow each change of text.
    textoDetalhe_->setAccessibleName(textoDetalhe_->text());
    notaDetalhe_->setAccessibleName(notaDetalhe_->text());
}

void MonitorEventos::pedirCadastro() {
    const EventoSessao* atual = eventoAtual();
    // Tested again because Enter leads here from any row, including those whose card shows no
    // button.
    if (!atual || !ofereceCadastro(atual->evento)) return;
    // An event without a card number sends an empty string, so the receiver must accept one.
    Q_EMIT cadastroPedido(atual->evento.uid.value_or(QString()));
}

bool MonitorEventos::eventFilter(QObject* o, QEvent* e) {
    // Enter on an unknown card does what its button does.
    if (o == lista_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pedirCadastro();
            // Consumed on every row, even when pedirCadastro had nothing to do, so the list does
            // not handle Enter itself; other keys still reach it.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace portiva
