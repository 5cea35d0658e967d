/*
 * Paints the rounded outline for text boxes, builds icon-only buttons and assembles a search box
 * from both. The inner line edit is frameless with a transparent base, so the visible box is what
 * the parent paints behind it, and the parent must repaint when the child's focus changes. Text
 * changes drive the clear button's visibility and the textoMudou signal, while Enter emits buscar
 * with the current text.
 */
#include "widgets/common_busca.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace portiva {

void pintarCaixaCampo(QPainter& p, const QRectF& caixa, double raio, bool foco, bool erro, bool ativo) {
    const AppPalette& pal = Tema::atual().pal();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double largura = foco && ativo ? 1.6 : 1.0;
    QColor contorno = erro ? QColor::fromRgba(0xFFEF4444) : (foco && ativo ? QColor::fromRgba(cores::amber) : pal.border);
    // A pen is centred on its path, so the box is inset by half the stroke to keep the outline
    // inside caixa: a 1.6 stroke moves each edge in by 0.8.
    const QRectF r = caixa.adjusted(largura / 2, largura / 2, -largura / 2, -largura / 2);
    p.setPen(QPen(contorno, largura));
    p.setBrush(pal.surface);
    p.drawRoundedRect(r, raio, raio);
    p.restore();
}

BotaoPintado* botaoIcone(const QString& icone, const QString& dica, int tamanho, CorTema cor, QWidget* parent) {
    BotaoPintado::Estilo e;
    e.fundo = fixa(Qt::transparent);
    e.frente = std::move(cor);
    e.padX = 6;
    e.padY = 6;
    e.tamanhoIcone = tamanho;
    auto* b = new BotaoPintado(QString(), icone, e, parent);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

SearchField::SearchField(const QString& dica, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(14, 4, 6, 4);
    l->setSpacing(10);
    l->addWidget(new IconeWidget(QStringLiteral("search_rounded"), 20, papel(&AppPalette::muted)));
    campo_ = new QLineEdit(this);
    campo_->setObjectName(QStringLiteral("campo-busca"));
    campo_->setFrame(false);
    campo_->setPlaceholderText(dica);
    campo_->setAccessibleName(dica);
    campo_->setFont(AppText::fonte(14.5));
    campo_->setMinimumHeight(36);
    // Focus events go to the child while this widget draws the focus outline; without the filter
    // the outline would not follow focus.
    campo_->installEventFilter(this);
    l->addWidget(campo_, 1);
    limpar_ = botaoIcone(QStringLiteral("close_rounded"), QStringLiteral("Limpar busca"), 20,
                         papel(&AppPalette::muted), this);
    limpar_->setObjectName(QStringLiteral("btn-limpar-busca"));
    limpar_->setVisible(false);
    l->addWidget(limpar_);
    setFocusProxy(campo_);

    connect(limpar_, &QAbstractButton::clicked, campo_, [this] {
        campo_->clear();
        campo_->setFocus();
    });
    // textChanged also fires for setTexto() and clear(), so programmatic changes reach listeners
    // just as typing does; setting identical text emits nothing.
    connect(campo_, &QLineEdit::textChanged, this, [this](const QString& t) {
        limpar_->setVisible(!t.isEmpty());
        Q_EMIT textoMudou(t);
    });
    connect(campo_, &QLineEdit::returnPressed, this, [this] { Q_EMIT buscar(campo_->text()); });
    // seguirTema runs the callback immediately, so campo_ must already exist here.
    seguirTema(this, [this] { aplicarCores(); });
}

QString SearchField::texto() const { return campo_->text(); }
void SearchField::setTexto(const QString& texto) { campo_->setText(texto); }

void SearchField::aplicarCores() {
    const AppPalette& pal = Tema::atual().pal();
    QPalette p = campo_->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, pal.text);
    p.setColor(QPalette::PlaceholderText, pal.muted);
    p.setColor(QPalette::Highlight, QColor::fromRgba(0x66FFC107));
    p.setColor(QPalette::HighlightedText, pal.text);
    campo_->setPalette(p);
    update();
}

bool SearchField::eventFilter(QObject* o, QEvent* e) {
    if (o == campo_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(o, e);
}

void SearchField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintarCaixaCampo(p, rect(), 14, campo_->hasFocus(), false, isEnabled());
}

}  // namespace portiva
