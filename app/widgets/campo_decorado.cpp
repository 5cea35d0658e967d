/*
 * Wraps an existing input in a painted box whose label rests inside it or floats onto its top
 * edge, with an error line below. The input draws just its text; paintEvent draws fill, outline
 * and label from the input's live focus, content and enabled state. Changes of that state
 * therefore have to reach atualizar(), which swaps the hint and asks for a repaint: focus and
 * enabled changes come through the event filter, content changes through the input's signals. The
 * error label's text is the sole record of the error, and painting reads it back to choose the red
 * outline.
 */
#include "widgets/campo_decorado.h"

#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>

namespace portiva {

void pintarCaixaCampo(QPainter& p, const QRectF& caixa, double raio, bool foco, bool erro, bool ativo) {
    const AppPalette& pal = Tema::atual().pal();
    pintarCaixaCampo(p, caixa, raio, foco, erro, ativo, pal.surface, pal.border);
}

void pintarCaixaCampo(QPainter& p, const QRectF& caixa, double raio, bool foco, bool erro, bool ativo,
                      const QColor& fundo, const QColor& borda) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // An error changes the colour but not the width, and a disabled field keeps the thin edge even
    // when `foco` is true.
    const double largura = foco && ativo ? 1.6 : 1.0;
    // The focused edge in amber, darkened on a light field until it shows (3:1).
    QColor contorno = erro ? QColor::fromRgba(cores::erro)
                           : (foco && ativo ? legivel(QColor::fromRgba(cores::amber), fundo, 3.0) : borda);
    // A pen is centred on its path, so moving the path in by half the width keeps the stroke
    // within `caixa`. At 1.6 the path moves in 0.8, at 1.0 it moves in 0.5, and the outer edge
    // stays in place when focus thickens the line.
    const QRectF r = caixa.adjusted(largura / 2, largura / 2, -largura / 2, -largura / 2);
    p.setPen(QPen(contorno, largura));
    p.setBrush(fundo);
    p.drawRoundedRect(r, raio, raio);
    p.restore();
}

namespace {

// A combo counts as filled when an item is selected, even one with empty text, or when it shows
// text without a selection. Other kinds of input report content at all times, which keeps their
// label floating so that it cannot cover what they draw.
bool temConteudo(const QWidget* campo) {
    if (auto* le = qobject_cast<const QLineEdit*>(campo)) return !le->text().isEmpty();
    if (auto* cb = qobject_cast<const QComboBox*>(campo))
        return cb->currentIndex() >= 0 || !cb->currentText().isEmpty();
    return true;
}

// Inputs other than a line edit or a combo have no placeholder here, so their hint is ignored.
void definirDica(QWidget* campo, const QString& dica) {
    if (auto* le = qobject_cast<QLineEdit*>(campo))
        le->setPlaceholderText(dica);
    else if (auto* cb = qobject_cast<QComboBox*>(campo))
        cb->setPlaceholderText(dica);
}
}  // namespace

// ---------------------------------------------------------------- CampoDecorado

