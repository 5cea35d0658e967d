/*
 * Provides the pieces a form is made of: a decorated input, a submit button, notices and a yes/no
 * dialog. CampoDecorado wraps an existing input and paints the box and label itself; changes of
 * text, selection, focus or enabled state go through atualizar, which sets the hint and repaints.
 * BotaoEnviar works out its enabled state again whenever its busy state or its action changes. The
 * dialog closes with a bool, which confirmar awaits and hands to its caller. Colours taken from
 * the palette are read again when the theme changes, while the fixed ones stay.
 */
#include "widgets/formularios.h"

#include "widgets/common_busca.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace portiva {

namespace {
// Fully opaque here; the failure notice lowers the alpha itself for its background.
constexpr QRgb kVermelho = 0xFFEF4444;

// Tells whether the field already shows something where the resting label would be. A combo box
// counts when it has a selected index or some text. Any other kind of widget counts as filled,
// which keeps its label floating for good.
bool temConteudo(const QWidget* campo) {
    if (auto* le = qobject_cast<const QLineEdit*>(campo)) return !le->text().isEmpty();
    if (auto* cb = qobject_cast<const QComboBox*>(campo)) return cb->currentIndex() >= 0 || !cb->currentText().isEmpty();
    return true;
}

// Only line edits and combo boxes get a hint; for other widgets the call does nothing.
void definirDica(QWidget* campo, const QString& dica) {
    if (auto* le = qobject_cast<QLineEdit*>(campo)) le->setPlaceholderText(dica);
    else if (auto* cb = qobject_cast<QComboBox*>(campo)) cb->setPlaceholderText(dica);
}
}  // namespace

// ---------------------------------------------------------------- CampoDecorado

CampoDecorado::CampoDecorado(QWidget* campo, const QString& rotulo, const QString& icone, const QString& dica,
                             QWidget* parent)
    : QWidget(parent), campo_(campo), rotulo_(rotulo), dica_(dica) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, kTopo, 0, 0);
    v->setSpacing(4);
    linha_ = new QWidget(this);
    linha_->setMinimumHeight(52);
    auto* h = new QHBoxLayout(linha_);
    h->setContentsMargins(12, 6, 12, 6);
    h->setSpacing(10);
    if (!icone.isEmpty()) h->addWidget(new IconeWidget(icone, 20, papel(&AppPalette::muted)), 0, Qt::AlignVCenter);
    // From here on the row owns the field, which is destroyed together with it.
    campo_->setParent(linha_);
    h->addWidget(campo_, 1);
    if (auto* cb = qobject_cast<QComboBox*>(campo_)) {
        // The box is ours: the list shows flat, with a muted arrow that follows the theme.
        cb->setStyleSheet(QStringLiteral("QComboBox{background:transparent;border:none;padding:0px;}"
                                         "QComboBox::drop-down{border:none;width:0px;}"
                                         "QComboBox::down-arrow{image:none;}"));
        h->addWidget(new IconeWidget(QStringLiteral("expand_more_rounded"), 22, papel(&AppPalette::muted)), 0,
                     Qt::AlignVCenter);
    }
    v->addWidget(linha_);
    erro_ = new Rotulo(QString(), AppText::fonte(12), fixa(kVermelho), this);
    erro_->setObjectName(QStringLiteral("erro-campo"));
    erro_->setWordWrap(true);
    erro_->setContentsMargins(12, 0, 12, 0);
    // While hidden, the message takes no room in the column, so the widget grows only when setErro
    // gives it a text.
    erro_->hide();
    v->addWidget(erro_);

    // A name the caller has already given to the field wins over the label.
    if (campo_->accessibleName().isEmpty()) campo_->setAccessibleName(rotulo);
    campo_->setFont(AppText::fonte(14.5));
    // Focus and enabled changes have no signal to connect to here, so eventFilter watches the
    // field for them.
    campo_->installEventFilter(this);
    if (auto* le = qobject_cast<QLineEdit*>(campo_)) {
        le->setFrame(false);
        connect(le, &QLineEdit::textChanged, this, [this] { atualizar(); });
    } else if (auto* cb = qobject_cast<QComboBox*>(campo_)) {
        cb->setFrame(false);
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { atualizar(); });
    }
    // Focus given to the wrapper goes on to the field, so callers can treat the two as one.
    setFocusProxy(campo_);
    // Starts from the field's present palette and replaces only the roles listed. The transparent
    // base and button colours let the box drawn in paintEvent show through; an opaque one would
    // cover it.
    seguirTema(this, [this] {
        const AppPalette& pal = Tema::atual().pal();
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
        // The leading 0x66 is the alpha, 102 out of 255, so the selection is about 40 percent
        // opaque.
        p.setColor(QPalette::Highlight, QColor::fromRgba(0x66FFC107));
        p.setColor(QPalette::HighlightedText, pal.text);
        campo_->setPalette(p);
        if (auto* cb = qobject_cast<QComboBox*>(campo_)) {
            // The drop-down list is a separate widget with its own palette, so it gets a
            // background colour instead of the transparent one used on the field.
            QPalette lp = cb->view()->palette();
            lp.setColor(QPalette::Base, pal.surface);
            lp.setColor(QPalette::Text, pal.text);
            lp.setColor(QPalette::Highlight, pal.amberSoft);
            lp.setColor(QPalette::HighlightedText, pal.text);
            cb->view()->setPalette(lp);
        }
        update();
    });
    // A field that arrives already filled starts with its label floating and its hint set; an
    // empty one starts with no hint.
    atualizar();
}

