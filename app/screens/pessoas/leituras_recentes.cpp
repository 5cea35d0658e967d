/*
 * Polls the server for recently read cards and shows each as a chip that can be picked. The timer,
 * the application state and the window's events all lead to buscar(), which skips its turn while
 * paused or while another fetch is running. Its outcome goes into leituras_ and situacao_, and
 * reconstruir() then matches the chips to the list by uid. The first list that arrives becomes the
 * baseline against which later readings count as new.
 */
#include "screens/pessoas/leituras_recentes.h"

#include "core/tarefa.h"
#include "models/texto.h"
#include "screens/pessoas/desenho.h"
#include "widgets/estilo.h"
#include "widgets/fluxo_layout.h"
#include "widgets/medidas.h"
#include "widgets/painel_arredondado.h"
#include "widgets/pill.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace portiva {

namespace {
// Shared by sizeHint() and paintEvent(); the two must lay the chip out alike, or the text would be
// cut at its natural size.
constexpr int kPadX = 12, kPadY = 9, kGapLinhas = 3;

QFont fonteUid() {
    QFont f = AppText::fonte(tipo::corpo, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return f;
}
QFont fonteSegunda() {
    return AppText::muted(tipo::detalhe);
}
const QString kNovo = QStringLiteral("novo");
}  // namespace

// ---------------------------------------------------------------- ChipLeitura

ChipLeitura::ChipLeitura(const LeituraCartao& leitura, bool novo, bool selecionado, QWidget* parent)
    : BotaoBase(parent), leitura_(leitura), novo_(novo) {
    setObjectName(QStringLiteral("leitura-") + leitura.uid);
    setCheckable(true);
    setChecked(selecionado);
    // segundaLinha() reads leitura_, which the initialiser list has already set.
    setAccessibleName(QStringLiteral("Cartão ") + leitura.uid + QStringLiteral(", lido em ") + segundaLinha() +
                      (novo ? QStringLiteral(", novo") : QString()));
}

// Brings a kept chip up to date on each rebuild without replacing it.
void ChipLeitura::atualizar(const LeituraCartao& leitura, bool novo, bool selecionado) {
    // Done before the early return, because the selection can change while the reading stays the
    // same.
    setChecked(selecionado);
    if (leitura == leitura_ && novo == novo_) return;
    leitura_ = leitura;
    novo_ = novo;
    setAccessibleName(QStringLiteral("Cartão ") + leitura.uid + QStringLiteral(", lido em ") + segundaLinha() +
                      (novo ? QStringLiteral(", novo") : QString()));
    // A longer second line or a new pill changes sizeHint(), so the layout must ask for it again;
    // update() alone would only repaint at the old size.
    updateGeometry();
    update();
}

QString ChipLeitura::segundaLinha() const {
    QString s = isolado(leitura_.dispositivo) + QStringLiteral(" · ") + isolado(leitura_.quando);
    // The count appears from two readings on: one adds nothing, three add " · 3×". arg() runs on
    // this literal only, so a percent sign in the device name is left alone.
    if (leitura_.leituras >= 2) s += QStringLiteral(" · %1×").arg(leitura_.leituras);
    return s;
}

QSize ChipLeitura::sizeHint() const {
    const QFontMetricsF uid(fonteUid()), seg(fonteSegunda());
    double l1 = uid.horizontalAdvance(leitura_.uid);
    if (novo_) l1 += 6 + tamanhoPill(kNovo).width();
    const double w = std::max(l1, seg.horizontalAdvance(segundaLinha()));
    // The wider of the two lines decides. Lines of 80.4 and 120.3 give 120.3 + 24 + 2 = 146.3,
    // rounded up to 147 so that no fraction of a pixel cuts the text.
    return {qCeil(w + 2 * kPadX + 2), qCeil(2 * kPadY + uid.height() + kGapLinhas + seg.height())};
}

void ChipLeitura::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool destaque = isChecked() || novo_;
    // The outline is centred on its path, so the rectangle shrinks by half the stroke: 0.8 on each
    // side for a stroke of 1.6. Otherwise the widget's edge would clip it.
    const double traco = destaque ? 1.6 : 1.0;
    const QRectF r = QRectF(rect()).adjusted(traco / 2, traco / 2, -traco / 2, -traco / 2);
    p.setPen(QPen(destaque ? QColor::fromRgba(cores::amber) : pal.border, traco));
    // A new chip shares the amber outline with a selected one; the soft fill marks the selected
    // one alone.
    p.setBrush(isChecked() ? pal.amberSoft : pal.surface);
    p.drawRoundedRect(r, raio::padrao, raio::padrao);
    p.setPen(Qt::NoPen);
    // The state veil is a second pass over the same shape, laid before the text so that it does
    // not tint it.
    p.setBrush(veuDeEstado(pal.text));
    p.drawRoundedRect(r, raio::padrao, raio::padrao);
    const QFontMetricsF uid(fonteUid()), seg(fonteSegunda());
    const double largura = width() - 2 * kPadX;
    p.setPen(pal.text);
    p.setFont(fonteUid());
    // Room for the pill is set aside first, so a long uid is elided instead of pushing the pill
    // out. In a chip 120 wide, 96 remain inside the padding; a pill of 34 and its gap of 6 leave
    // the uid at most 56.
    const double wUid =
        std::min(uid.horizontalAdvance(leitura_.uid), largura - (novo_ ? 6 + tamanhoPill(kNovo).width() : 0));
    p.drawText(QRectF(kPadX, kPadY, wUid + 1, uid.height()), Qt::AlignLeft | Qt::AlignVCenter,
               uid.elidedText(leitura_.uid, Qt::ElideRight, wUid + 1));
    if (novo_) {
        const QSizeF tp = tamanhoPill(kNovo);
        pintarPill(p, QRectF(kPadX + wUid + 6, kPadY + (uid.height() - tp.height()) / 2, tp.width(), tp.height()),
                      kNovo, QColor::fromRgba(cores::amber), Qt::black);
    }
    p.setPen(pal.muted);
    p.setFont(fonteSegunda());
    p.drawText(QRectF(kPadX, kPadY + uid.height() + kGapLinhas, largura, seg.height()),
               Qt::AlignLeft | Qt::AlignVCenter, seg.elidedText(segundaLinha(), Qt::ElideRight, largura));
    if (mostrarAnel()) anelDeFoco(p, r, raio::padrao, pal.text);
}

