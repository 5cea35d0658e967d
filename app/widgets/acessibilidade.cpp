#include "widgets/acessibilidade.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <oleauto.h>
#endif

namespace portiva {

namespace {

constexpr char kPropriedadePapel[] = "portiva_papel_acessivel";
constexpr char kPropriedadeSelecionado[] = "portiva_selecionado";
constexpr char kPropriedadeRecemMostrado[] = "portiva_recem_mostrado";

// Marks an alert as just shown until the event loop turns (see anunciar).
class MarcaMostrado : public QObject {
public:
    static MarcaMostrado* instancia() {
        static auto* m = new MarcaMostrado;
        return m;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            o->setProperty(kPropriedadeRecemMostrado, true);
            QTimer::singleShot(0, o, [o] { o->setProperty(kPropriedadeRecemMostrado, QVariant()); });
        }
        return false;
    }

private:
    MarcaMostrado() : QObject(QCoreApplication::instance()) {}
};

#if defined(Q_OS_WIN)
// UI Automation has no event for an alert in the toolkit this app is built
// on: the text goes out as a notification of the window (Windows 10 1709 and
// later; Narrator speaks it as it arrives). Looked up at run time, so an
// older system simply stays silent.
void anunciarNaPlataforma(QWidget* w, const QString& texto) {
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    static const auto funcoes = [] {
        HMODULE uia = LoadLibraryW(L"uiautomationcore.dll");
        return std::pair{uia ? reinterpret_cast<HostProvider>(
                                   reinterpret_cast<void*>(GetProcAddress(uia, "UiaHostProviderFromHwnd")))
                             : nullptr,
                         uia ? reinterpret_cast<RaiseNotification>(
                                   reinterpret_cast<void*>(GetProcAddress(uia, "UiaRaiseNotificationEvent")))
                             : nullptr};
    }();
    if (!funcoes.first || !funcoes.second || !QAccessible::isActive()) return;
    QWidget* janela = w->window();
    if (!janela || !janela->windowHandle()) return;
    IUnknown* provedor = nullptr;
    if (FAILED(funcoes.first(reinterpret_cast<HWND>(janela->winId()), &provedor)) || !provedor) return;
    BSTR fala = SysAllocString(reinterpret_cast<const wchar_t*>(texto.utf16()));
    BSTR atividade = SysAllocString(L"portiva.aviso");
    constexpr int kOutro = 4;                     // NotificationKind_Other
    constexpr int kImportanteMaisRecente = 1;     // NotificationProcessing_ImportantMostRecent
    funcoes.second(provedor, kOutro, kImportanteMaisRecente, fala, atividade);
    SysFreeString(fala);
    SysFreeString(atividade);
    provedor->Release();
}
#else
// AT-SPI hears the alert's own events (anunciar).
void anunciarNaPlataforma(QWidget*, const QString&) {}
#endif

// What the toolkit's scroll-area interface shows (the viewport, then each
// visible scroll bar's container and the corner), with every index checked.
class AcessivelRolagem : public QAccessibleWidget {
public:
    explicit AcessivelRolagem(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    // A scroll area that takes the focus (to scroll with the keys) is named
    // after what it scrolls: the page or sheet it belongs to.
    QString text(QAccessible::Text t) const override {
        QString texto = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texto.isEmpty() && widget()->focusPolicy() != Qt::NoFocus)
            for (QWidget* p = widget()->parentWidget(); p && texto.isEmpty(); p = p->parentWidget())
                texto = p->accessibleName();
        return texto;
    }