void CampoDecorado::mousePressEvent(QMouseEvent* e) {
    // A click anywhere on the box acts on the field, as on a real input.
    if (auto* cb = qobject_cast<QComboBox*>(campo_); cb && cb->isEnabled()) cb->showPopup();
    else if (campo_->isEnabled()) campo_->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(e);
}

bool CampoDecorado::focado() const { return campo_->hasFocus(); }
// Focus alone is enough, so the label leaves before the first character is typed and returns if
// the field is left empty.
bool CampoDecorado::rotuloFlutuando() const { return focado() || temConteudo(campo_); }

// The message is the only record of the error: paintEvent reads it back through erro() to choose
// the state of the box, so text and outline can't disagree.
void CampoDecorado::setErro(const QString& erro) {
    erro_->setText(erro);
    erro_->setVisible(!erro.isEmpty());
    update();
}

QString CampoDecorado::erro() const { return erro_->text(); }

// Has to run after each change that can move the label, since the hint depends on rotuloFlutuando.
// Otherwise the hint and the resting label could be drawn over each other.
void CampoDecorado::atualizar() {
    // The hint shows only once the label has moved out of the way.
    definirDica(campo_, rotuloFlutuando() ? dica_ : QString());
    update();
}

bool CampoDecorado::eventFilter(QObject* o, QEvent* e) {
    if (o == campo_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut ||
                        e->type() == QEvent::EnabledChange))
        atualizar();
    return QWidget::eventFilter(o, e);
}

// The row is a direct child, so its geometry is already in this widget's coordinates. It leaves
// out the top margin and the error text below.
QRect CampoDecorado::caixa() const { return linha_->geometry(); }

