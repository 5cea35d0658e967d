#include "widgets/tema_aplicacao.h"

#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"
#include "widgets/regra_roda.h"
#include "widgets/tema.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QScroller>
#include <QStyle>

// The resource lives in a static library; nothing else references it.
static void registrarRecursoPortiva() {
    Q_INIT_RESOURCE(portiva);
    Q_INIT_RESOURCE(portiva_fontes);
    Q_INIT_RESOURCE(portiva_rasters);
}

namespace portiva {

void iniciarRecursos() {
    static const bool feito = [] {
        registrarRecursoPortiva();
        garantirFontes();
        instalarAcessibilidade();
        instalarRegraDaRoda();
        return true;
    }();
    (void)feito;
}

namespace {
QString hex(QColor c) {
    return c.name(QColor::HexArgb);
}
}  // namespace

TemaQt buildTheme(Brilho brilho) {
    const AppPalette& p = AppPalette::para(brilho);
    const bool escuro = brilho == Brilho::Escuro;
    const QColor amber = QColor::fromRgba(cores::amber);
    const QColor acentoTexto = escuro ? amber : QColor::fromRgba(cores::amberEscuro);

    QPalette q;
    q.setColor(QPalette::Window, p.bg);
    q.setColor(QPalette::WindowText, p.text);
    q.setColor(QPalette::Base, p.surface);
    q.setColor(QPalette::AlternateBase, p.surfaceAlt);
    q.setColor(QPalette::Text, p.text);
    q.setColor(QPalette::PlaceholderText, p.muted);
    q.setColor(QPalette::Button, p.surface);
    q.setColor(QPalette::ButtonText, p.text);
    q.setColor(QPalette::Highlight, amber);
    q.setColor(QPalette::HighlightedText, Qt::black);
    q.setColor(QPalette::Link, acentoTexto);
    // No widget here shows bright text or visited links (no item views, no
    // text browsers): those two roles carry the scroll-bar handle's colours,
    // which the application style sheet reads as palette(link-visited) and
    // palette(bright-text), so that the sheet is the same in both themes.
    q.setColor(QPalette::LinkVisited, QColor(p.muted.red(), p.muted.green(), p.muted.blue(), 90));
    q.setColor(QPalette::BrightText, QColor(p.muted.red(), p.muted.green(), p.muted.blue(), 160));
    q.setColor(QPalette::ToolTipBase, QColor::fromRgba(cores::barraMensagem));
    q.setColor(QPalette::ToolTipText, Qt::white);
    // Bevel roles of the style: dividers and outlines in the palette's border colour.
    q.setColor(QPalette::Light, p.surface);
    q.setColor(QPalette::Midlight, p.border);
    q.setColor(QPalette::Mid, p.border);
    q.setColor(QPalette::Dark, p.border);
    q.setColor(QPalette::Shadow, escuro ? QColor(0, 0, 0) : QColor(0, 0, 0, 60));
    for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        q.setColor(QPalette::Disabled, papel, p.muted);

    TemaQt t;
    t.paleta = q;
    // The same text in both themes, so that a switch never replaces it (that
    // polishes every widget again: about 150 ms with every tab built); the
    // colours that follow the theme come from the palette.
    t.folha = QStringLiteral(
                  "QToolTip { background-color: %1; color: #FFFFFF; border: none; padding: 6px 8px; }\n"
                  "QLineEdit[semPainel=\"true\"] { background: transparent; border: none; }\n"
                  // Thin scroll bars in the palette, without the platform's arrow buttons.
                  "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }\n"
                  "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }\n"
                  "QScrollBar::handle { background: palette(link-visited); border-radius: 3px; }\n"
                  "QScrollBar::handle:hover { background: palette(bright-text); }\n"
                  "QScrollBar::handle:vertical { min-height: 32px; }\n"
                  "QScrollBar::handle:horizontal { min-width: 32px; }\n"
                  "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }\n"
                  "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
                  .arg(hex(QColor::fromRgba(cores::barraMensagem)));
    return t;
}

void aplicarTemaNaAplicacao(Brilho brilho, bool comFolha) {
    (void)sistemaEscuro();  // remember the system palette before ours replaces it
    const TemaQt t = buildTheme(brilho);
    const bool mudou = QApplication::palette() != t.paleta;
    QApplication::setPalette(t.paleta);
    if (comFolha && qApp->styleSheet() != t.folha) {
        qApp->setStyleSheet(t.folha);
    } else if (mudou && !qApp->styleSheet().isEmpty()) {
        // The sheet reads palette() when a widget is polished: the scroll bars
        // already polished, the only widgets it colours from the palette, are
        // polished again, and only they.
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<QScrollBar*>(w)) {
                w->style()->unpolish(w);
                w->style()->polish(w);
                w->update();
            }
    }
    Tema::atual().aplicar(brilho);
}

bool sistemaEscuro() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Asked anew on each call, so a change of the desktop setting while the app runs is seen; an
    // Unknown scheme counts as not dark. The branch for older Qt keeps its first answer for the
    // whole run, so its first call has to come before setPalette.
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    // Qt 6.4 has no colour-scheme hint: the platform palette (taken before
    // the app installs its own) tells a dark desktop by its window colour.
    static const bool escuro = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return escuro;
#endif
}

void campoSemPainel(QLineEdit* campo) {
    campo->setFrame(false);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    campo->setPalette(p);
    // Matched by the QLineEdit[semPainel="true"] rule of buildTheme. Qt does not re-evaluate
    // property selectors when a property changes, so call this before the field is first shown.
    campo->setProperty("semPainel", true);
}

void arrastarParaRolar(QAbstractScrollArea* area) {
    if (!area) return;
    // Gesture and scroller are both attached to the viewport, the widget that receives the mouse
    // events over the content.
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* s = QScroller::scroller(area->viewport());
    // This is a copy: the changes below take effect only through setScrollerProperties at the end.
    QScrollerProperties props = s->scrollerProperties();
    // Clicks reach buttons and fields at once; only a real drag scrolls.
    props.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    // The overshoot settings together make the content stop at its ends instead of being pulled
    // past them and springing back.
    props.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    s->setScrollerProperties(props);
}

}  // namespace portiva