    int childCount() const override { return static_cast<int>(filhos().size()); }
    QAccessibleInterface* child(int indice) const override {
        const QWidgetList lista = filhos();
        if (indice < 0 || indice >= lista.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(lista.at(indice));
    }
    int indexOfChild(const QAccessibleInterface* filho) const override {
        if (!filho || !filho->object()) return -1;
        return static_cast<int>(filhos().indexOf(qobject_cast<QWidget*>(filho->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!widget()->isVisible()) return nullptr;
        for (QWidget* f : filhos())
            if (QRect(f->mapToGlobal(QPoint(0, 0)), f->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(f);
        return nullptr;
    }

private:
    QWidgetList filhos() const {
        QWidgetList lista;
        auto* area = qobject_cast<QAbstractScrollArea*>(widget());
        if (!area) return lista;
        if (QWidget* v = area->viewport()) lista.append(v);
        for (QScrollBar* barra : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (barra && barra->isVisible() && barra->parentWidget()) lista.append(barra->parentWidget());
        if (QWidget* canto = area->cornerWidget(); canto && canto->isVisible()) lista.append(canto);
        return lista;
    }
};

// A widget with the role it was given; its name is its accessible name, or
// its text for a label or a button. Every painted button (BotaoBase) is
// exposed through it too, a checkable one as a check box unless given a role
// (a tab, a radio button). Whatever action a reader or UI Automation asks of
// a button (press, toggle, a tab's or a radio button's selection) is a
// click, so the app's handler runs exactly as for the mouse: the toolkit's
// own toggle only flips the state and the page never changes.
class AcessivelComPapel : public QAccessibleWidget {
public:
    AcessivelComPapel(QWidget* w, QAccessible::Role papel) : QAccessibleWidget(w, papel) {}

    QAccessible::Role role() const override {
        // A button without a role of its own may become checkable after it was first read.
        if (QAbstractButton* b = botao(); b && !widget()->property(kPropriedadePapel).isValid())
            return b->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
        const QAccessible::Role r = QAccessibleWidget::role();
        return r == QAccessible::AlertMessage ? kPapelAviso : r;
    }

    QString text(QAccessible::Text t) const override {
        QString texto = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texto.isEmpty()) {
            if (auto* l = qobject_cast<QLabel*>(widget())) texto = l->text();
            if (auto* b = botao()) texto = b->text().remove(QLatin1Char('&'));
        }
        return texto;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (QAbstractButton* b = botao()) {
            s.pressed = b->isDown();
            if (b->isCheckable()) {
                s.checkable = true;
                s.checked = b->isChecked();
            }
        }
        const QVariant selecionado = widget()->property(kPropriedadeSelecionado);
        const QAccessible::Role r = QAccessibleWidget::role();
        if (selecionado.isValid()) {
            s.selectable = true;
            s.selected = selecionado.toBool();
        } else if (r == QAccessible::PageTab || r == QAccessible::RadioButton || r == QAccessible::ListItem) {
            // A tab, a segment or a row: chosen is selected, not "checked".
            if (QAbstractButton* b = botao(); b && b->isCheckable()) {
                s.selectable = true;
                s.selected = b->isChecked();
                if (r != QAccessible::RadioButton) s.checkable = s.checked = false;
            }
        }
        if (r == QAccessible::RadioButton) s.checkable = true;
        return s;
    }

    QStringList actionNames() const override {
        QStringList nomes = QAccessibleWidget::actionNames();
        if (acionavel()) {
            nomes.prepend(pressAction());
            if (botao()->isCheckable()) nomes.insert(1, toggleAction());
        }
        return nomes;
    }

    void doAction(const QString& acao) override {
        if (acao == pressAction() || acao == toggleAction()) {
            if (acionavel()) botao()->click();
            return;
        }
        QAccessibleWidget::doAction(acao);
    }

private:
    QAbstractButton* botao() const { return qobject_cast<QAbstractButton*>(widget()); }
    // An inert tile (no focus, clicks pass through) has no action.
    bool acionavel() const {
        QAbstractButton* b = botao();
        return b && b->isEnabled() && b->focusPolicy() != Qt::NoFocus &&
               !b->testAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

// A read-only line edit: the toolkit's own interface calls every line edit
// editable (a reader then offers to type in it); this one says read-only and
// reads the text as it stands, by character, word or the whole line.
class AcessivelSoLeitura : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AcessivelSoLeitura(QLineEdit* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return campo()->text();
        QString texto = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texto.isEmpty()) texto = campo()->placeholderText();
        return texto;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.selectableText = true;
        return s;
    }

    void selection(int indice, int* inicio, int* fim) const override {
        *inicio = *fim = 0;
        if (indice == 0 && campo()->hasSelectedText()) {
            *inicio = campo()->selectionStart();
            *fim = *inicio + static_cast<int>(campo()->selectedText().size());
        }
    }
    int selectionCount() const override { return campo()->hasSelectedText() ? 1 : 0; }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int) override { campo()->deselect(); }
    void setSelection(int, int inicio, int fim) override { campo()->setSelection(inicio, fim - inicio); }
    int cursorPosition() const override { return campo()->cursorPosition(); }
    void setCursorPosition(int posicao) override { campo()->setCursorPosition(posicao); }
    QString text(int inicio, int fim) const override { return campo()->text().mid(inicio, fim - inicio); }
    int characterCount() const override { return static_cast<int>(campo()->text().size()); }
    QRect characterRect(int posicao) const override {
        const QString t = campo()->text();
        const QFontMetrics fm(campo()->font());
        const QRect area = campo()->contentsRect().marginsRemoved(campo()->textMargins());
        const int x = area.x() + fm.horizontalAdvance(t.left(posicao));
        const int largura = posicao < t.size() ? fm.horizontalAdvance(t.at(posicao)) : 1;
        return QRect(campo()->mapToGlobal(QPoint(x, area.y())), QSize(largura, area.height()));
    }
    int offsetAtPoint(const QPoint& ponto) const override {
        return campo()->cursorPositionAt(campo()->mapFromGlobal(ponto));
    }
    void scrollToSubstring(int inicio, int) override { campo()->setCursorPosition(inicio); }
    QString attributes(int posicao, int* inicio, int* fim) const override {
        *inicio = *fim = posicao;
        return {};
    }
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType tipo, int* inicio, int* fim) const override {
        const int a = trecho(posicao, tipo).first;
        return a > 0 ? textAtOffset(a - 1, tipo, inicio, fim) : vazio(inicio, fim);
    }
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType tipo, int* inicio, int* fim) const override {
        const int b = trecho(posicao, tipo).second;
        return b < characterCount() ? textAtOffset(b, tipo, inicio, fim) : vazio(inicio, fim);
    }
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType tipo, int* inicio, int* fim) const override {
        const auto [a, b] = trecho(posicao, tipo);
        *inicio = a;
        *fim = b;
        return text(a, b);
    }

private:
    QLineEdit* campo() const { return static_cast<QLineEdit*>(widget()); }
    static QString vazio(int* inicio, int* fim) {
        *inicio = *fim = -1;
        return {};
    }
    // The piece of `tipo` around `posicao`: one character, one word (with the
    // spaces after it) or, on one line, all of it.
    std::pair<int, int> trecho(int posicao, QAccessible::TextBoundaryType tipo) const {
        const QString t = campo()->text();
        const int n = static_cast<int>(t.size());
        posicao = std::clamp(posicao, 0, n);
        if (tipo == QAccessible::CharBoundary) return {posicao, std::min(posicao + 1, n)};
        if (tipo != QAccessible::WordBoundary) return {0, n};
        QTextBoundaryFinder f(QTextBoundaryFinder::Word, t);
        f.setPosition(posicao);
        const int a = f.isAtBoundary() ? posicao : static_cast<int>(f.toPreviousBoundary());
        f.setPosition(posicao);
        int b = static_cast<int>(f.toNextBoundary());
        if (b < 0) b = n;
        return {std::max(a, 0), b};
    }
};

// A line edit made read-only (or editable) after it was first read would
// keep the interface of what it was: dropped as it changes, the next
// reading makes the right one.
class VigiaSoLeitura : public QObject {
public:
    static VigiaSoLeitura* instancia() {
        static auto* v = new VigiaSoLeitura;
        return v;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ReadOnlyChange)
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
                i && (dynamic_cast<AcessivelSoLeitura*>(i) != nullptr) != static_cast<QLineEdit*>(o)->isReadOnly())
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
        return false;
    }

private:
    VigiaSoLeitura() : QObject(QCoreApplication::instance()) {}
};