// ---------------------------------------------------------------- LeiturasRecentes

LeiturasRecentes::LeiturasRecentes(CadastroService servico, const QString& titulo,
                                   std::function<void(const QString&)> aoEscolher, std::chrono::milliseconds intervalo,
                                   QWidget* parent)
    : QWidget(parent), servico_(std::move(servico)), titulo_(titulo), aoEscolher_(std::move(aoEscolher)) {
    setObjectName(QStringLiteral("leituras-recentes"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->setSpacing(espaco::medio);
    // The status follows the title, on the next line when the title fills this one.
    auto* primeira = new QWidget;
    auto* linha = new FluxoLayout(primeira, espaco::curto, espaco::colado);
    tituloRotulo_ = new Rotulo(titulo, AppText::strong(tipo::nota), papel(&AppPalette::text));
    linha->addWidget(tituloRotulo_);
    status_ = new Rotulo(QString(), AppText::muted(tipo::legenda), papel(&AppPalette::muted));
    status_->setObjectName(QStringLiteral("leituras-status"));
    status_->hide();
    linha->addWidget(status_);
    l->addWidget(primeira);
    area_ = new QWidget;
    area_->setObjectName(QStringLiteral("leituras-area"));
    colunaArea_ = new QVBoxLayout(area_);
    colunaArea_->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area_);
    repintarComTema(this);

    // A change of application state does not wait for the next tick: the pause is worked out again
    // and, if it is off, a fetch starts at once.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState) {
        avaliarPausa();
        if (!pausado_) semAguardar(buscar(), "leituras: buscar");
    });
    timer_.setInterval(intervalo);
    connect(&timer_, &QTimer::timeout, this, [this] { semAguardar(buscar(), "leituras: buscar"); });
    // The timer keeps ticking while paused; buscar() turns those ticks away.
    timer_.start();
    // With nothing fetched yet this shows "Buscando…", and the call below fetches at once instead
    // of after a full interval.
    reconstruir();
    semAguardar(buscar(), "leituras: buscar");
}

