/*
 * Paints one person's card, places its buttons and turns input on it into signals. definir points
 * the card at a person, rebuilds the card chips and calls posicionar; name, pill, details and the
 * no-card note are painted, while the menu and the chips are child widgets. arranjarChips decides
 * the chip positions both for altura, which measures a person without needing a widget, and for
 * posicionar, so the measured height and the layout agree. The card holds only a pointer to the
 * person, so the data must stay alive while the card uses it.
 */
#include "screens/pessoas/linha_pessoa.h"

#include "models/cadastro.h"
#include "models/texto.h"
#include "screens/pessoas/desenho.h"
#include "widgets/botao_base.h"
#include "widgets/botao_icone.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/pill.h"
#include "widgets/tema.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <vector>

namespace portiva {

namespace {

// Text and chips start at x = 16 + 40 + 12 = 68, to the right of the avatar. The chip block starts
// 16 + 26 + 18 + 12 = 72 pixels down; altura, posicionar and paintEvent each add up these terms
// themselves, so a new line or gap has to go into all three.
constexpr int kPad = 16, kAvatar = 40, kTextoX = kPad + kAvatar + 12;
constexpr int kLinha1 = 26, kLinha2 = 18, kGapChips = 12, kChipGap = 8;
constexpr int kChipAltura = ChipCartao::kAltura, kChipPadX = ChipCartao::kPadX, kChipIcone = ChipCartao::kIcone,
              kChipGapIcone = ChipCartao::kGapIcone;
constexpr QRgb kPillPresenteFundo = cores::presenteFundo, kPillPresenteTexto = cores::verde;

QFont fonteNome() {
    return AppText::strong(tipo::subtitulo);
}
QFont fonteDetalhes() {
    return AppText::muted(tipo::apoio);
}

const QString kSemCartao = QStringLiteral("Sem cartão");
const QString kVincular = QStringLiteral("Vincular cartão");

// Adds up the same padding, icon, gap and font that estiloVincular gives the button, so the two
// have to change together or the label stops fitting. Measured on the first call and kept for the
// rest of the run.
double larguraVincular() {
    static const double w = 2 * kChipPadX + kChipIcone + kChipGapIcone + QFontMetricsF(ChipCartao::fonteUid()).horizontalAdvance(kVincular);
    return w;
}
double larguraSemCartao() {
    static const double w = QFontMetricsF(AppText::muted(tipo::nota)).horizontalAdvance(kSemCartao) + 2;
    return w;
}

// Where the chips of a person go, from (0, 0), wrapping at `largura`; the
// last rectangle is the "Vincular cartão" chip or the "Sem cartão" note when
// there is one. Gives the height of the block.
double arranjarChips(const PessoaCadastro& p, bool podeEditar, double largura, std::vector<QRectF>* rects) {
    double x = 0, y = 0;
    auto colocar = [&](double w) {
        // A chip wider than the whole line is cut to the line's width.
        w = std::min(w, largura);
        // Testing x > 0 keeps a chip that already starts a line from wrapping again and leaving an
        // empty line. With 300 pixels and chips of 120, 120 and 100, the first two go at x = 0 and
        // 128; the third would end at 256 + 100 = 356, so it opens the next line.
        if (x > 0 && x + w > largura) {
            x = 0;
            y += kChipAltura + kChipGap;
        }
        // altura passes null because it only wants the height.
        if (rects) rects->emplace_back(x, y, w, kChipAltura);
        x += w + kChipGap;
    };
    // posicionar reads the rectangles back by position, so this order (cards, note, link chip)
    // must match the order it uses.
    for (const auto& c : p.cartoes) colocar(ChipCartao::tamanho(c, podeEditar).width());
    if (p.cartoes.empty()) colocar(larguraSemCartao());
    if (podeEditar) colocar(larguraVincular());
    // y is the top of the last line, so one more chip height closes the block. There is always at
    // least one rectangle, a card or the note.
    return y + kChipAltura;
}

// The "Vincular cartão" chip: amber-soft fill, amber outline, icon and text
// from the left (its width comes from `larguraVincular`).
BotaoPintado::Estilo estiloVincular() {
    BotaoPintado::Estilo e;
    e.fundo = papel(&AppPalette::amberSoft);
    e.frente = papel(&AppPalette::text);
    e.contorno = fixa(cores::amber);
    e.espessuraContorno = 1.2;
    e.padX = kChipPadX;
    // Splits the height left over by the icon, so the button comes out as tall as the card chips
    // beside it.
    e.padY = (kChipAltura - kChipIcone) / 2;
    e.fonte = ChipCartao::fonteUid();
    e.tamanhoIcone = kChipIcone;
    e.espacoIcone = kChipGapIcone;
    e.alinhamento = Qt::AlignLeft;
    return e;
}

}  // namespace

LinhaPessoa::LinhaPessoa(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    menu_ = botaoIcone(QStringLiteral("more_vert_rounded"), QStringLiteral("Mais ações"), 20, papel(&AppPalette::muted),
                       this);
    // The signal carries no person; the list adds the id of whoever the card shows at the moment
    // of the click.
    connect(menu_, &QAbstractButton::clicked, this, &LinhaPessoa::menuPedido);
    repintarComTema(this);
}

QString LinhaPessoa::detalhes(const PessoaCadastro& p) {
    // Each field isolated: a job title ending in a bidi control cannot turn the registration around.
    QStringList partes{isolado(p.cargo), isolado(p.categoriaRotulo)};
    if (p.matricula) partes << QStringLiteral("Matrícula ") + isolado(*p.matricula);
    return partes.join(QStringLiteral(" · "));
}

// The colour depends on the id alone, so a person keeps it when the name changes or the list is
// sorted differently.
QRgb LinhaPessoa::corAvatar(const PessoaCadastro& p) {
    return desenho::corDoCiclo(p.id);
}

// The fixed parts add up to 98 pixels (16 + 26 + 18 + 12 + 16 + 10) and the chip block comes on
// top. `largura` must be the width the card will really get, and the floor of 40 must match the
// one in posicionar, or chips would wrap differently from what was measured.
int LinhaPessoa::altura(const PessoaCadastro& p, bool podeEditar, int largura) {
    const double chips = arranjarChips(p, podeEditar, std::max(40, largura - kTextoX - kPad), nullptr);
    return kPad + kLinha1 + kLinha2 + kGapChips + static_cast<int>(chips) + kPad + kGap;
}

void LinhaPessoa::manter(const PessoaCadastro& pessoa, bool podeEditar) {
    // Compares the contents, which reads the old person. When they are equal the pointer still has
    // to move, since the old data may be released right after this call.
    if (pessoa_ && *pessoa_ == pessoa && podeEditar_ == podeEditar)
        pessoa_ = &pessoa;
    else
        definir(pessoa, podeEditar);
}

// Never reads the previous person, so it can be called on a reused card whose old data is already
// gone.
void LinhaPessoa::definir(const PessoaCadastro& pessoa, bool podeEditar) {
    pessoa_ = &pessoa;
    podeEditar_ = podeEditar;
    setObjectName(QStringLiteral("pessoa-%1").arg(pessoa.id));
    menu_->setObjectName(QStringLiteral("menu-pessoa-%1").arg(pessoa.id));
    menu_->setVisible(podeEditar);
    // Chips are few per person: rebuilt for each person shown.
    for (auto* c : chips_) delete c;
    chips_.clear();
    for (const auto& cartao : pessoa.cartoes) {
        auto* chip = new ChipCartao(cartao, podeEditar, this);
        // Copied so that the click handler holds the id itself and not a reference into the data.
        const qint64 id = cartao.id;
        if (podeEditar) connect(chip, &QAbstractButton::clicked, this, [this, id] { Q_EMIT cartaoTocado(id); });
        // A child added to a parent that is already visible stays hidden until it is shown.
        chip->show();
        chips_.push_back(chip);
    }
    // Created the first time an editable person is shown, then kept and only hidden or shown,
    // unlike the card chips.
    if (podeEditar && !vincular_) {
        vincular_ = new BotaoPintado(kVincular, QStringLiteral("add_card_rounded"), estiloVincular(), this);
        connect(vincular_, &QAbstractButton::clicked, this, &LinhaPessoa::vincularPedido);
    }
    if (vincular_) {
        vincular_->setVisible(podeEditar);
        vincular_->setObjectName(QStringLiteral("btn-vincular-%1").arg(pessoa.id));
    }
    QString estado;
    // Deactivated wins over present, in the same order as the pill in paintEvent.
    if (!pessoa.ativo)
        estado = QStringLiteral("Desativada");
    else if (pessoa.presente)
        estado = QStringLiteral("Presente agora");
    const QString nome = pessoa.nome.trimmed().isEmpty() ? QStringLiteral("?") : pessoa.nome;
    setAccessibleName(nome);
    // Reached alone (Tab), each button says whose row it acts on.
    menu_->setAccessibleName(QStringLiteral("Mais ações: ") + nome);
    if (vincular_) vincular_->setAccessibleName(kVincular + QStringLiteral(": ") + nome);
    QStringList desc{detalhes(pessoa)};
    if (!estado.isEmpty()) desc << estado;
    if (pessoa.cartoes.empty()) desc << kSemCartao;
    for (const auto& c : pessoa.cartoes) desc << ChipCartao::rotuloAcessivel(c);
    setAccessibleDescription(desc.join(QStringLiteral(", ")));
    // A reused card may keep its size and get no resize event, so the new chips are placed here.
    posicionar();
    update();
}

// The order here becomes the Tab order the list sets up: menu, card chips, then the link chip.
// Buttons hidden for lack of edit rights are left out, as are chips that take no focus.
QList<QWidget*> LinhaPessoa::focaveis() const {
    QList<QWidget*> out;
    if (podeEditar_) out << menu_;
    for (auto* c : chips_)
        if (c->focusPolicy() != Qt::NoFocus) out << c;
    if (vincular_ && podeEditar_) out << vincular_;
    return out;
}

void LinhaPessoa::resizeEvent(QResizeEvent*) {
    posicionar();
}

void LinhaPessoa::posicionar() {
    if (!pessoa_) return;
    const QSize m = menu_->sizeHint();
    // The button's right edge lands 8 pixels from the card's edge, half the usual padding.
    menu_->setGeometry(width() - kPad - m.width() + 8, kPad - 6, m.width(), m.height());
    std::vector<QRectF> rects;
    const double topo = kPad + kLinha1 + kLinha2 + kGapChips;
    arranjarChips(*pessoa_, podeEditar_, std::max(40, width() - kTextoX - kPad), &rects);
    size_t i = 0;
    // There is one chip for each card, in the same order: definir builds them so, and manter only
    // switches to equal data. Indexing the rectangles relies on that.
    for (auto* c : chips_) c->setGeometry(rects[i++].translated(kTextoX, topo).toRect());
    if (pessoa_->cartoes.empty()) ++i;  // the "Sem cartão" note is painted
    if (vincular_ && podeEditar_) vincular_->setGeometry(rects[i].translated(kTextoX, topo).toRect());
}

void LinhaPessoa::paintEvent(QPaintEvent*) {
    if (!pessoa_) return;
    const PessoaCadastro& pessoa = *pessoa_;
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gap below belongs to the widget but stays unpainted. The half pixel centres the 1-pixel
    // border on whole pixels, which keeps it sharp.
    const QRectF card = QRectF(0, 0, width(), height() - kGap).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pal.border, 1));
    p.setBrush(pal.surface);
    p.drawRoundedRect(card, raio::cartao, raio::cartao);

    desenho::avatar(p, QPointF(kPad + kAvatar / 2.0, kPad + kAvatar / 2.0), kAvatar / 2.0,
                    desenho::inicial(pessoa.nome), pessoa.ativo ? QColor::fromRgba(corAvatar(pessoa)) : pal.muted);

    // Name, then the pill.
    QString pill;
    QColor pillFundo, pillTexto;
    if (!pessoa.ativo) {
        pill = QStringLiteral("Desativada");
        pillFundo = pal.surfaceAlt;
        pillTexto = pal.muted;
    } else if (pessoa.presente) {
        pill = QStringLiteral("Presente agora");
        pillFundo = QColor::fromRgba(kPillPresenteFundo);
        pillTexto = QColor::fromRgba(kPillPresenteTexto);
    }
    // Keeps 36 pixels free for the menu button when there is one.
    const double direita = width() - kPad - (podeEditar_ ? 36 : 0);
    const QSizeF tp = pill.isEmpty() ? QSizeF() : tamanhoPill(pill);
    const QFontMetricsF fmNome(fonteNome());
    // The pill is never shortened; the name gives way. On an editable card 600 wide the text ends
    // at 600 - 16 - 36 = 548, which leaves 480 for the name, less the pill and 8 pixels of gap.
    const double maxNome = std::max(0.0, direita - kTextoX - (pill.isEmpty() ? 0 : tp.width() + 8));
    const QString nome = fmNome.elidedText(pessoa.nome, Qt::ElideRight, maxNome);
    p.setFont(fonteNome());
    p.setPen(pessoa.ativo ? pal.text : pal.muted);
    const QRectF rNome(kTextoX, kPad, fmNome.horizontalAdvance(nome) + 1, kLinha1);
    p.drawText(rNome, Qt::AlignVCenter | Qt::AlignLeft, nome);
    if (!pill.isEmpty())
        pintarPill(p, QRectF(rNome.right() + 8, kPad + (kLinha1 - tp.height()) / 2, tp.width(), tp.height()), pill,
                      pillFundo, pillTexto);

    const QFontMetricsF fmDet(fonteDetalhes());
    p.setFont(fonteDetalhes());
    p.setPen(pal.muted);
    p.drawText(QRectF(kTextoX, kPad + kLinha1, direita - kTextoX, kLinha2), Qt::AlignVCenter | Qt::AlignLeft,
               fmDet.elidedText(detalhes(pessoa), Qt::ElideRight, direita - kTextoX));

    if (pessoa.cartoes.empty()) {
        p.setFont(AppText::muted(tipo::nota));
        p.drawText(QRectF(kTextoX, kPad + kLinha1 + kLinha2 + kGapChips, larguraSemCartao(), kChipAltura),
                   Qt::AlignVCenter | Qt::AlignLeft, kSemCartao);
    }
    if (hasFocus() && focoTeclado_) anelDeFoco(p, card.adjusted(1, 1, -1, -1), raio::cartao - 1, pal.text);
}