// A field whose text is hidden (a password): what it shows, one mask per
// character, or null when it shows its text.
const QLineEdit* senhaOculta(const QAccessibleEvent* ev) {
    QObject* o = ev->object();
    if (!o) return nullptr;
    const auto* campo = qobject_cast<const QLineEdit*>(o);
    return campo && campo->echoMode() != QLineEdit::Normal ? campo : nullptr;
}

QString mascara(qsizetype n) {
    return QString(n, QChar(0x2022));
}

QAccessible::UpdateHandler manipuladorAnterior = nullptr;

void entregar(QAccessibleEvent* ev);

// Every accessibility event passes here on its way to the platform. The
// toolkit's line edit puts the clear characters typed, erased or set into a
// password field's text events (a reader speaks them aloud); they leave
// masked, as the field shows them.
void filtrarEventos(QAccessibleEvent* ev) {
    const QLineEdit* campo = senhaOculta(ev);
    if (!campo) return entregar(ev);
    switch (ev->type()) {
        case QAccessible::TextInserted: {
            const auto* e = static_cast<QAccessibleTextInsertEvent*>(ev);
            QAccessibleTextInsertEvent limpo(ev->object(), e->changePosition(), mascara(e->textInserted().size()));
            return entregar(&limpo);
        }
        case QAccessible::TextRemoved: {
            const auto* e = static_cast<QAccessibleTextRemoveEvent*>(ev);
            QAccessibleTextRemoveEvent limpo(ev->object(), e->changePosition(), mascara(e->textRemoved().size()));
            return entregar(&limpo);
        }
        case QAccessible::TextUpdated: {
            const auto* e = static_cast<QAccessibleTextUpdateEvent*>(ev);
            QAccessibleTextUpdateEvent limpo(ev->object(), e->changePosition(), mascara(e->textRemoved().size()),
                                             mascara(e->textInserted().size()));
            return entregar(&limpo);
        }
        case QAccessible::ValueChanged: {
            QAccessibleValueChangeEvent limpo(ev->object(), mascara(campo->text().size()));
            return entregar(&limpo);
        }
        default:
            return entregar(ev);
    }
}

