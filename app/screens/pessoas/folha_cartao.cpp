/*
 * Asks what to do with one card, through a sheet with two entries: switching the card on or off,
 * and removing it. escolher creates the sheet, whose constructor fills and opens it, then suspends
 * until it closes. A clicked entry closes the sheet with its AcaoCartao as an int, which comes
 * back in a QVariant and is turned into the enum again; a close without a value gives nullopt. The
 * sheet changes no data itself: acting on the answer is left to the caller.
 */
#include "screens/pessoas/folha_cartao.h"

#include "models/texto.h"
#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

namespace portiva {

namespace {

// A list entry of the sheet: icon, title and a line under it.
class EntradaFolha : public BotaoBase {
public:
    EntradaFolha(const QString& icone, const QString& titulo, const QString& descricao, bool perigo, QWidget* parent)
        : BotaoBase(parent), icone_(icone), descricao_(descricao), perigo_(perigo) {
        // The title is kept as the button's text, which paintEvent reads back. The description
        // also goes to assistive tools in full, since the painted one may be elided.
        setText(titulo);
        setAccessibleName(titulo);
        setAccessibleDescription(descricao);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {320, 64}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(veuDeEstado(pal.text));
        p.drawRoundedRect(r, raio::padrao, raio::padrao);
        const QColor principal = perigo_ ? QColor::fromRgba(cores::erro) : pal.text;
        const QColor icone = perigo_ ? QColor::fromRgba(cores::erro) : pal.muted;
        desenharIcone(p, QRectF(16, height() / 2.0 - 12, 24, 24), icone_, icone);
        const double x = 16 + 24 + 16;
        p.setPen(principal);
        p.setFont(AppText::strong(tipo::subtitulo));
        // The two lines meet around the middle: at the hinted height of 64 the title is
        // bottom-aligned in 0 to 33 and the description starts at 34. At the hinted width of 320
        // each has 320 - 56 - 12 = 252 to fill, and only the description is elided.
        p.drawText(QRectF(x, 0, width() - x - 12, height() / 2.0 + 1), Qt::AlignLeft | Qt::AlignBottom, text());
        p.setPen(perigo_ ? QColor::fromRgba(cores::erro) : pal.muted);
        p.setFont(AppText::muted(tipo::apoio));
        const QFontMetricsF fm(AppText::muted(tipo::apoio));
        p.drawText(QRectF(x, height() / 2.0 + 2, width() - x - 12, fm.height() + 2), Qt::AlignLeft | Qt::AlignTop,
                   fm.elidedText(descricao_, Qt::ElideRight, width() - x - 12));
        if (mostrarAnel()) anelDeFoco(p, r, raio::padrao, pal.text);
    }

private:
    QString icone_, descricao_;
    bool perigo_;
};

}  // namespace

FolhaCartao::FolhaCartao(QWidget* janela, const PessoaCadastro& pessoa, const CartaoPessoa& cartao) : Folha(janela) {
    setObjectName(QStringLiteral("folha-cartao"));
    auto* c = new QWidget;
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(margem::folha);
    l->setSpacing(espaco::minimo);
    auto* titulo =
        new Rotulo(QStringLiteral("Cartão ") + cartao.uid, AppText::title(tipo::tituloFolha), papel(&AppPalette::text));
    titulo->setObjectName(QStringLiteral("titulo-folha-cartao"));
    titulo->setWordWrap(true);
    l->addWidget(titulo);
    auto* sub = new Rotulo(QStringLiteral("de ") + isolado(pessoa.nome) + QStringLiteral(" · ") +
                               (cartao.ativo ? QStringLiteral("ativo") : QStringLiteral("desativado")),
                           AppText::muted(tipo::corpoMenor), papel(&AppPalette::muted));
    sub->setWordWrap(true);
    l->addWidget(sub);
    l->addSpacing(espaco::padrao);
    // Wording and icon follow the card's state when the sheet is built, but both variants answer
    // with the same alternar, so the caller must work out the new state from the card.
    auto* alternar =
        cartao.ativo ? new EntradaFolha(QStringLiteral("pause_rounded"), QStringLiteral("Desativar cartão"),
                                        QStringLiteral("Deixa de abrir a catraca, mas continua cadastrado."), false, c)
                     : new EntradaFolha(QStringLiteral("play_arrow_rounded"), QStringLiteral("Ativar cartão"),
                                        QStringLiteral("Volta a abrir a catraca."), false, c);
    alternar->setObjectName(QStringLiteral("acao-cartao-alternar"));
    l->addWidget(alternar);
    auto* remover = new EntradaFolha(QStringLiteral("delete_outline_rounded"), QStringLiteral("Remover cartão"),
                                     QStringLiteral("O UID fica livre para outra pessoa."), true, c);
    remover->setObjectName(QStringLiteral("acao-cartao-remover"));
    l->addWidget(remover);
    connect(alternar, &QAbstractButton::clicked, this, [this] { fechar(static_cast<int>(AcaoCartao::alternar)); });
    connect(remover, &QAbstractButton::clicked, this, [this] { fechar(static_cast<int>(AcaoCartao::remover)); });
    painelFolha()->setAccessibleName(titulo->text());
    definirConteudo(c);
    abrir();
}

// The person and the card are taken by value, so the coroutine's frame holds its own copies while
// it is suspended.
QCoro::Task<std::optional<AcaoCartao>> FolhaCartao::escolher(QWidget* janela, PessoaCadastro pessoa,
                                                             CartaoPessoa cartao) {
    if (!janela) co_return std::nullopt;
    auto* folha = new FolhaCartao(janela, pessoa, cartao);
    QPointer<AvisoFechamento> aviso = folha->aviso();
    // The wait goes through a guarded pointer, and nothing after it uses folha, which may be gone
    // by then.
    const QVariant valor = co_await Sobreposicao::aguardar(aviso);
    if (!valor.isValid()) co_return std::nullopt;
    co_return static_cast<AcaoCartao>(valor.toInt());
}

}  // namespace portiva