CampoDecorado::CampoDecorado(QWidget* campo, const QString& rotulo, const QString& icone, const QString& dica,
                             QWidget* parent)
    : QWidget(parent), campo_(campo), rotulo_(rotulo), dica_(dica) {
    auto* v = new QVBoxLayout(this);
    // The top margin leaves room for the floating label, which is centred on the box's upper edge
    // and so sticks out above it.
    v->setContentsMargins(0, kTopo, 0, 0);
    v->setSpacing(espaco::minimo);
    linha_ = new QWidget(this);
    linha_->setMinimumHeight(52);
    auto* h = new QHBoxLayout(linha_);
    h->setContentsMargins(12, 6, 12, 6);
    h->setSpacing(espaco::medio);
    if (!icone.isEmpty()) h->addWidget(new IconeWidget(icone, 20, papel(&AppPalette::muted)), 0, Qt::AlignVCenter);
    campo_->setParent(linha_);
    h->addWidget(campo_, 1);
    if (auto* cb = qobject_cast<QComboBox*>(campo_)) {
        // The box is ours: the list shows flat, with a muted arrow that follows the theme.
        cb->setStyleSheet(
            QStringLiteral("QComboBox{background:transparent;border:none;padding:0px;}"
                           "QComboBox::drop-down{border:none;width:0px;}"
                           "QComboBox::down-arrow{image:none;}"));
        h->addWidget(new IconeWidget(QStringLiteral("expand_more_rounded"), 22, papel(&AppPalette::muted)), 0,
                     Qt::AlignVCenter);
        // On AT-SPI the toolkit names a drop-down by its value and leaves the
        // label to a "labelled by" relation, which only a label beside it with
        // the box as buddy gives: an unpainted one (the label is painted here).
        auto* nome = new QLabel(rotulo, linha_);
        nome->setObjectName(QStringLiteral("rotulo-acessivel"));
        nome->setBuddy(campo_);
        nome->hide();
    }
    v->addWidget(linha_);
    erro_ = new Rotulo(QString(), AppText::fonte(tipo::legenda), fixa(cores::erro), this);
    definirPapel(erro_, QAccessible::AlertMessage);
    erro_->setObjectName(QStringLiteral("erro-campo"));
    erro_->setWordWrap(true);
    erro_->setContentsMargins(12, 0, 12, 0);
    // A hidden widget takes no room in the layout, so the error line adds height only while there
    // is a message.
    erro_->hide();
    v->addWidget(erro_);

    // A name the caller has already given the input wins over the label.
    if (campo_->accessibleName().isEmpty()) campo_->setAccessibleName(rotulo);
    campo_->setFont(AppText::fonte(tipo::corpoMaior));
    campo_->installEventFilter(this);
    if (auto* le = qobject_cast<QLineEdit*>(campo_)) {
        // The box and the label are painted here; the field paints only its text.
        campoSemPainel(le);
        // textChanged, unlike textEdited, also fires when the program sets the text, so the label
        // moves for values loaded by code too.
        connect(le, &QLineEdit::textChanged, this, [this] { atualizar(); });
    } else if (auto* cb = qobject_cast<QComboBox*>(campo_)) {
        cb->setFrame(false);
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { atualizar(); });
    }
    // Focus given to the wrapper lands on the input, so callers can treat the wrapper as the field
    // itself.
    setFocusProxy(campo_);
    seguirTema(this, [this] {
        const AppPalette& pal = Tema::atual().pal();
        // Starting from the input's own palette keeps the roles that are not set below.
        QPalette p = campo_->palette();
        for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(grupo, QPalette::Base, Qt::transparent);
            p.setColor(grupo, QPalette::Button, Qt::transparent);
            p.setColor(grupo, QPalette::Text, pal.text);
            p.setColor(grupo, QPalette::ButtonText, pal.text);
            p.setColor(grupo, QPalette::WindowText, pal.text);
            p.setColor(grupo, QPalette::PlaceholderText, pal.muted);
        }
        p.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Disabled, QPalette::Button, Qt::transparent);
        p.setColor(QPalette::Disabled, QPalette::Text, pal.muted);
        p.setColor(QPalette::Disabled, QPalette::ButtonText, pal.muted);
        // Without a group, setColor writes the active, inactive and disabled colours at once.
        p.setColor(QPalette::Highlight, QColor::fromRgba(cores::selecao));
        p.setColor(QPalette::HighlightedText, pal.text);
        campo_->setPalette(p);
        // The drop-down list is a separate view: it needs an opaque base of its own, since the
        // combo's was made transparent above.
        if (auto* cb = qobject_cast<QComboBox*>(campo_)) {
            QPalette lp = cb->view()->palette();
            lp.setColor(QPalette::Base, pal.surface);
            lp.setColor(QPalette::Text, pal.text);
            lp.setColor(QPalette::Highlight, pal.amberSoft);
            lp.setColor(QPalette::HighlightedText, pal.text);
            cb->view()->setPalette(lp);
        }
        update();
    });
    // Content present before construction emitted its signals before they were connected, so the
    // first label and hint state is worked out here.
    atualizar();
}

void CampoDecorado::mousePressEvent(QMouseEvent* e) {
    // A click anywhere on the box acts on the field, as on a real input.
    if (auto* cb = qobject_cast<QComboBox*>(campo_); cb && cb->isEnabled())
        cb->showPopup();
    else if (campo_->isEnabled())
        campo_->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(e);
}

// Asked of the input each time instead of being stored, so painting and the hint cannot disagree
// about focus.
bool CampoDecorado::focado() const {
    return campo_->hasFocus();
}
bool CampoDecorado::rotuloFlutuando() const {
    return focado() || temConteudo(campo_);
}

// Passing an empty text clears the error. Each call with a text announces it again, even if the
// text is the same as before.
void CampoDecorado::setErro(const QString& erro) {
    erro_->setText(erro);
    erro_->setVisible(!erro.isEmpty());
    // The field says its error when it is reached again; its own description
    // comes back once the error is gone.
    constexpr char kDescricao[] = "portiva_descricao_sem_erro";
    // The input's own description is saved on the first error only. With "A", then "B", then
    // empty, saving again at "B" would store "A" and later restore it as if it were the original.
    // An empty description still makes a valid property, so it is saved and restored as well.
    if (!erro.isEmpty() && !campo_->property(kDescricao).isValid())
        campo_->setProperty(kDescricao, campo_->accessibleDescription());
    if (erro.isEmpty() && campo_->property(kDescricao).isValid()) {
        campo_->setAccessibleDescription(campo_->property(kDescricao).toString());
        // Setting an invalid QVariant removes the dynamic property, so the next error saves the
        // description afresh.
        campo_->setProperty(kDescricao, QVariant());
    } else if (!erro.isEmpty()) {
        campo_->setAccessibleDescription(erro);
    }
    if (!erro.isEmpty()) anunciar(erro_, erro);
    update();
}