// On to whoever listened before (a test), or to the platform: the toolkit
// sends an event to the platform only while no handler is installed.
void entregar(QAccessibleEvent* ev) {
    if (manipuladorAnterior) return manipuladorAnterior(ev);
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(ev);
    QAccessible::installUpdateHandler(filtrarEventos);
}

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto) {
    if (!objeto || !objeto->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(objeto);
    // Asked once per class of the object, most derived first: a role given to
    // the widget wins over anything its classes would say.
    if (classe == QLatin1String(objeto->metaObject()->className())) {
        const QVariant papel = w->property(kPropriedadePapel);
        if (papel.isValid()) return new AcessivelComPapel(w, static_cast<QAccessible::Role>(papel.toInt()));
    }
    if (classe == QLatin1String("portiva::BotaoBase")) {
        const bool marcavel = static_cast<QAbstractButton*>(w)->isCheckable();
        return new AcessivelComPapel(w, marcavel ? QAccessible::CheckBox : QAccessible::Button);
    }
    if (classe == QLatin1String("QLineEdit")) {
        auto* campo = static_cast<QLineEdit*>(w);
        campo->installEventFilter(VigiaSoLeitura::instancia());
        if (campo->isReadOnly()) return new AcessivelSoLeitura(campo);
    }
    if (classe == QLatin1String("QScrollArea") || classe == QLatin1String("QAbstractScrollArea"))
        return new AcessivelRolagem(w);
    // A stack of pages is no place a reader should name ("layered pane" at
    // every page change): only the page shown counts.
    if (classe == QLatin1String("QStackedWidget")) return new AcessivelComPapel(w, QAccessible::Client);
    return nullptr;
}

}  // namespace

void instalarAcessibilidade() {
    static const bool feito = [] {
        // Factories installed later are asked first, so this one comes before the toolkit's.
        QAccessible::installFactory(fabrica);
        manipuladorAnterior = QAccessible::installUpdateHandler(filtrarEventos);
        return true;
    }();
    (void)feito;
}

void definirPapel(QWidget* w, QAccessible::Role papel) {
    if (!w) return;
    instalarAcessibilidade();
    w->setProperty(kPropriedadePapel, static_cast<int>(papel));
    if (papel == QAccessible::AlertMessage) w->installEventFilter(MarcaMostrado::instancia());
    // Any accessibility event sent while `w` was being built (a name or text
    // set) has made and cached the interface its class gives; drop it so the
    // next query makes ours.
    if (QAccessibleInterface* atual = QAccessible::queryAccessibleInterface(w); atual && atual->role() != papel)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(atual));
}

void definirSelecionado(QWidget* w, bool selecionado) {
    if (!w) return;
    const QVariant antes = w->property(kPropriedadeSelecionado);
    w->setProperty(kPropriedadeSelecionado, selecionado);
    if (antes.isValid() && antes.toBool() == selecionado) return;
    QAccessible::State mudou;
    mudou.selected = true;
    QAccessibleStateChangeEvent ev(w, mudou);
    QAccessible::updateAccessibility(&ev);
}

void anunciar(QWidget* w, const QString& texto) {
    if (!w) return;
    // The dot that separates parts on screen is read aloud as "middle dot".
    QString fala = texto;
    fala.replace(QStringLiteral(" · "), QStringLiteral(", "));
    w->setAccessibleName(fala);
    anunciarNaPlataforma(w, fala);
    if (!w->isVisible()) return;  // showing it will tell the readers
    // Shown in this same turn (the caller has just made it visible): the
    // toolkit has told the readers already, a second show would be heard twice.
    if (w->property(kPropriedadeRecemMostrado).toBool()) return;
    // Readers present an alert as it shows (a live region): a new text in a
    // notice already on screen is shown again.
    QAccessibleEvent mostrar(w, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrar);
    QAccessibleEvent alerta(w, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerta);
}

}  // namespace portiva