LeiturasRecentes::~LeiturasRecentes() {
    if (janela_) janela_->removeEventFilter(this);
}

// Compares the reading count with the baseline. A card at 2 in the first list is new once it
// reaches 3, and a card absent from that list counts from 0. Until a first list arrives, nothing
// is new.
bool LeiturasRecentes::novo(const LeituraCartao& l) const {
    if (!contagemInicial_) return false;
    return l.leituras > contagemInicial_->value(l.uid, 0);
}

void LeiturasRecentes::setSelecionado(const QString& uid) {
    if (uid == selecionado_) return;
    selecionado_ = uid;
    reconstruir();
}

// The top-level window can differ from one show to the next if the widget is moved to another
// parent, so the filter is taken off the old window and put on the current one.
void LeiturasRecentes::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Follow the window's minimise and hide.
    if (window() != janela_) {
        if (janela_) janela_->removeEventFilter(this);
        janela_ = window();
        janela_->installEventFilter(this);
    }
}

bool LeiturasRecentes::eventFilter(QObject* o, QEvent* e) {
    if (o == janela_ &&
        (e->type() == QEvent::WindowStateChange || e->type() == QEvent::Hide || e->type() == QEvent::Show)) {
        // Fetches only on the step from paused to running, so other changes of window state cause
        // no extra request.
        const bool antes = pausado_;
        avaliarPausa();
        if (antes && !pausado_) semAguardar(buscar(), "leituras: buscar");
    }
    // The event is only observed; the base class decides the return value, so the window still
    // handles it.
    return QWidget::eventFilter(o, e);
}

// Only sets pausado_; the callers decide whether to fetch. Before the first show janela_ is not
// set and the application state alone counts. An application that is merely inactive, behind
// another one, is not paused.
void LeiturasRecentes::avaliarPausa() {
    const Qt::ApplicationState estado = QGuiApplication::applicationState();
    bool pausa = estado == Qt::ApplicationSuspended || estado == Qt::ApplicationHidden;
    if (janela_) pausa = pausa || janela_->isMinimized() || !janela_->isVisible();
    pausado_ = pausa;
}

QCoro::Task<> LeiturasRecentes::buscar() {
    if (buscando_ || pausado_) co_return;
    // Raised before the wait, so a tick during a slow request does not start a second one.
    buscando_ = true;
    QPointer<LeiturasRecentes> self(this);
    // A copy for the request to run on, since this widget may be destroyed while it is under way.
    const CadastroService servico = servico_;
    std::optional<std::vector<LeituraCartao>> lista;
    QString situacao;
    try {
        lista = co_await servico.leituras();
        situacao = QString::fromUtf8(kAtualiza);
    } catch (const ApiException& e) {
        // A non-zero status means the server answered with an error; zero is reported as no
        // connection.
        situacao = QString::fromUtf8(e.status ? kIndisponivel : kSemConexao);
    } catch (...) {
        situacao = QString::fromUtf8(kSemConexao);
    }
    if (!self) co_return;
    // After a failure the old list stays, so the chips remain and only the status text changes.
    if (lista) {
        // The baseline is taken once, from the first successful list, and has to be read before
        // that list is moved into leituras_ below.
        if (!contagemInicial_) {
            QHash<QString, qint64> inicial;
            for (const auto& l : *lista) inicial.insert(l.uid, l.leituras);
            contagemInicial_ = std::move(inicial);
        }
        leituras_ = std::move(*lista);
        carregou_ = true;
    }
    situacao_ = situacao;
    buscando_ = false;
    reconstruir();
}

