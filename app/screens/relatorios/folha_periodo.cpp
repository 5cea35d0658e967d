/*
 * Lets the user pick a start and an end day on one calendar and returns them to the awaiting
 * caller. escolher creates the sheet and waits; meanwhile escolherDia takes the days in turn as
 * first and second choice, and destacar redraws the range and the summary after each. Confirming
 * closes the sheet with a list of two dates, which escolher turns into a pair, and any other
 * result becomes no period. The range lives in inicio_ and fim_, apart from the calendar's own
 * selected date, which serves as the keyboard cursor.
 */
#include "screens/relatorios/folha_periodo.h"

#include "core/format.h"
#include "widgets/botao_enviar.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace portiva {

namespace {

// The month grid painted here: the range's fill and its ends as set, and the
// keyboard cursor as a ring, so it never passes for an end of the range.
class CalendarioPeriodo : public QCalendarWidget {
public:
    using QCalendarWidget::QCalendarWidget;

protected:
    // Draws the whole cell without calling the base, so the native selection mark does not appear.
    // The range reaches this method through the date formats that destacar sets.
    void paintCell(QPainter* p, const QRect& r, QDate dia) const override {
        const AppPalette& pal = Tema::atual().pal();
        const QTextCharFormat f = dateTextFormat(dia);
        // The grid also shows days of the neighbouring months. They are muted like the days
        // outside the limits, yet keep their fill, so a range that crosses a month's end still
        // looks continuous.
        const bool doMes = dia.month() == monthShown() && dia.year() == yearShown();
        const bool valido = dia >= minimumDate() && dia <= maximumDate();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The fill covers the full cell, so neighbouring days join into one band.
        if (f.background().style() != Qt::NoBrush) p->fillRect(r, f.background());
        QColor texto = f.foreground().style() != Qt::NoBrush ? f.foreground().color() : pal.text;
        if (!doMes || !valido) texto = pal.muted;
        const QFont fonte =
            AppText::fonte(tipo::corpoMenor, f.fontWeight() >= QFont::Bold ? QFont::Bold : QFont::Normal);
        p->setFont(fonte);
        p->setPen(texto);
        p->drawText(r, Qt::AlignCenter, QString::number(dia.day()));
        if (dia == selectedDate() && hasFocus()) {
            p->setPen(QPen(pal.text, 2));
            p->setBrush(Qt::NoBrush);
            // The ring sits 4 pixels inside the cell, so in a cell of 40 by 30 it measures 32 by
            // 22 and leaves the range's fill visible around it.
            p->drawRoundedRect(QRectF(r).adjusted(4, 4, -4, -4), raio::realce, raio::realce);
        }
        p->restore();
    }
    void focusInEvent(QFocusEvent* e) override {
        QCalendarWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QCalendarWidget::focusOutEvent(e);
        update();
    }
};

}  // namespace

FolhaPeriodo::FolhaPeriodo(QWidget* janela, QDate inicio, QDate fim, QDate minimo, QDate maximo)
    : Folha(janela), inicio_(inicio), fim_(fim) {
    setObjectName(QStringLiteral("folha-periodo"));
    auto* c = new QWidget;
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(24, 20, 24, 20);
    l->setSpacing(espaco::padrao);
    auto* titulo = new Rotulo(kTitulo, AppText::title(tipo::tituloFolha), papel(&AppPalette::text));
    titulo->setObjectName(QStringLiteral("titulo-folha"));
    l->addWidget(titulo);
    resumo_ = new Rotulo(QString(), AppText::strong(tipo::corpo), papel(&AppPalette::muted));
    resumo_->setObjectName(QStringLiteral("periodo-escolhido"));
    l->addWidget(resumo_);

    calendario_ = new CalendarioPeriodo;
    calendario_->setObjectName(QStringLiteral("calendario-periodo"));
    calendario_->setAccessibleName(kTitulo);
    calendario_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calendario_->setFirstDayOfWeek(Qt::Sunday);
    calendario_->setMinimumDate(minimo);
    calendario_->setMaximumDate(maximo);
    calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendario_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendario_->setGridVisible(false);
    calendario_->setMinimumHeight(300);
    // Only places the cursor: selecting by code does not emit clicked or activated, so no day is
    // chosen here. The limits are set first because the selected date has to lie within them.
    calendario_->setSelectedDate(fim_.isValid() ? fim_ : maximo);
    // The month bar and the weekday names in the palette, not the platform's.
    const AppPalette& pal = Tema::atual().pal();
    // The bar is the grid's surface with an outline, so it reads as a band on
    // the sheet in both themes; the month's menu arrow sits centred beside it.
    calendario_->setStyleSheet(
        QStringLiteral("#qt_calendar_navigationbar { background: %1; border: 1px solid %3; border-radius: 10px; }"
                       "#qt_calendar_navigationbar QToolButton { color: %2; font-weight: 600; padding: 4px 8px; }"
                       "#qt_calendar_monthbutton { padding-right: 20px; }"
                       "#qt_calendar_monthbutton::menu-indicator { subcontrol-origin: padding;"
                       " subcontrol-position: center right; right: 4px; }")
            .arg(pal.surface.name(), pal.text.name(), pal.border.name()));
    // Qt builds these buttons itself and they can be reached only by object name. If the name is
    // not found, the button keeps Qt's own icon.
    if (auto* b = calendario_->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
        b->setIcon(iconeQIcon(QStringLiteral("chevron_left"), QStringLiteral("rounded"), pal.text, 22));
        b->setAccessibleName(QStringLiteral("Mês anterior"));
    }
    if (auto* b = calendario_->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
        b->setIcon(iconeQIcon(QStringLiteral("chevron_right"), QStringLiteral("rounded"), pal.text, 22));
        b->setAccessibleName(QStringLiteral("Próximo mês"));
    }
    QTextCharFormat diaDaSemana;
    diaDaSemana.setForeground(pal.muted);
    // These formats colour the weekday header. paintCell reads the formats of single dates, so the
    // muted colour does not spread to the days.
    for (Qt::DayOfWeek d : {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday, Qt::Saturday, Qt::Sunday})
        calendario_->setWeekdayTextFormat(d, diaDaSemana);
    // A click or Enter chooses the day; arrows only move.
    connect(calendario_, &QCalendarWidget::clicked, this, &FolhaPeriodo::escolherDia);
    connect(calendario_, &QCalendarWidget::activated, this, &FolhaPeriodo::escolherDia);
    l->addWidget(calendario_);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* cancelar = new BotaoPintado(QStringLiteral("Cancelar"), QString(), estiloBotaoTexto());
    cancelar->setObjectName(QStringLiteral("btn-cancelar-periodo"));
    // Closing without a value gives an empty list in escolher, which means no period.
    connect(cancelar, &QAbstractButton::clicked, this, [this] { fechar(); });
    botoes->addWidget(cancelar);
    auto* aplicar = new BotaoEnviar(QStringLiteral("Aplicar"), QStringLiteral("check_rounded"));
    aplicar->setObjectName(QStringLiteral("btn-aplicar-periodo"));
    // Also works after only one choice: escolherDia has then set both ends to that day, so a
    // one-day period is confirmed. With no valid range the press does nothing.
    aplicar->setAoPressionar([this] {
        if (inicio_.isValid() && fim_.isValid()) fechar(QVariantList{inicio_, fim_});
    });
    botoes->addWidget(aplicar);
    l->addLayout(botoes);

    definirConteudo(c);
    // Needs the calendar and the summary label in place, and runs before the sheet opens so that
    // the given period is already marked.
    destacar();
    abrir();
    calendario_->setFocus(Qt::OtherFocusReason);
}