void CampoDecorado::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = caixa();
    const bool flutua = rotuloFlutuando();
    const QFont fonteFlutuante = AppText::fonte(12, QFont::DemiBold);
    QRectF areaRotulo;
    if (flutua && !rotulo_.isEmpty()) {
        const QFontMetricsF fm(fonteFlutuante);
        // The area is centred on the upper edge of the box and is 8 wider than the text, which
        // leaves 4 on each side. A label 60 wide gives an area of 68 that starts 12 from the left
        // edge.
        areaRotulo = QRectF(box.left() + 12, box.top() - fm.height() / 2, fm.horizontalAdvance(rotulo_) + 8,
                            fm.height());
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
    // Clipping has to end before the label is drawn, because the label goes exactly into the area
    // that was cut out.
    p.setClipping(false);
    if (!flutua) {
        p.setFont(AppText::fonte(14.5));
        p.setPen(pal.muted);
        // The field's geometry is relative to the row, so the row's position is added to reach
        // this widget's coordinates. The resting label then starts where the field does, after the
        // icon if there is one.
        const QRect c = campo_->geometry().translated(linha_->pos());
        p.drawText(QRectF(c.left() + 2, box.top(), box.right() - c.left(), box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, rotulo_);
    } else if (!rotulo_.isEmpty()) {
        p.setFont(fonteFlutuante);
        p.setPen(pal.text);
        p.drawText(areaRotulo, Qt::AlignCenter, rotulo_);
    }
}

// The result has no parent yet, so the caller has to place it in a layout or own it. The field
// must not be null, because the constructor uses it at once.
CampoDecorado* decoracaoCampo(QWidget* campo, const QString& rotulo, const QString& icone, const QString& dica) {
    return new CampoDecorado(campo, rotulo, icone, dica);
}

// ---------------------------------------------------------------- BotaoEnviar

namespace {
// The secondary look takes its colours from the palette and follows the theme, while the main one
// keeps amber with black text in both themes. Sizes and font are common to the two.
BotaoPintado::Estilo estiloEnviar(bool secundario) {
    BotaoPintado::Estilo e;
    if (secundario) {
        e.fundo = papel(&AppPalette::surfaceAlt);
        e.frente = papel(&AppPalette::text);
        e.contorno = papel(&AppPalette::border);
    } else {
        e.fundo = fixa(cores::amber);
        e.frente = fixa(QColor(Qt::black));
    }
    e.raio = 14;
    e.padX = 18;
    e.padY = 14;
    e.tamanhoIcone = 19;
    e.fonte = AppText::fonte(14.5, QFont::Bold);
    return e;
}
}  // namespace

BotaoEnviar::BotaoEnviar(const QString& texto, const QString& icone, bool secundario, QWidget* parent)
    : BotaoPintado(texto, icone, estiloEnviar(secundario), parent), secundario_(secundario) {
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Disabled buttons emit nothing; the check also covers a click queued
        // before the form turned busy.
        if (!enviando() && aoPressionar_) aoPressionar_();
    });
    // No action is set at this point, so a new button stays disabled until setAoPressionar is
    // given one.
    reavaliar();
}

void BotaoEnviar::setEnviando(bool enviando) {
    // The busy state has to change first, because reavaliar reads it back through enviando().
    setOcupado(enviando);
    reavaliar();
}

void BotaoEnviar::setAoPressionar(std::function<void()> acao) {
    aoPressionar_ = std::move(acao);
    reavaliar();
}

// Both setters end here, so a setEnabled made from outside lasts only until the next call of
// either one.
void BotaoEnviar::reavaliar() { setEnabled(!enviando() && static_cast<bool>(aoPressionar_)); }

// ---------------------------------------------------------------- AvisoFormulario

AvisoFormulario::AvisoFormulario(const QString& texto, bool positivo, QWidget* parent)
    : QWidget(parent), positivo_(positivo) {
    setObjectName(positivo ? QStringLiteral("aviso-sucesso") : QStringLiteral("aviso-erro"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(10);
    auto* icone = new IconeWidget(positivo ? QStringLiteral("check_circle_filled") : QStringLiteral("error_outline_rounded"),
                                  18, fixa(positivo ? QColor::fromRgba(cores::verde) : QColor::fromRgba(kVermelho)));
    h->addWidget(icone, 0, Qt::AlignTop);
    texto_ = new Rotulo(texto, AppText::fonte(13.5), papel(&AppPalette::text));
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    h->addWidget(texto_, 1);
    setAccessibleName(texto);
    // The background is read from the palette while painting, so a repaint is enough to follow the
    // theme.
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

QString AvisoFormulario::texto() const { return texto_->text(); }

void AvisoFormulario::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fundo = positivo_ ? Tema::atual().pal().greenSoft : QColor::fromRgba(kVermelho);
    // At 9 percent opacity the red becomes a pale tint over whatever lies behind; the success
    // colour is used just as the palette gives it.
    if (!positivo_) fundo.setAlphaF(0.09);
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// ---------------------------------------------------------------- EtiquetaEmBreve

EtiquetaEmBreve::EtiquetaEmBreve(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("em-breve"));
    setFont(AppText::fonte(11));
    // With a fixed policy, layouts keep the tag at its sizeHint instead of stretching it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Em breve"));
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

QSize EtiquetaEmBreve::sizeHint() const {
    const QFontMetricsF fm(font());
    // This leaves 8 pixels at each side of the text and 2 above and below. Rounding up keeps a
    // fraction from being cut: a text 47.3 wide gives 64.
    return {qCeil(fm.horizontalAdvance(QStringLiteral("Em breve")) + 16), qCeil(fm.height() + 4)};
}

void EtiquetaEmBreve::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.surfaceAlt);
    const double raio = qMin(20.0, height() / 2.0);
    p.drawRoundedRect(QRectF(rect()), raio, raio);
    p.setPen(pal.muted);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Em breve"));
}

// ---------------------------------------------------------------- NotaConfig

NotaConfig::NotaConfig(const QString& texto, const QString& icone, QWidget* parent) : QWidget(parent) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto* ic = new IconeWidget(icone, 15, papel(&AppPalette::muted));
    h->addWidget(ic, 0, Qt::AlignTop);
    auto* t = new Rotulo(texto, AppText::muted(12.5), papel(&AppPalette::muted));
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text takes all the spare width and wraps downwards, while the icon stays beside its
    // first line.
    h->addWidget(t, 1, Qt::AlignTop);
}