QString CampoDecorado::erro() const {
    return erro_->text();
}

// The resting label occupies the place where the placeholder would be drawn, so the hint is
// blanked until the label floats.
void CampoDecorado::atualizar() {
    // The hint shows only once the label has moved out of the way.
    definirDica(campo_, rotuloFlutuando() ? dica_ : QString());
    update();
}

bool CampoDecorado::eventFilter(QObject* o, QEvent* e) {
    if (o == campo_ &&
        (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::EnabledChange))
        atualizar();
    // The event is only observed: it goes on to the input, which still handles its own focus and
    // enabled changes.
    return QWidget::eventFilter(o, e);
}

QRect CampoDecorado::caixa() const {
    // The row is a direct child, so its geometry is already in this widget's coordinates; it
    // leaves out the top margin and the error line.
    return linha_->geometry();
}

void CampoDecorado::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = caixa();
    const bool flutua = rotuloFlutuando();
    const QFont fonteFlutuante = AppText::fonte(tipo::legenda, QFont::DemiBold);
    QRectF areaRotulo;
    if (flutua && !rotulo_.isEmpty()) {
        const QFontMetricsF fm(fonteFlutuante);
        // The area is 8 wider than the text, which is later centred in it with 4 free on each
        // side. With the box at left 0 and top 8, a label 60 wide and 14 high takes x 12 to 80 and
        // y 1 to 15, so its middle lies on the outline.
        areaRotulo =
            QRectF(box.left() + 12, box.top() - fm.height() / 2, fm.horizontalAdvance(rotulo_) + 8, fm.height());
        // The outline has a gap where the label sits.
        QPainterPath fora;
        fora.addRect(QRectF(rect()));
        QPainterPath gap;
        gap.addRect(areaRotulo);
        p.setClipPath(fora.subtracted(gap));
        // The fill still runs under the label.
        p.setPen(Qt::NoPen);
    }
    pintarCaixaCampo(p, box, kRaio, focado(), !erro().isEmpty(), campo_->isEnabled());
    // The clip has to go before the label is drawn, because the label lies exactly in the area cut
    // out of it.
    p.setClipping(false);
    // Not floating means the input is both unfocused and empty, so the label can use the text's
    // place without overlapping anything.
    if (!flutua) {
        p.setFont(AppText::fonte(tipo::corpoMaior));
        p.setPen(pal.muted);
        // The input's geometry is relative to the row, so the row's position is added to bring it
        // into this widget's coordinates. Following the input also moves the resting label past a
        // leading icon.
        const QRect c = campo_->geometry().translated(linha_->pos());
        p.drawText(QRectF(c.left() + 2, box.top(), box.right() - c.left(), box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, rotulo_);
    } else if (!rotulo_.isEmpty()) {
        p.setFont(fonteFlutuante);
        p.setPen(pal.text);
        p.drawText(areaRotulo, Qt::AlignCenter, rotulo_);
    }
}

void limitarCaracteres(QLineEdit* campo, int maximo) {
    // setText below emits textChanged but not textEdited, so the handler does not call itself.
    // With `campo` as context, the connection ends when the input is destroyed.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, maximo](const QString& texto) {
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, texto);
        int n = 0;
        qsizetype corte = -1;
        // Counts graphemes, not UTF-16 units: a letter plus a combining accent is one. With
        // `maximo` 3 and "abcd", the cut is noted at position 3, the fourth boundary ends the loop
        // and "abc" remains. The cut is a string position, so it never splits a character.
        while (f.toNextBoundary() >= 0) {
            if (++n == maximo) corte = f.position();
            if (n > maximo) break;
        }
        if (n <= maximo) return;
        // setText moves the cursor to the end, so its position is read first and put back, limited
        // to the shortened text.
        const int cursor = campo->cursorPosition();
        campo->setText(texto.left(corte));
        campo->setCursorPosition(std::min<int>(cursor, static_cast<int>(corte)));
    });
}

// The result has no parent, so the caller must place it in a layout or otherwise own it.
CampoDecorado* decoracaoCampo(QWidget* campo, const QString& rotulo, const QString& icone, const QString& dica) {
    return new CampoDecorado(campo, rotulo, icone, dica);
}

}  // namespace portiva
