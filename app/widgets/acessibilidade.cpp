#include "widgets/acessibilidade.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>

namespace portiva {

namespace {

constexpr char kPropriedadePapel[] = "portiva_papel_acessivel";
constexpr char kPropriedadeSelecionado[] = "portiva_selecionado";

// What the toolkit's scroll-area interface shows (the viewport, then each
// visible scroll bar's container and the corner), with every index checked.
class AcessivelRolagem : public QAccessibleWidget {
public:
    explicit AcessivelRolagem(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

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
// its text for a label or a button. A button that takes focus keeps its
// press action and its checked state; a selected widget says so.
class AcessivelComPapel : public QAccessibleWidget {
public:
    AcessivelComPapel(QWidget* w, QAccessible::Role papel) : QAccessibleWidget(w, papel) {}

    QString text(QAccessible::Text t) const override {
        QString texto = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texto.isEmpty()) {
            if (auto* l = qobject_cast<QLabel*>(widget())) texto = l->text();
            if (auto* b = botao()) texto = b->text();
        }
        return texto;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (QAbstractButton* b = botao(); b && b->isCheckable()) {
            s.checkable = true;
            s.checked = b->isChecked();
        }
        const QVariant selecionado = widget()->property(kPropriedadeSelecionado);
        if (selecionado.isValid()) {
            s.selectable = true;
            s.selected = selecionado.toBool();
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList nomes = QAccessibleWidget::actionNames();
        if (QAbstractButton* b = botao(); b && b->isEnabled() && b->focusPolicy() != Qt::NoFocus)
            nomes.prepend(pressAction());
        return nomes;
    }

    void doAction(const QString& acao) override {
        if (acao == pressAction()) {
            if (QAbstractButton* b = botao(); b && b->isEnabled() && b->focusPolicy() != Qt::NoFocus) b->click();
            return;
        }
        QAccessibleWidget::doAction(acao);
    }

private:
    QAbstractButton* botao() const { return qobject_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto) {
    if (!objeto || !objeto->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(objeto);
    // Asked once per class of the object, most derived first: a role given to
    // the widget wins over anything its classes would say.
    if (classe == QLatin1String(objeto->metaObject()->className())) {
        const QVariant papel = w->property(kPropriedadePapel);
        if (papel.isValid()) return new AcessivelComPapel(w, static_cast<QAccessible::Role>(papel.toInt()));
    }
    if (classe == QLatin1String("QScrollArea") || classe == QLatin1String("QAbstractScrollArea"))
        return new AcessivelRolagem(w);
    return nullptr;
}

}  // namespace

void instalarAcessibilidade() {
    static const bool feito = [] {
        // Factories installed later are asked first, so this one comes before the toolkit's.
        QAccessible::installFactory(fabrica);
        return true;
    }();
    (void)feito;
}

void definirPapel(QWidget* w, QAccessible::Role papel) {
    if (!w) return;
    instalarAcessibilidade();
    w->setProperty(kPropriedadePapel, static_cast<int>(papel));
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
    w->setAccessibleName(texto);
    if (!w->isVisible()) return;  // showing it will tell the readers
    // Readers present an alert as it shows (a live region): a new text in a
    // notice already on screen is shown again.
    QAccessibleEvent mostrar(w, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrar);
    QAccessibleEvent alerta(w, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerta);
}

}  // namespace portiva