bool LinhaPessoa::teclaQueNavega(int tecla) {
    switch (tecla) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

void LinhaPessoa::keyPressEvent(QKeyEvent* e) {
    // The card doesn't know its neighbours, so these keys go to the list, which moves the focus.
    if (teclaQueNavega(e->key())) {
        Q_EMIT teclaNavegacao(e->key());
        return;
    }
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (podeEditar_) {
                Q_EMIT menuPedido();
                return;
            }
            break;
        default:
            break;
    }
    // The base class ignores the key, which lets it travel on to the parent; Enter ends up here
    // too when editing is not allowed.
    QWidget::keyPressEvent(e);
}

void LinhaPessoa::contextMenuEvent(QContextMenuEvent* e) {
    if (!podeEditar_) return QWidget::contextMenuEvent(e);
    Q_EMIT menuPedido();
}

void LinhaPessoa::focusInEvent(QFocusEvent* e) {
    // The ring is for keyboard users. OtherFocusReason counts because the list uses it when the
    // arrow keys move to a row; a mouse click leaves the ring off.
    focoTeclado_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                   e->reason() == Qt::OtherFocusReason || e->reason() == Qt::ShortcutFocusReason;
    update();
    // Tells the list that this row is now the current one, whichever way the focus arrived.
    Q_EMIT focado();
    QWidget::focusInEvent(e);
}

void LinhaPessoa::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

void LinhaPessoa::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(e);
}

}  // namespace portiva
