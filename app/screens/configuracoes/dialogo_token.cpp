/*
 * Shows a token over a window and lets the caller wait until the dialog is closed. mostrarToken
 * creates a DialogoToken, whose constructor lays out the panel and opens it, and then awaits the
 * closing notice. The token appears in a TextoToken, which sizes itself to the whole wrapped text
 * instead of scrolling. The dialog keeps its own copy for the "Copiar" button, while a selection
 * in the text is copied by the text box itself.
 */
#include "screens/configuracoes/dialogo_token.h"

#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/copiar_segredo.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/movimento.h"
#include "widgets/painel_arredondado.h"
#include "widgets/painel_dialogo.h"
#include "widgets/sobreposicao.h"
#include "widgets/tema.h"

#include <QCoroTask>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <memory>

namespace portiva {

namespace {

// The revealed token: monospace, selectable, wrapping anywhere (a token has
// no spaces). A copy from it carries the same clipboard hints as "Copiar".
class TextoToken : public QTextEdit {
public:
    explicit TextoToken(const QString& token) {
        setObjectName(QStringLiteral("token-revelado"));
        setAccessibleName(QStringLiteral("Token do dispositivo"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAnywhere);
        setTabChangesFocus(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));
        document()->setDocumentMargin(0);
        document()->setDefaultFont(AppText::mono(tipo::nota));
        setFont(AppText::mono(tipo::nota));
        setPlainText(token);
        // The line height is a block format, so the text must already be in the document to
        // receive it.
        QTextCursor c(document());
        c.select(QTextCursor::Document);
        QTextBlockFormat linha;
        linha.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
        c.mergeBlockFormat(linha);
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
        seguirTema(this, [this] {
            QPalette p = palette();
            p.setColor(QPalette::Text, Tema::atual().pal().text);
            p.setColor(QPalette::Highlight, QColor::fromRgba(cores::selecao));
            p.setColor(QPalette::HighlightedText, Tema::atual().pal().text);
            setPalette(p);
        });
    }
    bool hasHeightForWidth() const override { return true; }
    // Measures the wrapped height on a clone, so the layout of the document on screen is left
    // alone. The width is at least 1, since -1 would mean no wrapping at all, and the height is
    // rounded up so the last line is not cut.
    int heightForWidth(int largura) const override {
        std::unique_ptr<QTextDocument> d(document()->clone());
        d->setTextWidth(qMax(1, largura));
        return qMax(18, static_cast<int>(std::ceil(d->size().height())));
    }
    QSize sizeHint() const override { return {240, heightForWidth(width() > 0 ? width() : 240)}; }
    QSize minimumSizeHint() const override { return {60, heightForWidth(width() > 0 ? width() : 240)}; }

protected:
    // Copying a selection by key and dragging it both take their data from here, as plain text.
    QMimeData* createMimeDataFromSelection() const override {
        return mimeDeSegredo(textCursor().selection().toPlainText());
    }
    void resizeEvent(QResizeEvent* e) override {
        QTextEdit::resizeEvent(e);
        // With the scroll bars off the box must be as tall as its text. The layout is asked again
        // only on a mismatch, so resizing settles once the height is right.
        if (height() != heightForWidth(width())) updateGeometry();
    }
};

}  // namespace

DialogoToken::DialogoToken(QWidget* janela, const QString& titulo, const QString& token)
    : Sobreposicao(janela), token_(token) {
    setObjectName(QStringLiteral("dialogo-token"));
    const PainelDialogo p =
        montarPainelDialogo(this, titulo,
                            QStringLiteral("Copie agora e cole no firmware da ESP32 (TOKEN_DISPOSITIVO). Por "
                                           "segurança ele não será mostrado de novo."),
                            tipo::corpoMenor, 18);
    // geometriaPainel needs painel_, so it must be set before the dialog opens.
    painel_ = p.painel;
    p.corpo->addSpacing(espaco::amplo);
    auto* caixa = new PainelArredondado(nullptr, papel(&AppPalette::surfaceAlt), raio::padrao, false);
    caixa->setObjectName(QStringLiteral("caixa-token"));
    auto* cl = new QVBoxLayout(caixa);
    cl->setContentsMargins(14, 12, 14, 8);
    cl->addWidget(new TextoToken(token));
    p.corpo->addWidget(caixa);
    p.corpo->addSpacing(espaco::largo);

    BotaoPintado::Estilo texto = estiloBotaoTexto();
    texto.tamanhoIcone = 18;
    auto* copiar = new BotaoPintado(QStringLiteral("Copiar"), QStringLiteral("content_copy_rounded"), texto);
    copiar->setObjectName(QStringLiteral("btn-copiar-token"));
    copiar->setAccessibleName(QStringLiteral("Copiar token"));
    auto* pronto = new BotaoPintado(QStringLiteral("Já copiei"), QString(), estiloBotaoAmbar());
    pronto->setObjectName(QStringLiteral("btn-ja-copiei"));
    p.adicionarAcoes({copiar, pronto});
    connect(copiar, &QAbstractButton::clicked, this, &DialogoToken::copiar);
    connect(pronto, &QAbstractButton::clicked, this, [this] { fechar(); });
    setEntrada(Entrada::Surgir, movimento::kDialogoMs);
    abrir();
    copiar->setFocus(Qt::OtherFocusReason);
}

void DialogoToken::copiar() {
    copiarSegredo(token_);
    // The token is copied even while the dialog is closing, but the message, which would sit on
    // the dialog, is then left out.
    if (!fechando()) mostrarMensagem(this, QStringLiteral("Token copiado."), Mensagem::kDuracaoPadraoMs);
}

QRect DialogoToken::geometriaPainel(const QRect& area, double t) const {
    return geometriaDialogo(painel_, area, t, 460, 32);
}

void DialogoToken::mousePressEvent(QMouseEvent* e) {
    // Deliberately not closed by a click outside.
    e->accept();
}

// Escape is accepted and dropped here, so neither the base class nor a parent widget acts on it.
// Other keys keep the base behaviour.
void DialogoToken::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    Sobreposicao::keyPressEvent(e);
}

QCoro::Task<> mostrarToken(QWidget* contexto, QString titulo, QString token) {
    // contexto is used only before the first suspension, so a bare pointer is enough.
    if (!contexto) co_return;
    auto* dialogo = new DialogoToken(contexto, titulo, token);
    // The dialog has its own copy; this one would otherwise stay in the coroutine's frame until
    // the dialog closes.
    token.clear();
    QPointer<AvisoFechamento> aviso = dialogo->aviso();
    co_await Sobreposicao::aguardar(aviso);
}

}  // namespace portiva