// ---------------------------------------------------------------- confirmar

DialogoConfirmacao::DialogoConfirmacao(QWidget* janela, const QString& rotuloConfirmar, const QString& mensagem,
                                       const QString& titulo)
    : Sobreposicao(janela) {
    setObjectName(QStringLiteral("dialogo-confirmacao"));
    painel_ = new PainelArredondado(this, papel(&AppPalette::surface), 24, false);
    painel_->setAccessibleName(titulo);
    auto* v = new QVBoxLayout(painel_);
    v->setContentsMargins(24, 24, 24, 20);
    v->setSpacing(0);
    auto* t = new Rotulo(titulo, AppText::title(18), papel(&AppPalette::text));
    t->setObjectName(QStringLiteral("titulo-dialogo"));
    t->setWordWrap(true);
    v->addWidget(t);
    v->addSpacing(12);
    auto* m = new Rotulo(mensagem, AppText::fonte(14.5), papel(&AppPalette::muted));
    m->setObjectName(QStringLiteral("mensagem-dialogo"));
    m->setWordWrap(true);
    v->addWidget(m);
    v->addSpacing(22);
    auto* acoes = new QHBoxLayout;
    acoes->setSpacing(8);
    acoes->addStretch(1);
    auto* cancelar = new BotaoPintado(QStringLiteral("Cancelar"), QString(), estiloBotaoTexto());
    cancelar->setObjectName(QStringLiteral("btn-cancelar-dialogo"));
    acoes->addWidget(cancelar);
    auto* ok = new BotaoPintado(rotuloConfirmar, QString(), estiloBotaoAmbar());
    ok->setObjectName(QStringLiteral("btn-confirmar-dialogo"));
    acoes->addWidget(ok);
    v->addLayout(acoes);
    // Each button closes the dialog with its answer, and confirmar receives that value from its
    // wait.
    connect(cancelar, &QAbstractButton::clicked, this, [this] { fechar(false); });
    connect(ok, &QAbstractButton::clicked, this, [this] { fechar(true); });
    // Opening comes last, when the panel and its layout are complete, because geometriaPainel
    // measures the panel.
    abrir();
}

QRect DialogoConfirmacao::geometriaPainel(const QRect& area, double t) const {
    // Keeps 24 pixels free at each side, up to a width of 420: an area of 360 gives 312 and one of
    // 1000 gives 420. Below 48 the result is 0, not a negative width.
    const int largura = qMax(0, qMin(420, area.width() - 48));
    // The texts wrap, so the height depends on the width and is asked for only once that is
    // settled.
    const int altura = qMin(painel_->heightForWidth(largura), area.height() - 48);
    // At t of 0 the panel sits 24 pixels below its centred place, at 0.5 it is 12 below, and at 1
    // it is exactly centred.
    const int y = area.y() + (area.height() - altura) / 2 + qRound((1 - t) * 24);
    return {area.x() + (area.width() - largura) / 2, y, largura, altura};
}

QCoro::Task<bool> confirmar(QWidget* janela, QString rotuloConfirmar, QString mensagem, QString titulo) {
    if (!janela) co_return false;
    auto* dialogo = new DialogoConfirmacao(janela, rotuloConfirmar, mensagem, titulo);
    // The guarded pointer becomes null by itself if the object it points to is destroyed.
    QPointer<AvisoFechamento> aviso = dialogo->aviso();
    const QVariant valor = co_await Sobreposicao::aguardar(aviso);
    // An invalid value counts as a no, just like the false sent by the cancel button.
    co_return valor.isValid() && valor.toBool();
}

}  // namespace portiva
