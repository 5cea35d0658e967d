/*
 * Builds a page's header row and keeps its controls in step with where the header sits. The
 * constructor creates every control once; afterwards atualizarControles only shows or hides them,
 * from the menu callback, the window's width and the ShellNavegacao found above the header. It
 * runs again when the header is shown or gets a new parent, and when its window is resized, which
 * an event filter on that window reports.
 */
#include "shell/page_header.h"

#include "shell/alert_bell.h"
#include "shell/navegacao.h"
#include "shell/pilha_paginas.h"
#include "widgets/botao_icone.h"
#include "widgets/coluna_pagina.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace portiva {

void PageHeader::adicionarAcao(QWidget* acao) {
    // Comes before the tab order is set: the layout makes the action a child of the header, and
    // setTabOrder needs both widgets in the same window.
    acoes_->addWidget(acao, 0, Qt::AlignVCenter);
    // Tab goes as the eye does: an action added after the shortcuts were
    // built still comes before them, as it is drawn.
    QWidgetList ordem{menu_, voltar_};
    // Read back from the layout, so actions given at construction and those added by earlier calls
    // are all in the chain; widget() is null for an item that is not a widget.
    for (int i = 0; i < acoes_->count(); ++i)
        if (QWidget* w = acoes_->itemAt(i)->widget()) ordem << w;
    if (iot_) ordem << iot_;
    if (sino_) ordem << sino_;
    // Each call links just two neighbours, hence the start at 1: for a list of four, the links are
    // 0-1, 1-2 and 2-3.
    for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem.at(i - 1), ordem.at(i));
}

PageHeader::PageHeader(const QString& titulo, const QString& subtitulo, std::function<void()> onMenu,
                       const QList<QWidget*>& acoes, bool mostrarAlertas, QWidget* parent)
    : QWidget(parent), onMenu_(std::move(onMenu)), mostrarAlertas_(mostrarAlertas) {
    setObjectName(QStringLiteral("cabecalho-pagina"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* linha = new QHBoxLayout(this);
    // The leading control, or else the title, starts where the page's content does.
    linha->setContentsMargins(kMargemPagina, 16, kMargemPagina, 10);
    linha->setSpacing(espaco::pequeno);

    menu_ = new BotaoIcone(QStringLiteral("menu_rounded"), 24, papel(&AppPalette::text), QStringLiteral("Menu"), this);
    menu_->setObjectName(QStringLiteral("btn-menu"));
    menu_->setLado(44);
    connect(menu_, &QAbstractButton::clicked, this, [this] {
        if (onMenu_) onMenu_();
    });
    linha->addWidget(menu_);
    voltar_ = new BotaoIcone(QStringLiteral("arrow_back_rounded"), 24, papel(&AppPalette::text),
                             QStringLiteral("Voltar"), this);
    voltar_->setObjectName(QStringLiteral("btn-voltar"));
    voltar_->setLado(44);
    // The stack is looked up at the click, since the header can be built before its page is
    // pushed. Outside a stack the click does nothing.
    connect(voltar_, &QAbstractButton::clicked, this, [this] {
        if (auto* pilha = PilhaPaginas::de(this)) pilha->voltar();
    });
    linha->addWidget(voltar_);

    auto* textos = new QVBoxLayout;
    textos->setSpacing(espaco::colado);
    titulo_ =
        new Rotulo(titulo, AppText::title(tipo::tituloPagina), papel(&AppPalette::text), Rotulo::Ajuste::Corta, this);
    titulo_->setObjectName(QStringLiteral("cabecalho-titulo"));
    textos->addWidget(titulo_);
    subtitulo_ = new Rotulo(subtitulo, AppText::muted(), papel(&AppPalette::muted), Rotulo::Ajuste::Corta, this);
    subtitulo_->setObjectName(QStringLiteral("cabecalho-subtitulo"));
    textos->addWidget(subtitulo_);
    // The texts take the spare width, which pushes the actions and shortcuts to the far end.
    linha->addLayout(textos, 1);

    acoes_ = new QHBoxLayout;
    acoes_->setSpacing(espaco::pequeno);
    for (QWidget* acao : acoes) acoes_->addWidget(acao, 0, Qt::AlignVCenter);
    linha->addLayout(acoes_);
    // Without alerts these pointers stay null, so code that uses them has to check first.
    if (mostrarAlertas_) {
        iot_ = new AtalhoCabecalho(
            QStringLiteral("sensors_rounded"), QStringLiteral("Dispositivos IoT (catracas e balanças)"),
            QStringLiteral("btn-atalho-iot"), [](ShellNavegacao& nav) { nav.abrirConfig(AbaConfig::integracoes); }, this);
        linha->addWidget(iot_, 0, Qt::AlignVCenter);
        monitor_ = new AtalhoCabecalho(QStringLiteral("contactless_outlined"), QStringLiteral("Monitor de acessos (Ctrl+E)"),
                                       QStringLiteral("btn-monitor-eventos"),
                                       [](ShellNavegacao& nav) { nav.abrirMonitor(); }, this);
        linha->addWidget(monitor_, 0, Qt::AlignVCenter);
        sino_ = new AlertBell(this);
        linha->addWidget(sino_, 0, Qt::AlignVCenter);
    }
    new ColunaPagina(this, linha);
    // Only a first setting: a header built without a parent is its own window here, and event()
    // repeats this once it is placed.
    atualizarControles();
}

void PageHeader::setTitulo(const QString& titulo) {
    titulo_->setTexto(titulo);
}
void PageHeader::setSubtitulo(const QString& subtitulo) {
    subtitulo_->setTexto(subtitulo);
}
QString PageHeader::titulo() const {
    return titulo_->texto();
}
QString PageHeader::subtitulo() const {
    return subtitulo_->texto();
}

PageHeader::Controle PageHeader::controle() const {
    // isHidden reads the control's own flag, so the answer holds even while the page around the
    // header is not on screen.
    if (!voltar_->isHidden()) return Controle::Voltar;
    if (!menu_->isHidden()) return Controle::Menu;
    return Controle::Nenhum;
}

bool PageHeader::event(QEvent* e) {
    // When an ancestor moves to another window the header itself gets no ParentChange, so Show is
    // handled too.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) {
        QWidget* janela = window();
        // The filter sits on one window at a time: it leaves the old one, if that still exists,
        // before going to the new one. A header that is its own window is skipped.
        if (janela != this && janela != janela_) {
            if (janela_) janela_->removeEventFilter(this);
            janela_ = janela;
            janela->installEventFilter(this);
        }
        // Runs even when the window is the same, as the new parents may have a ShellNavegacao
        // where the old ones had none.
        atualizarControles();
    }
    return QWidget::event(e);
}

bool PageHeader::eventFilter(QObject* o, QEvent* e) {
    if (o == janela_ && e->type() == QEvent::Resize) atualizarControles();
    return QWidget::eventFilter(o, e);
}

void PageHeader::atualizarControles() {
    // The window's width decides, like the shell's own layout.
    const bool amplo = isWide(window()->width());
    // At most one of the two shows: back without a menu callback, the menu with a callback in a
    // narrow window, neither with a callback in a wide one.
    voltar_->setVisible(!onMenu_);
    menu_->setVisible(onMenu_ && !amplo);
    if (iot_) iot_->setVisible(ShellNavegacao::maybeOf(this) != nullptr);
    if (monitor_) {
        const ShellNavegacao* nav = ShellNavegacao::maybeOf(this);
        // Setting the monitor callback does not notify headers; a header picks it up at its next
        // show, parent change or window resize.
        monitor_->setVisible(nav && nav->temMonitor());
    }
}

}  // namespace portiva
