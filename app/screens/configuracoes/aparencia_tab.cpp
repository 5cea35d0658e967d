/*
 * Shows the theme choices as a row of tiles and keeps the selected one in step with the
 * controller. A click only asks the controller for a mode through trocarTema; the tiles change
 * when temaMudou reaches sincronizar, which sets the state of every tile from the controller's
 * current mode. Each tile turns that state into a fraction from 0 to 1, and its painting blends
 * colours and border width by it.
 */
#include "screens/configuracoes/aparencia_tab.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "widgets/acessibilidade.h"
#include "widgets/app_card.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_base.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/estilo.h"
#include "widgets/etiqueta_em_breve.h"
#include "widgets/fluxo_layout.h"
#include "widgets/icones.h"
#include "widgets/interruptor.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace portiva {

namespace {

QColor misturar(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// ---------------------------------------------------------------- theme tiles

struct InfoTema {
    ThemeMode modo;
    const char* rotulo;
    const char* icone;
    const char* nome;
};

// Row order is tile order on screen. The modes must differ, since each is the key of its tile in
// blocos_.
const InfoTema kTemas[] = {
    {ThemeMode::Light, "Claro", "light_mode_rounded", "tema-claro"},
    {ThemeMode::Dark, "Escuro", "dark_mode_rounded", "tema-escuro"},
    {ThemeMode::System, "Sistema", "brightness_auto_rounded", "tema-sistema"},
};

// One theme: icon over label in a rounded tile. Selected: amber-soft fill,
// amber border and icon; the change fades over kDuracaoMs.
class BlocoTema : public BotaoBase {
public:
    static constexpr int kDuracaoMs = 180;

    BlocoTema(const InfoTema& info, QWidget* parent) : BotaoBase(parent), icone_(QString::fromLatin1(info.icone)) {
        definirPapel(this, QAccessible::RadioButton);
        setObjectName(QString::fromLatin1(info.nome));
        setText(QString::fromUtf8(info.rotulo));
        setAccessibleName(text());
        setAccessibleDescription(QStringLiteral("Tema do aplicativo"));
        // Checked only follows the controller (a click on the chosen tile keeps it chosen).
        setCheckable(true);
        // With auto-exclusion Qt would uncheck the sibling tiles itself, bypassing setSelecionado
        // and its fade.
        setAutoExclusive(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        anim_.setDuration(kDuracaoMs);
        connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            selecao_ = v.toDouble();
            update();
        });
    }

    void setSelecionado(bool sim) {
        // The flag alone is not enough to stop here: during a fade it already holds the target
        // while selecao_ is still on its way.
        if (sim == isChecked() && anim_.state() != QAbstractAnimation::Running && selecao_ == (sim ? 1.0 : 0.0)) return;
        setChecked(sim);
        anim_.stop();
        // A hidden tile jumps to its final look, so the constructor's first sincronizar does not
        // make the tab open with a fade.
        if (!isVisible()) {
            selecao_ = sim ? 1 : 0;
            update();
            return;
        }
        // Starts from the value on screen, so a choice reversed at 0.4 fades from 0.4 to 0 without
        // a jump. Both ends are doubles because the animation needs matching types to interpolate.
        anim_.setStartValue(selecao_);
        anim_.setEndValue(sim ? 1.0 : 0.0);
        anim_.start();
    }

    QSize sizeHint() const override { return {96, 88}; }
    // Paint gives the label width() - 8, so the 16 added here leaves room to spare: a 40.2 wide
    // text asks for 57 and is offered 49.
    QSize minimumSizeHint() const override {
        const QFontMetricsF fm(AppText::strong(tipo::nota));
        return {qCeil(fm.horizontalAdvance(text()) + 16), 88};
    }

protected:
    // Qt calls this on a click, and the default would toggle the check; left empty, clicked() is
    // still emitted but only setSelecionado changes the state.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        const QColor ambar = QColor::fromRgba(cores::amber);
        const double t = selecao_;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The border grows from 1 to 2 with the selection, and the box is inset by half of it so
        // the stroke stays inside the widget.
        const double largura = 1 + t;
        const QRectF caixa = QRectF(rect()).adjusted(largura / 2, largura / 2, -largura / 2, -largura / 2);
        constexpr double kRaio = raio::campo;
        p.setPen(QPen(misturar(pal.border, ambar, t), largura));
        p.setBrush(misturar(pal.surfaceAlt, pal.amberSoft, t));
        p.drawRoundedRect(caixa, kRaio, kRaio);
        if (const QColor veu = veuDeEstado(pal.text, 0.04, 0.08); veu.alpha()) {
            p.setPen(Qt::NoPen);
            p.setBrush(veu);
            p.drawRoundedRect(caixa, kRaio, kRaio);
        }
        const QFont fonte = AppText::strong(tipo::nota);
        const QFontMetricsF fm(fonte);
        constexpr double kIcone = 26, kVao = 8;
        // Centres icon, gap and label as one block: at height 88 with a 16 high font, the icon
        // starts at 19 and the label at 53.
        const double topo = (height() - kIcone - kVao - fm.height()) / 2;
        desenharIcone(p, QRectF((width() - kIcone) / 2, topo, kIcone, kIcone), icone_, misturar(pal.muted, ambar, t));
        p.setFont(fonte);
        p.setPen(pal.text);
        p.drawText(QRectF(4, topo + kIcone + kVao, width() - 8, fm.height()), Qt::AlignCenter,
                   fm.elidedText(text(), Qt::ElideRight, width() - 8));
        if (mostrarAnel()) anelDeFoco(p, QRectF(rect()).adjusted(-0.5, -0.5, 0.5, 0.5), kRaio + 1, pal.text);
    }

private:
    QString icone_;
    QVariantAnimation anim_;
    // What is drawn, as opposed to isChecked(), which is what was chosen; the two differ while a
    // fade runs.
    double selecao_ = 0;
};

