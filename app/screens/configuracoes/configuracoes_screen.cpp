/*
 * Lays out the settings page and switches between its tabs. A click, Ctrl+PageUp or Ctrl+PageDown
 * ends in selecionar, which builds the view on its first visit, puts it in the stack and scrolls
 * its button into view. The tab table, the buttons, the built views and the pages of the stack all
 * share one index, the value of AbaConfig. An event filter on the buttons and the viewport turns
 * the wheel and a sideways drag into scrolling of the row, and brings the current tab back into
 * view after a resize.
 */
#include "screens/configuracoes/configuracoes_screen.h"

#include "core/app_state.h"
#include "screens/configuracoes/aba_configuracao.h"
#include "screens/configuracoes/abas_config.h"
#include "shell/page_header.h"
#include "widgets/acessibilidade.h"
#include "widgets/botao_base.h"
#include "widgets/coluna_pagina.h"
#include "widgets/empty_note.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/regra_roda.h"
#include "widgets/sobreposicao.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace portiva {

namespace {

// One entry of the tab table. The constructor decodes rotulo as UTF-8 and icone as Latin-1; criar
// returns the new view of the tab.
struct InfoAba {
    AbaConfig aba;
    const char* rotulo;
    const char* icone;
    QWidget* (*criar)(AppController&);
};

// Indexed by the value of AbaConfig, as are botoes_, construidas_ and the pages of vistas_. The
// entries must keep the order of the enum and number kNumAbas, or a click would open the view of
// another tab.
const InfoAba kAbas[] = {
    {AbaConfig::perfil, "Perfil", "person_outline_rounded", criarPerfilTab},
    {AbaConfig::aparencia, "Aparência", "palette_outlined", criarAparenciaTab},
    {AbaConfig::notificacoes, "Notificações", "notifications_none_rounded", criarNotificacoesTab},
    {AbaConfig::sistema, "Sistema", "tune_rounded", criarSistemaTab},
    {AbaConfig::integracoes, "Integrações", "sensors_rounded", criarIntegracoesTab},
    {AbaConfig::seguranca, "Segurança", "shield_outlined", criarSegurancaTab},
    {AbaConfig::aplicativo, "Aplicativo", "phone_android_rounded", criarAplicativoTab},
};

QFont fonteAba(bool atual) {
    return AppText::fonte(tipo::corpoMenor, atual ? QFont::Bold : QFont::Medium);
}

// One tab of the row: icon and label, the amber line under the current one.
class BotaoAba : public BotaoBase {
public:
    BotaoAba(const QString& rotulo, const QString& icone, QWidget* parent) : BotaoBase(parent), icone_(icone) {
        setText(rotulo);
        definirPapel(this, QAccessible::PageTab);
        setAccessibleName(rotulo);
        setCheckable(true);
        // selecionar alone decides which tab is checked. A click on the current tab toggles it off
        // first, and the clicked handler then checks it again.
        setAutoExclusive(false);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        // Measured in bold even when the tab is not current, so the row does not shift as the
        // selection moves. A label 60 px wide gives 16 + 18 + 8 + 60 + 16 = 118 px.
        const QFontMetricsF fm(fonteAba(true));
        return {qCeil(16 + 18 + 8 + fm.horizontalAdvance(text()) + 16), 48};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), veuDeEstado(pal.text, 0.05, 0.08));
        const bool atual = isChecked();
        const QColor cor = atual ? pal.text : pal.muted;
        desenharIcone(p, QRectF(16, (height() - 18) / 2.0 - 1, 18, 18), icone_, cor);
        p.setFont(fonteAba(atual));
        p.setPen(cor);
        p.drawText(QRectF(16 + 18 + 8, 0, width(), height() - 2), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (atual) p.fillRect(QRectF(8, height() - 3, width() - 16, 3), QColor::fromRgba(cores::amber));
        if (mostrarAnel()) anelDeFoco(p, QRectF(rect()).adjusted(2, 2, -2, -4), raio::realce, pal.text);
    }

private:
    QString icone_;
};

// The row's bottom divider.
class LinhaAbas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), Tema::atual().pal().border);
    }
};

}  // namespace

QWidget* abaEmConstrucao(const QString& nome) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("aba-em-construcao"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(24, 48, 24, 24);
    auto* nota =
        new EmptyNote(QStringLiteral("%1: esta parte das configurações ainda está sendo construída.").arg(nome));
    nota->setAlignment(Qt::AlignHCenter);
    nota->setWordWrap(true);
    l->addWidget(nota);
    l->addStretch(1);
    return w;
}

