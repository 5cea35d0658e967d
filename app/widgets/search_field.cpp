/*
 * Combines an icon, a line edit and a clear button into one search box, whose background and frame
 * it paints itself. Each change of the text, typed or set by code, passes through the line edit's
 * textChanged, which updates the clear button and emits textoMudou; Enter emits buscar with the
 * current text.
 */
#include "widgets/search_field.h"

#include "widgets/botao_icone.h"
#include "widgets/campo_decorado.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace portiva {

SearchField::SearchField(const QString& dica, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(14, 4, 6, 4);
    l->setSpacing(espaco::medio);
    l->addWidget(new IconeWidget(QStringLiteral("search_rounded"), 20, papel(&AppPalette::muted)));
    campo_ = new QLineEdit(this);
    campo_->setObjectName(QStringLiteral("campo-busca"));
    // The box is painted here.
    campoSemPainel(campo_);
    campo_->setPlaceholderText(dica);
    campo_->setAccessibleName(dica);
    campo_->setFont(AppText::fonte(tipo::corpoMaior));
    campo_->setMinimumHeight(36);
    campo_->installEventFilter(this);
    l->addWidget(campo_, 1);
    limpar_ = botaoIcone(QStringLiteral("close_rounded"), QStringLiteral("Limpar busca"), 20, papel(&AppPalette::muted),
                         this);
    limpar_->setObjectName(QStringLiteral("btn-limpar-busca"));
    limpar_->setVisible(false);
    l->addWidget(limpar_);
    // Focus given to the box lands in the line edit, which is why paintEvent() asks campo_ and not
    // this widget whether it has the focus.
    setFocusProxy(campo_);

    connect(limpar_, &QAbstractButton::clicked, campo_, [this] {
        // Clearing fires textChanged, which hides this button and emits textoMudou with an empty
        // text; the focus then goes to the field so typing can go on.
        campo_->clear();
        campo_->setFocus();
    });
    connect(campo_, &QLineEdit::textChanged, this, [this](const QString& t) {
        limpar_->setVisible(comLimpar_ && !t.isEmpty());
        Q_EMIT textoMudou(t);
    });
    connect(campo_, &QLineEdit::returnPressed, this, [this] { Q_EMIT buscar(campo_->text()); });
    seguirTema(this, [this] { aplicarCores(); });
}

// Applies the same condition as the textChanged handler at once, since the text may not change for
// a while.
void SearchField::setComLimpar(bool comLimpar) {
    comLimpar_ = comLimpar;
    limpar_->setVisible(comLimpar_ && !campo_->text().isEmpty());
}

// Takes a palette member, not a colour: paintEvent() reads it from the current palette, so the
// fill follows a theme change.
void SearchField::setFundo(QColor AppPalette::*papel) {
    fundo_ = papel;
    update();
}

QString SearchField::texto() const {
    return campo_->text();
}
void SearchField::setTexto(const QString& texto) {
    campo_->setText(texto);
}

void SearchField::aplicarCores() {
    const AppPalette& pal = Tema::atual().pal();
    QPalette p = campo_->palette();
    // An opaque base would cover the box painted underneath.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, pal.text);
    p.setColor(QPalette::PlaceholderText, pal.muted);
    p.setColor(QPalette::Highlight, QColor::fromRgba(cores::selecao));
    p.setColor(QPalette::HighlightedText, pal.text);
    campo_->setPalette(p);
    update();
}

bool SearchField::eventFilter(QObject* o, QEvent* e) {
    // The frame shows the field's focus but belongs to this widget, so it needs its own repaint.
    // The event still reaches the field.
    if (o == campo_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(o, e);
}

void SearchField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const AppPalette& pal = Tema::atual().pal();
    pintarCaixaCampo(p, rect(), 14, campo_->hasFocus(), false, isEnabled(), pal.*fundo_, pal.border);
}

}  // namespace portiva