// Both parameters are taken by value so that the coroutine keeps its own copies across the
// suspension.
QCoro::Task<> trocarTema(QPointer<AppController> app, ThemeMode modo) {
    if (app) co_await app->setThemeMode(modo);
}

}  // namespace

AparenciaTab::AparenciaTab(AppController& app, QWidget* parent) : QWidget(parent), app_(&app) {
    setObjectName(QStringLiteral("aba-aparencia"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* lista = new PageList;
    l->addWidget(lista);

    auto* card = cartaoComTitulo(QStringLiteral("card-aparencia"), QStringLiteral("Aparência"));
    card->corpo()->addWidget(textoMudo(QStringLiteral("Tema do aplicativo neste aparelho.")));
    card->corpo()->addSpacing(espaco::grande);
    auto* linha = new QWidget;
    linha->setObjectName(QStringLiteral("blocos-tema"));
    definirPapel(linha, QAccessible::Grouping);
    linha->setAccessibleName(QStringLiteral("Tema do aplicativo"));
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(espaco::padrao);
    for (const InfoTema& info : kTemas) {
        auto* bloco = new BlocoTema(info, linha);
        const ThemeMode modo = info.modo;
        connect(bloco, &QAbstractButton::clicked, this,
                [this, modo] { semAguardar(trocarTema(app_, modo), "preferências: trocarTema"); });
        h->addWidget(bloco, 1);
        blocos_.insert(static_cast<int>(modo), bloco);
    }
    card->corpo()->addWidget(linha);
    lista->adicionar(card);

    // The signal reports only later changes, so the current mode is applied once by hand, after
    // the loop has filled blocos_.
    connect(&app, &AppController::temaMudou, this, &AparenciaTab::sincronizar);
    sincronizar();
}

// Null for a mode that has no tile.
BotaoBase* AparenciaTab::bloco(ThemeMode modo) const {
    return blocos_.value(static_cast<int>(modo));
}

// The downcast relies on the constructor's loop, which inserts nothing but BlocoTema.
void AparenciaTab::sincronizar() {
    if (!app_) return;
    for (auto it = blocos_.cbegin(); it != blocos_.cend(); ++it)
        static_cast<BlocoTema*>(it.value())->setSelecionado(it.key() == static_cast<int>(app_->themeMode()));
}

QWidget* criarAparenciaTab(AppController& app) {
    return new AparenciaTab(app);
}

}  // namespace portiva