ConfiguracoesScreen::ConfiguracoesScreen(AppController& app, AbaConfig inicial, QWidget* parent)
    : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("pagina-configuracoes"));
    setAccessibleName(QStringLiteral("Configurações"));
    setAutoFillBackground(true);
    // The header, the tab row and each tab keep their content in the page
    // column themselves; the page spans the window, scroll bars at its edge.
    auto* coluna = new QWidget(this);
    coluna->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* col = new QVBoxLayout(coluna);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    cabecalho_ = new PageHeader(QStringLiteral("Configurações"),
                                QStringLiteral("Preferências, integrações e segurança"), {}, {}, false, coluna);
    col->addWidget(cabecalho_);

    auto* linha = new LinhaAbas;
    auto* ll = new QHBoxLayout(linha);
    // The tab row sits above the divider (1 px below it), which so runs under
    // the tabs too, not only beside them.
    ll->setContentsMargins(0, 0, 0, 1);
    new ColunaPagina(linha, ll);
    rolagemAbas_ = new QScrollArea;
    rolagemAbas_->setObjectName(QStringLiteral("linha-abas-config"));
    rolagemAbas_->setFrameShape(QFrame::NoFrame);
    rolagemAbas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagemAbas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagemAbas_->setWidgetResizable(true);
    rolagemAbas_->setFixedHeight(48);
    rolagemAbas_->setAutoFillBackground(false);
    // The tabs are the stops; the row that scrolls them is not one.
    rolagemAbas_->setFocusPolicy(Qt::NoFocus);
    rolagemAbas_->viewport()->setAutoFillBackground(false);
    auto* faixa = new QWidget;
    definirPapel(faixa, QAccessible::PageTabList);
    faixa->setAccessibleName(QStringLiteral("Seções das configurações"));
    faixa->setAutoFillBackground(false);
    auto* fl = new QHBoxLayout(faixa);
    fl->setContentsMargins(8, 0, 8, 0);
    fl->setSpacing(0);
    for (const InfoAba& info : kAbas) {
        auto* b = new BotaoAba(QString::fromUtf8(info.rotulo), QString::fromLatin1(info.icone), faixa);
        b->setObjectName(QStringLiteral("aba-") + chaveDaAba(info.aba));
        const AbaConfig aba = info.aba;
        connect(b, &QAbstractButton::clicked, this, [this, aba] { selecionar(aba); });
        b->installEventFilter(this);  // the wheel and a drag over a tab scroll the row
        fl->addWidget(b);
        botoes_ << b;
        // Null until selecionar builds the view.
        construidas_ << QPointer<QWidget>();
    }
    // The spare width goes after the last tab, which keeps the tabs together at the start of the
    // row.
    fl->addStretch(1);
    rolagemAbas_->setWidget(faixa);
    // The chosen tab stays in view when the row is laid out or narrowed later.
    faixa->installEventFilter(this);
    rolagemAbas_->viewport()->installEventFilter(this);
    ll->addWidget(rolagemAbas_);
    // The 48 px of the scroll area plus the 1 px left free for the divider.
    linha->setFixedHeight(49);
    col->addWidget(linha);

    vistas_ = new QStackedWidget;
    // An empty page per tab, so that index i exists in the stack before tab i is built.
    for (int i = 0; i < kNumAbas; ++i) vistas_->addWidget(new QWidget);
    col->addWidget(vistas_, 1);

    auto* fora = new QHBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    // The column takes the width up to its maximum; the rest goes to both sides.
    fora->addStretch(0);
    fora->addWidget(coluna, 1);
    fora->addStretch(0);
    repintarComTema(linha);
    seguirTema(this, [this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, Tema::atual().pal().bg);
        setPalette(p);
    });
    // Ctrl+PageDown / Ctrl+PageUp move between the tabs, wherever the focus is on the page.
    auto* proxima = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this, nullptr, nullptr,
                                  Qt::WidgetWithChildrenShortcut);
    connect(proxima, &QShortcut::activated, this, [this] { passarAba(1); });
    auto* anterior =
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(anterior, &QShortcut::activated, this, [this] { passarAba(-1); });
    // F5 refreshes the tab in view wherever the focus is on the page (the tab
    // row included); only the visible page's shortcut is live.
    auto* f5 = new QShortcut(QKeySequence::Refresh, this, nullptr, nullptr, Qt::WindowShortcut);
    f5->setObjectName(QStringLiteral("atalho-recarregar"));
    connect(f5, &QShortcut::activated, this, [this] {
        // F5 is ignored while an overlay is open over the page.
        if (!Sobreposicao::abertaSobre(this)) atualizarAba();
    });
    // Last, since it uses the buttons, the stack and the scroll area made above.
    selecionar(inicial);
}