void FolhaPeriodo::escolherDia(QDate dia) {
    // The method is public, so the limits are checked here and not left to the calendar.
    if (!dia.isValid() || dia < calendario_->minimumDate() || dia > calendario_->maximumDate()) return;
    if (!esperandoFim_) {
        // Both ends take the first day, which keeps the range valid while the second is awaited.
        // Choosing the 10th and then the 5th gives 5 to 10, and a third choice of the 20th starts
        // over with 20 to 20.
        inicio_ = fim_ = dia;
        esperandoFim_ = true;
    } else {
        if (dia < inicio_) {
            // The old start has to move to the end before it is overwritten.
            fim_ = inicio_;
            inicio_ = dia;
        } else {
            fim_ = dia;
        }
        esperandoFim_ = false;
    }
    destacar();
}

// By now inicio_ and fim_ hold the new range, so clearing goes by the remembered one. On the first
// call that one is invalid and the loop does not run.
void FolhaPeriodo::destacar() {
    // Clear the days highlighted before, then mark the current range.
    for (QDate d = destacadoDe_; d.isValid() && d <= destacadoAte_; d = d.addDays(1))
        calendario_->setDateTextFormat(d, QTextCharFormat());
    const AppPalette& pal = Tema::atual().pal();
    QTextCharFormat meio;
    meio.setBackground(pal.amberSoft);
    meio.setForeground(pal.text);
    QTextCharFormat ponta;
    ponta.setBackground(QColor::fromRgba(cores::amber));
    ponta.setForeground(QColor::fromRgba(cores::preto));
    ponta.setFontWeight(QFont::Bold);
    // For the 5th to the 8th, 5 and 8 get the end format and 6 and 7 the middle one. A one-day
    // range gets the end format alone.
    if (inicio_.isValid() && fim_.isValid()) {
        for (QDate d = inicio_; d <= fim_; d = d.addDays(1))
            calendario_->setDateTextFormat(d, d == inicio_ || d == fim_ ? ponta : meio);
        // Remembered for the next call, which has to clear exactly these days.
        destacadoDe_ = inicio_;
        destacadoAte_ = fim_;
    }
    // During the wait for the second day fim_ equals inicio_, so the flag decides whether the end
    // is shown or asked for.
    const QString texto = inicio_.isValid()
                              ? isoParaBr(isoData(inicio_)) + QStringLiteral(" – ") +
                                    (esperandoFim_ ? QStringLiteral("escolha o fim") : isoParaBr(isoData(fim_)))
                              : QStringLiteral("Escolha o início");
    resumo_->setText(texto);
    calendario_->setAccessibleDescription(texto);
}

QCoro::Task<std::optional<FolhaPeriodo::Periodo>> FolhaPeriodo::escolher(QWidget* janela, QDate inicio, QDate fim,
                                                                         QDate minimo, QDate maximo) {
    auto* folha = new FolhaPeriodo(janela, inicio, fim, minimo, maximo);
    // The coroutine stays suspended here until the sheet closes, and the dates come only from the
    // closing value, not from the sheet's fields.
    const QVariant v = co_await Sobreposicao::aguardar(folha->aviso());
    const QVariantList par = v.toList();
    if (par.size() != 2) co_return std::nullopt;
    co_return Periodo{par[0].toDate(), par[1].toDate()};
}

}  // namespace portiva
