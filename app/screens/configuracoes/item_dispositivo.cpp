/*
 * Builds and paints one device line: icon, text column, status column and, when the constructor is
 * given an action, a button for a new token. The device is read once, in the constructor, so
 * changed data need a new ItemDispositivo. The button sits in one of two layouts: the constructor
 * places it at the end of the line, and resizeEvent() moves it below and back as the width crosses
 * kLarguraEstreita.
 */
#include "screens/configuracoes/item_dispositivo.h"

#include "models/configuracoes.h"
#include "models/texto.h"
#include "screens/configuracoes/integracoes_tab.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/painel_arredondado.h"
#include "widgets/pill.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace portiva {

namespace {

// The type icon on a rounded square, with the status dot at its lower right.
class IconeStatus : public QWidget {
public:
    IconeStatus(const QString& icone, bool online) : icone_(icone), online_(online) {
        // Larger than the 40-pixel square because the dot sticks out of it: it starts at 29 and is
        // 13 wide, so it ends at 42.
        setFixedSize(44, 44);
        repintarComTema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pal.surface);
        const QRectF quadrado(0, 0, 40, 40);
        constexpr double kRaioQuadrado = 11;  // only this icon square
        p.drawRoundedRect(quadrado, kRaioQuadrado, kRaioQuadrado);
        // Centred in the square: 9 + 22 + 9 = 40.
        desenharIcone(p, QRectF(9, 9, 22, 22), icone_, pal.text);
        // The dot sits on a ring of the line's fill, so it reads on any icon.
        const QRectF ponto(29, 29, 13, 13);
        p.setBrush(pal.surfaceAlt);
        p.drawEllipse(ponto);
        p.setBrush(online_ ? QColor::fromRgba(cores::verde) : pal.muted);
        // Two pixels less on each side leave a dot 9 wide inside the 13-wide ring.
        p.drawEllipse(ponto.adjusted(2, 2, -2, -2));
    }

private:
    QString icone_;
    bool online_;
};

}  // namespace

ItemDispositivo::ItemDispositivo(const DispositivoIot& d, std::function<void()> novoToken, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dispositivo-%1").arg(d.id));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(margem::caixa);
    v->setSpacing(espaco::minimo);
    linha_ = new QHBoxLayout;
    linha_->setSpacing(espaco::padrao);
    v->addLayout(linha_);
    auto* h = linha_;
    h->addWidget(new IconeStatus(IntegracoesTab::iconeDoTipo(d.tipo), d.online), 0, Qt::AlignTop);

    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(espaco::colado);
    auto* nome = new Rotulo(d.nome, AppText::strong(tipo::corpoMaior), papel(&AppPalette::text));
    nome->setObjectName(QStringLiteral("nome-dispositivo"));
    nome->setWordWrap(true);
    coluna->addWidget(nome);
    QString tipo = isolado(d.tipoRotulo);
    // A device without a place gets no separator either. The finished text is used again in the
    // accessible name below.
    if (d.localizacao) tipo += QStringLiteral(" · ") + isolado(*d.localizacao);
    // Lookup before `::` skips variables, so `tipo::apoio` still finds the scope of that name
    // although a local string `tipo` hides it elsewhere.
    auto* linhaTipo = new Rotulo(tipo, AppText::muted(tipo::apoio), papel(&AppPalette::muted));
    linhaTipo->setObjectName(QStringLiteral("tipo-dispositivo"));
    linhaTipo->setWordWrap(true);
    coluna->addWidget(linhaTipo);
    auto* token = new Rotulo(d.token, AppText::mono(tipo::legenda), papel(&AppPalette::muted));
    token->setObjectName(QStringLiteral("token-dispositivo"));
    token->setAccessibleName(QStringLiteral("Token"));
    token->setWordWrap(true);
    coluna->addWidget(token);
    // The only stretching item of the line: the text takes the spare width, and the status and
    // button keep their own.
    h->addLayout(coluna, 1);

    auto* estado = new QVBoxLayout;
    estado->setSpacing(espaco::minimo);
    auto* pill = d.online ? new Pill(QStringLiteral("Online"), papel(&AppPalette::greenSoft), fixa(cores::verde))
                          : new Pill(QStringLiteral("Offline"), papel(&AppPalette::surface), papel(&AppPalette::muted));
    pill->setObjectName(QStringLiteral("status-dispositivo"));
    estado->addWidget(pill, 0, Qt::AlignRight);
    auto* sinal = new Rotulo(d.ultimoSinal, AppText::muted(tipo::detalhe), papel(&AppPalette::muted));
    sinal->setObjectName(QStringLiteral("sinal-dispositivo"));
    sinal->setAlignment(Qt::AlignRight);
    estado->addWidget(sinal, 0, Qt::AlignRight);
    // Takes the spare height, keeping the pill and the signal at the top beside a tall text
    // column.
    estado->addStretch(1);
    h->addLayout(estado);

    // Without an action, `botao_` and `abaixo_` both stay null, which resizeEvent() relies on.
    if (novoToken) {
        BotaoPintado::Estilo e = estiloBotaoTexto();
        e.tamanhoIcone = 18;
        e.padX = 10;
        botao_ = new BotaoPintado(QStringLiteral("Novo token"), QStringLiteral("autorenew_rounded"), e);
        botao_->setObjectName(QStringLiteral("btn-novo-token-%1").arg(d.id));
        botao_->setAccessibleName(QStringLiteral("Novo token para ") + d.nome);
        // The action is moved into the connection, so `novoToken` must not be used after this
        // line.
        connect(botao_, &QAbstractButton::clicked, this, [acao = std::move(novoToken)] { acao(); });
        h->addWidget(botao_, 0, Qt::AlignVCenter);
        abaixo_ = new QHBoxLayout;
        abaixo_->setContentsMargins(0, 0, 0, 0);
        // Keeps the button at the right edge when resizeEvent() puts it here.
        abaixo_->addStretch(1);
        v->addLayout(abaixo_);
    }

    // What a screen reader says of the line; the token stays out of it.
    QStringList partes{d.nome, tipo, d.online ? QStringLiteral("Online") : QStringLiteral("Offline")};
    if (!d.ultimoSinal.isEmpty()) partes << QStringLiteral("último sinal ") + d.ultimoSinal;
    setAccessibleName(partes.join(QStringLiteral(", ")));
    repintarComTema(this);
}

void ItemDispositivo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // No button means no second layout, so nothing below may run.
    if (!botao_) return;
    // Narrow, the button goes under the line so the name keeps its width.
    const bool estreito = width() < kLarguraEstreita;
    // Where the button belongs at this width: at 519 under the line, at 520 beside the text.
    QBoxLayout* alvo = estreito ? abaixo_ : linha_;
    // Already in place: the layouts are changed only when the limit is crossed, not at each step
    // of a resize.
    if (alvo->indexOf(botao_) >= 0) return;
    (estreito ? linha_ : abaixo_)->removeWidget(botao_);
    // Both layouts serve this widget, so the button keeps its parent. Back in `linha_` it is
    // appended at the end, where the constructor had put it.
    alvo->addWidget(botao_, 0, estreito ? Qt::AlignRight : Qt::AlignVCenter);
}

void ItemDispositivo::paintEvent(QPaintEvent*) {
    // The same fill as the ring IconeStatus draws around its dot; change one without the other and
    // the ring shows up as a circle of another colour.
    pintarPainelContornado(this, Tema::atual().pal().surfaceAlt, 14);
}

}  // namespace portiva