// Shows either one note or the chips, from leituras_, carregou_, situacao_ and selecionado_. It
// also runs when only the selection changes.
void LeiturasRecentes::reconstruir() {
    status_->setText(QStringLiteral("· ") + situacao_);
    status_->setVisible(!situacao_.isEmpty());
    // Refreshed in place every few seconds: a chip is kept for as long as its
    // card is listed, so the focus, a screen reader's place and the pointer's
    // target stay; only cards that came or went add or remove a chip.
    QVBoxLayout* l = colunaArea_;
    // Switches the area to a note. Deleting the chips' container takes its chips and layout along
    // and leaves chips_ null, which makes the last branch create them again. A label with the same
    // object name is reused and only its text changes.
    const auto nota = [&](const QString& texto, const char* nome) {
        delete chips_.data();
        if (nota_ && nota_->objectName() == QLatin1String(nome)) {
            nota_->setText(texto);
            return;
        }
        delete nota_.data();
        nota_ = new Rotulo(texto, AppText::muted(tipo::nota), papel(&AppPalette::muted));
        nota_->setObjectName(QString::fromLatin1(nome));
        nota_->setWordWrap(true);
        l->addWidget(nota_);
    };
    // No list and no status yet means the first fetch has not ended; a failed one sets situacao_
    // and falls to the next branch.
    if (!carregou_ && situacao_.isEmpty()) {
        nota(QStringLiteral("Buscando…"), "leituras-buscando");
    } else if (leituras_.empty()) {
        // carregou_ tells an empty answer apart from never having had one, and only the latter
        // asks for the UID to be typed.
        nota(carregou_ ? QStringLiteral("Nenhum cartão novo lido ainda. Passe o cartão na catraca.")
                       : QStringLiteral("Não foi possível buscar os cartões lidos agora. Digite o UID abaixo."),
             "leituras-vazio");
    } else {
        delete nota_.data();
        if (!chips_) {
            chips_ = new QWidget;
            chips_->setObjectName(QStringLiteral("leituras-chips"));
            fluxo_ = new FluxoLayout(chips_, espaco::pequeno, espaco::pequeno);
            fluxo_->setContentsMargins(0, 0, 0, 0);
            l->addWidget(chips_);
        }
        FluxoLayout* fluxo = fluxo_;
        QHash<QString, ChipLeitura*> antigos;
        // Emptying the layout removes its items but not the chips, which stay children of chips_
        // until they are added again or deleted. Adding them back in list order makes the chips
        // follow the server's order.
        while (QLayoutItem* item = fluxo->takeAt(0)) {
            if (auto* chip = qobject_cast<ChipLeitura*>(item->widget())) antigos.insert(chip->leitura().uid, chip);
            delete item;
        }
        for (const auto& leitura : leituras_) {
            // take() removes the match, so whatever is left in antigos after the loop belongs to
            // cards no longer listed.
            ChipLeitura* chip = antigos.take(leitura.uid);
            if (chip) {
                chip->atualizar(leitura, novo(leitura), leitura.uid == selecionado_);
            } else {
                chip = new ChipLeitura(leitura, novo(leitura), leitura.uid == selecionado_);
                // The handler keeps its own copy of the uid, because leitura refers to an element
                // of leituras_ that the next fetch replaces.
                const QString uid = leitura.uid;
                connect(chip, &QAbstractButton::clicked, this, [this, uid] {
                    if (aoEscolher_) aoEscolher_(uid);
                });
            }
            fluxo->addWidget(chip);
        }
        // Cards no longer listed: a focused one hands the focus to the first chip left.
        for (ChipLeitura* chip : std::as_const(antigos)) {
            // The focus moves before the delete below; otherwise Qt would choose the next holder
            // itself.
            if (chip->hasFocus() && fluxo->count() > 0) fluxo->itemAt(0)->widget()->setFocus(Qt::OtherFocusReason);
            delete chip;
        }
        fluxo->invalidate();
    }
    updateGeometry();
}

void LeiturasRecentes::paintEvent(QPaintEvent*) {
    pintarPainelContornado(this, Tema::atual().pal().surfaceAlt, 14);
}

}  // namespace portiva