void ConfiguracoesScreen::atualizarAba() {
    if (AbaConfiguracao* aba = AbaConfiguracao::de(vista(aba_))) aba->atualizarAba();
}

BotaoBase* ConfiguracoesScreen::botaoAba(AbaConfig aba) const {
    return botoes_.value(static_cast<int>(aba));
}

// Null for a tab not built yet; value() also gives null for an index out of range.
QWidget* ConfiguracoesScreen::vista(AbaConfig aba) const {
    return construidas_.value(static_cast<int>(aba)).data();
}

// Shows a tab, building its view on the first visit and keeping it for later ones, so what the
// user left in a tab is still there on return. Choosing the current tab again just restores its
// check and scroll position.
void ConfiguracoesScreen::selecionar(AbaConfig aba) {
    const int i = static_cast<int>(aba);
    aba_ = aba;
    if (!construidas_[i]) {
        QWidget* v = kAbas[i].criar(app_);
        QWidget* antigo = vistas_->widget(i);
        // The new view goes in at i and pushes the placeholder to i + 1; taking that out brings
        // the later pages back to their own indexes. removeWidget does not delete the page, hence
        // deleteLater.
        vistas_->insertWidget(i, v);
        vistas_->removeWidget(antigo);
        antigo->deleteLater();
        construidas_[i] = v;
    }
    vistas_->setCurrentIndex(i);
    for (int k = 0; k < botoes_.size(); ++k) botoes_[k]->setChecked(k == i);
    rolagemAbas_->ensureWidgetVisible(botoes_[i], 24, 0);
}

// Returns true only when the event is used up. Press and release return false, so the tab under
// the pointer still receives them and an ordinary click works.
bool ConfiguracoesScreen::rolarAbas(QObject* alvo, QEvent* e) {
    QScrollBar* barra = rolagemAbas_->horizontalScrollBar();
    switch (e->type()) {
        case QEvent::Wheel:
            return rodaDeLado(barra, static_cast<QWheelEvent*>(e));
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton) return false;
            // The drag is measured from the press, for both the pointer and the scroll value, so
            // rounding does not add up from move to move.
            arrasteX_ = m->globalPosition().x();
            valorArraste_ = barra->value();
            arrastando_ = false;
            return false;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            // With a maximum of 0 the whole row fits and there is nothing to drag.
            if (!(m->buttons() & Qt::LeftButton) || barra->maximum() <= 0) return false;
            const double dx = m->globalPosition().x() - arrasteX_;
            // Once the drag has begun, coming back within the start distance no longer stops it.
            if (!arrastando_ && std::abs(dx) < QApplication::startDragDistance()) return false;
            // A drag, not a click: the tab under the press lets go of it.
            arrastando_ = true;
            // A button that is not down emits no clicked on release, so the drag does not also
            // select the tab.
            if (auto* b = qobject_cast<QAbstractButton*>(alvo)) b->setDown(false);
            // The row follows the pointer: from a value of 40, a move of 30 px to the left (dx =
            // -30) gives 70. setValue keeps the result in range.
            barra->setValue(valorArraste_ - qRound(dx));
            return true;
        }
        case QEvent::MouseButtonRelease:
            arrastando_ = false;
            return false;
        default:
            return false;
    }
}

bool ConfiguracoesScreen::eventFilter(QObject* alvo, QEvent* e) {
    const bool daLinha =
        alvo == rolagemAbas_->viewport() ||
        std::any_of(botoes_.cbegin(), botoes_.cend(), [alvo](const BotaoBase* b) { return b == alvo; });
    // A resize of the viewport passes through rolarAbas unused and goes on to the check below.
    if (daLinha && rolarAbas(alvo, e)) return true;
    // Queued: the scroll area sets its scroll range from the same resize, after this filter.
    if (e->type() == QEvent::Resize && (alvo == rolagemAbas_->widget() || alvo == rolagemAbas_->viewport()))
        QMetaObject::invokeMethod(
            this, [this] { rolagemAbas_->ensureWidgetVisible(botoes_[static_cast<int>(aba_)], 24, 0); },
            Qt::QueuedConnection);
    return QWidget::eventFilter(alvo, e);
}

void ConfiguracoesScreen::passarAba(int passo) {
    // Adding kNumAbas keeps the left side of % from going negative: back from the first tab, (0 -
    // 1 + 7) % 7 = 6; on from the last, (6 + 1 + 7) % 7 = 0.
    selecionar(static_cast<AbaConfig>((static_cast<int>(aba_) + passo + kNumAbas) % kNumAbas));
}

}  // namespace portiva
