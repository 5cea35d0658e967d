/*
 * Tests the interface's shared pieces on their own, with no server: card data and its decoding,
 * the widgets that show it, the loading body, the bottom sheet, the theme, the shadow, the scroll
 * bar and the delivery of CSV files. Loads are coroutines suspended on a Gatilho, so the test
 * decides when, and in which order, they finish. A slot whose name ends in _data supplies the rows
 * for the slot of the same name. The theme is shared by the whole process, so init() puts it back
 * to light before every run.
 */
#include "amostras.h"
#include "core/api_client.h"
#include "core/salvar_arquivo.h"
#include "test_helpers.h"
#include "widgets/app_card.h"
#include "widgets/async_body.h"
#include "widgets/barra_mensagens.h"
#include "widgets/barra_rolagem_fina.h"
#include "widgets/card_grid.h"
#include "widgets/entrega_csv.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/folha.h"
#include "widgets/icon_tile.h"
#include "widgets/icone_widget.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/search_field.h"
#include "widgets/sobreposicao.h"
#include "widgets/stat_card.h"
#include "widgets/tab_refresh.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

using namespace portiva;
using namespace portiva::testes;

// QTest stores column values as metatypes. With these, a row of statCard_data() can hold "absent"
// as a value of its own, distinct from zero, false or an empty text.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QString>)

// Releases a controlled load when the test says so.
class Gatilho : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // Not remembered: an emission before the load has reached its co_await is lost, so a test
    // starts the load first and fires afterwards.
    void disparar();
};

namespace {

// The arguments are taken by value because the coroutine outlives the call. The trigger is a plain
// pointer, so it has to live as long as the load; the tests declare it before the body that uses
// it.
QCoro::Task<int> cargaControlada(Gatilho* g, int valor, bool falhar = false, QString msg = {}) {
    co_await qCoro(g, &Gatilho::disparar);
    if (falhar) throw ApiException(msg, 500);
    co_return valor;
}

// Fails with an error whose text is meant for developers. asyncBodyFalhaGenerica() checks that the
// user gets a general sentence in its place.
QCoro::Task<int> cargaQueQuebra(Gatilho* g) {
    co_await qCoro(g, &Gatilho::disparar);
    throw DecodingError("campo \"x\" deveria ser texto");
}

// Builds the label without a parent and hands it over as the content of the body. The label is the
// content itself, not something inside it, which is what lets textoDe() read it from conteudo().
QWidget* vistaDe(const int& v) {
    auto* l = new QLabel(QString::number(v));
    l->setObjectName(QStringLiteral("dados"));
    return l;
}

// Gives an empty text for a null pointer or for a widget that is not a label, so a missing widget
// shows up as a failed comparison and not as a crash.
QString textoDe(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

}  // namespace

// There are no data members. What could leak from one test into another is process-wide: the
// theme, the application style sheet, the environment variables and the shadow cache.
class TstCommon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Needed because tintaAdaptavel() and amostraClaraEEscura() end with the dark theme on, while
    // other tests compare colours with the current palette.
    void init() { Tema::atual().aplicar(Brilho::Claro); }

    void decodificaCardResumo();
    void decodificacaoEstritaFalha_data();
    void decodificacaoEstritaFalha();
    void statCard_data();
    void statCard();
    void statCardNuncaCortaTexto_data();
    void statCardNuncaCortaTexto();
    void iconeCardPorChave();
    void tintaAdaptavel();
    void cardGrid_data();
    void cardGrid();
    void asyncBodyCicloCompleto();
    void asyncBodyIgnoraCargaAntiga();
    void asyncBodyFalhaGenerica();
    void puxarParaAtualizar();
    void tabRefreshSegueATela();
    void folhaFecha_data();
    void folhaFecha();
    void folhaTamanho();
    void folhaSobreviveAJanela();
    void campoDeBusca();
    void entregaCsvAvisaComONomePedido();
    void amostraClaraEEscura();
    void trocaDeTemaMantemAFolha();
    void sombraEmPartesIgualAInteira_data();
    void sombraEmPartesIgualAInteira();
    void barraDeRolagemFina();
};

void TstCommon::decodificaCardResumo() {
    // "valor" arrives as text and must still become the number 1234.5, while the null in
    // "positiva" must count as absent and not as false.
    const auto j = Json::parse(R"({"chave":"acessos","label":"Acessos hoje","valor":"1234.5","sufixo":" kg",
        "variacao":-3.25,"positiva":null,"periodo":"vs. ontem","extra":"Pico às 12h"})");
    const CardResumo c = CardResumo::fromJson(j);
    QCOMPARE(c.chave, QStringLiteral("acessos"));
    QCOMPARE(c.valor, std::optional<double>(1234.5));
    QCOMPARE(c.sufixo, QStringLiteral(" kg"));
    QCOMPARE(c.variacao, std::optional<double>(-3.25));
    QVERIFY(!c.positiva);
    QCOMPARE(c.periodo, std::optional<QString>(QStringLiteral("vs. ontem")));
    QCOMPARE(c.extra, std::optional<QString>(QStringLiteral("Pico às 12h")));
    QVERIFY(!c.valorTexto);

    // No key is required: an empty object gives an empty card, not an error.
    const CardResumo vazio = CardResumo::fromJson(Json::object());
    QCOMPARE(vazio.chave, QString());
    QVERIFY(!vazio.valor && !vazio.variacao && !vazio.positiva && !vazio.periodo && !vazio.extra);

    const OpcaoValor o = OpcaoValor::fromJson(Json::parse(R"({"valor":7,"rotulo":"Sete"})"));
    // The option's value is given as the number 7 and has to come out as the text "7".
    QCOMPARE(o.valor, QStringLiteral("7"));
    QCOMPARE(o.rotulo, QStringLiteral("Sete"));
    QCOMPARE(OpcaoValor::fromJson(Json::object()), OpcaoValor{});
}

// Each row spoils the type of one optional field. These fields may be missing but are not
// converted: the number 1 is not taken for true, nor 30 for a text, in contrast to "valor", which
// accepts a number written as text.
void TstCommon::decodificacaoEstritaFalha_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("positiva texto") << R"({"positiva":"sim"})";
    QTest::newRow("positiva número") << R"({"positiva":1})";
    QTest::newRow("periodo número") << R"({"periodo":30})";
    QTest::newRow("extra objeto") << R"({"extra":{}})";
}

void TstCommon::decodificacaoEstritaFalha() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(DecodingError, CardResumo::fromJson(Json::parse(json.toStdString())));
}

void TstCommon::statCard_data() {
    QTest::addColumn<std::optional<double>>("valor");
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<std::optional<QString>>("valorTexto");
    QTest::addColumn<std::optional<double>>("variacao");
    QTest::addColumn<std::optional<bool>>("positiva");
    QTest::addColumn<std::optional<QString>>("periodo");
    QTest::addColumn<QString>("textoValor");
    QTest::addColumn<QString>("linha");  // "variacao", "sem-base" or ""
    QTest::addColumn<QString>("textoVariacao");
    QTest::addColumn<QString>("seta");
    // Colour expected for the arrow. Rows without a variation line give 0, which is not looked at.
    QTest::addColumn<QRgb>("cor");

    // Absent values with their type spelled out: the row operator checks the argument's type
    // against the column, and a bare std::nullopt would not match.
    const auto nada = std::optional<double>();
    const auto semTexto = std::optional<QString>();
    const auto semFlag = std::optional<bool>();
    const QString sobe = QStringLiteral("trending_up_rounded"), desce = QStringLiteral("trending_down_rounded");
    const QRgb verde = 0xFF16A34A, vermelho = 0xFFEF4444;

    QTest::newRow("sem valor nem variação") << nada << "" << semTexto << nada << semFlag << semTexto << "—"
                                            << ""
                                            << ""
                                            << "" << QRgb(0);
    // A period with no variation produces the line about the missing basis of comparison. The row
    // above, with neither, shows no line at all.
    QTest::newRow("sem variação, com período")
        << nada << "" << semTexto << nada << semFlag << std::optional<QString>("qualquer") << "—"
        << "sem-base"
        << ""
        << "" << QRgb(0);
    // A whole number gets no decimals and a dot between thousands. The suffix is appended as
    // given, so the space before "kg" comes from the data.
    QTest::newRow("inteiro com sufixo") << std::optional<double>(1234.0) << " kg" << semTexto << nada << semFlag
                                        << semTexto << "1.234 kg"
                                        << ""
                                        << ""
                                        << "" << QRgb(0);
    QTest::newRow("decimal") << std::optional<double>(42.56) << "%" << semTexto << nada << semFlag << semTexto
                             << "42,6%"
                             << ""
                             << ""
                             << "" << QRgb(0);
    // The ready-made text replaces the number and its suffix as well: the "x" does not appear.
    QTest::newRow("valorTexto vence") << std::optional<double>(3.0) << "x" << std::optional<QString>("2h 15min") << nada
                                      << semFlag << semTexto << "2h 15min"
                                      << ""
                                      << ""
                                      << "" << QRgb(0);
    // Zero counts as a rise, so it gets the plus sign, the upward arrow and green.
    QTest::newRow("variação zero é verde, para cima")
        << std::optional<double>(10.0) << "" << semTexto << std::optional<double>(0.0) << semFlag << semTexto << "10"
        << "variacao"
        << "+0,0%" << sobe << verde;
    // With no flag given, the sign alone decides the colour.
    QTest::newRow("queda sem positiva é vermelha")
        << std::optional<double>(10.0) << "" << semTexto << std::optional<double>(-5.0) << semFlag
        << std::optional<QString>("vs. mês anterior") << "10"
        << "variacao"
        << "-5,0%" << desce << vermelho;
    // The arrow follows the sign and the colour follows the flag: a rise of 5 marked as not
    // positive points up in red. The next row is the mirror case.
    QTest::newRow("alta que é má notícia")
        << std::optional<double>(10.0) << "" << semTexto << std::optional<double>(5.0) << std::optional<bool>(false)
        << semTexto << "10"
        << "variacao"
        << "+5,0%" << sobe << vermelho;
    QTest::newRow("queda que é boa notícia")
        << std::optional<double>(10.0) << "" << semTexto << std::optional<double>(-12.34) << std::optional<bool>(true)
        << semTexto << "10"
        << "variacao"
        << "-12,3%" << desce << verde;
}

void TstCommon::statCard() {
    QFETCH(std::optional<double>, valor);
    QFETCH(QString, sufixo);
    QFETCH(std::optional<QString>, valorTexto);
    QFETCH(std::optional<double>, variacao);
    QFETCH(std::optional<bool>, positiva);
    QFETCH(std::optional<QString>, periodo);
    QFETCH(QString, textoValor);
    QFETCH(QString, linha);
    QFETCH(QString, textoVariacao);
    QFETCH(QString, seta);
    QFETCH(QRgb, cor);

    CardResumo r;
    r.chave = QStringLiteral("acessos");
    r.label = QStringLiteral("Acessos");
    r.valor = valor;
    r.sufixo = sufixo;
    r.valorTexto = valorTexto;
    r.variacao = variacao;
    r.positiva = positiva;
    r.periodo = periodo;
    StatCard card(r);

    QCOMPARE(textoDe(card.findChild<QWidget*>(QStringLiteral("valor"))), textoValor);
    auto* semBase = card.findChild<QLabel*>(QStringLiteral("sem-base"));
    auto* linhaVar = card.findChild<QWidget*>(QStringLiteral("linha-variacao"));
    // The two lines exclude each other, and each check works both ways: a line must exist when the
    // row names it and must not exist otherwise.
    QCOMPARE(semBase != nullptr, linha == QStringLiteral("sem-base"));
    QCOMPARE(linhaVar != nullptr, linha == QStringLiteral("variacao"));
    if (semBase) QCOMPARE(semBase->text(), QStringLiteral("Sem base de comparação"));
    if (linhaVar) {
        auto* texto = card.findChild<Rotulo*>(QStringLiteral("variacao"));
        auto* icone = card.findChild<IconeWidget*>(QStringLiteral("seta"));
        QCOMPARE(texto->text(), textoVariacao);
        QCOMPARE(icone->icone(), seta);
        // The text in the tone made readable on the card (4.5:1); the arrow in the tone itself.
        QCOMPARE(texto->corAtual().rgba(), legivel(QColor::fromRgba(cor), Tema::atual().pal().surface).rgba());
        QVERIFY(contraste(texto->corAtual(), Tema::atual().pal().surface) >= 4.5);
        QCOMPARE(icone->corAtual().rgba(), cor);
        auto* p = card.findChild<QLabel*>(QStringLiteral("periodo"));
        // The period label is created for a period that exists, not left in place with an empty
        // text.
        QCOMPARE(p != nullptr, periodo.has_value());
        if (p) QCOMPARE(p->text(), *periodo);
    }
    QCOMPARE(card.findChild<IconTile*>(QStringLiteral("icone"))->icone(), QStringLiteral("meeting_room_rounded"));
}

void TstCommon::statCardNuncaCortaTexto_data() {
    QTest::addColumn<int>("janela");
    QTest::newRow("360") << 360;
    QTest::newRow("800") << 800;
    QTest::newRow("1280") << 1280;
    QTest::newRow("1600") << 1600;
}

void TstCommon::statCardNuncaCortaTexto() {
    QFETCH(int, janela);
    // The page column of the shell at that window width.
    const int pagina = janela >= 900 ? qMin(janela - 272, 1040) : janela;
    auto resumo = [](const char* label, std::optional<double> variacao, const char* periodo) {
        CardResumo r;
        r.label = QString::fromUtf8(label);
        r.valor = 1284;
        r.variacao = variacao;
        r.periodo = QString::fromUtf8(periodo);
        return r;
    };
    // Covers long and short periods, a rise, a fall, and a long title without a variation, so that
    // the cards need different heights.
    QList<QWidget*> cards{new StatCard(resumo("Pessoas no local", 4.2, "vs. mesma hora da semana passada")),
                          new StatCard(resumo("Acessos hoje", -3.0, "média diária vs. mês anterior")),
                          new StatCard(resumo("Refeições previstas para o almoço", std::nullopt, "hoje")),
                          new StatCard(resumo("Precisão", 12.5, "vs. ontem"))};
    QWidget raiz;
    auto* l = new QVBoxLayout(&raiz);
    l->setContentsMargins(16, 16, 16, 16);
    auto* grade = new CardGrid(cards);
    l->addWidget(grade);
    l->addStretch(1);
    raiz.resize(pagina, 900);
    raiz.show();
    // The geometry checked below is not settled until the window has been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&raiz));

    for (QWidget* card : cards) {
        for (QLabel* rotulo : card->findChildren<QLabel*>()) {
            const QString nome = card->objectName() + QLatin1Char('/') + rotulo->objectName();
            const QRect r(rotulo->mapTo(card, QPoint(0, 0)), rotulo->size());
            QVERIFY2(card->rect().contains(r), qPrintable(nome + QStringLiteral(" lies outside its card")));
            // A label that does not wrap has to get the width it asks for; the remaining checks
            // are for labels that wrap.
            if (!rotulo->wordWrap()) {
                QVERIFY2(rotulo->width() >= rotulo->sizeHint().width(), qPrintable(nome + QStringLiteral(" is cut")));
                continue;
            }
            QVERIFY2(rotulo->height() >= rotulo->heightForWidth(rotulo->width()),
                     qPrintable(nome + QStringLiteral(" is cut at the bottom")));
            // Wrapping breaks between words, so a single word wider than the label would be cut
            // even when the height is right. That is why the words are measured one by one.
            const QStringList palavras = rotulo->text().split(QLatin1Char(' '));
            for (const QString& p : palavras)
                QVERIFY2(QFontMetrics(rotulo->font()).horizontalAdvance(p) <= rotulo->width(),
                         qPrintable(nome + QStringLiteral(" cuts the word ") + p));
        }
    }
    // A period wraps only when its line has no room for it; at 360 it has none.
    for (QWidget* card : cards) {
        auto* periodo = card->findChild<QLabel*>(QStringLiteral("periodo"));
        // Cards without this label have nothing to check here.
        if (!periodo) continue;
        const QFontMetrics fm(periodo->font());
        const bool cabe = fm.horizontalAdvance(periodo->text()) < periodo->parentWidget()->width();
        // Compares both ways: less than two lines of height must mean that the text fits, so
        // wrapping too early fails as much as not wrapping when needed.
        QCOMPARE(periodo->height() < 2 * fm.lineSpacing(), cabe);
        // The length test leaves out "vs. ontem", which is short enough for one line even at 360.
        if (janela == 360 && periodo->text().size() > 20) QVERIFY(!cabe);
    }
}

void TstCommon::iconeCardPorChave() {
    QCOMPARE(iconeCard(QStringLiteral("usuarios")), QStringLiteral("person_rounded"));
    // The key is matched with its letter case, so "Usuarios" is unknown and gets the same fallback
    // icon as an empty key.
    QCOMPARE(iconeCard(QStringLiteral("Usuarios")), QStringLiteral("insights_rounded"));
    QCOMPARE(iconeCard(QStringLiteral("total")), QStringLiteral("groups_rounded"));
    QCOMPARE(iconeCard(QStringLiteral("rel_pico")), QStringLiteral("bolt_rounded"));
    QCOMPARE(iconeCard(QString()), QStringLiteral("insights_rounded"));
}

void TstCommon::tintaAdaptavel() {
    const QColor quasePreto = QColor::fromRgba(0xFF0D0D0D), ambar = QColor::fromRgba(cores::amber);
    QCOMPARE(adaptiveInk(quasePreto, true).rgba(), 0xFFF4F4F6u);
    QCOMPARE(adaptiveInk(quasePreto, false).rgba(), 0xFF0D0D0Du);
    // A colour that is not close to black is expected back unchanged on both backgrounds.
    QCOMPARE(adaptiveInk(ambar, true).rgba(), ambar.rgba());
    QCOMPARE(adaptiveInk(ambar, false).rgba(), ambar.rgba());
    // The form with one argument takes the brightness from the current theme, so the dark theme
    // has to be on before the last check.
    Tema::atual().aplicar(Brilho::Escuro);
    QCOMPARE(adaptiveInk(quasePreto).rgba(), 0xFFF4F4F6u);
}

void TstCommon::cardGrid_data() {
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("cartoes");
    QTest::addColumn<QList<int>>("linhas");  // cards per row, top to bottom
    // Below 700 px the cards go in pairs whatever their number, and an odd one is left alone: 5
    // gives 2, 2, 1.
    for (int n : {4, 5, 6}) {
        QList<int> duas;
        for (int r = n; r > 0; r -= 2) duas << qMin(2, r);
        QTest::addRow("699 px, %d cartões", n) << 699 << n << duas;
    }
    // From 700 px on, four cards share one row and six form two rows of three, while five keep to
    // pairs. The rows for 1280 expect the same split, so extra width alone does not change it.
    QTest::newRow("700 px, 4 cartões") << 700 << 4 << QList<int>{4};
    QTest::newRow("700 px, 5 cartões") << 700 << 5 << QList<int>{2, 2, 1};
    QTest::newRow("700 px, 6 cartões") << 700 << 6 << QList<int>{3, 3};
    QTest::newRow("1280 px, 4 cartões") << 1280 << 4 << QList<int>{4};
    QTest::newRow("1280 px, 5 cartões") << 1280 << 5 << QList<int>{2, 2, 1};
    QTest::newRow("1280 px, 6 cartões") << 1280 << 6 << QList<int>{3, 3};
}

void TstCommon::cardGrid() {
    QFETCH(int, largura);
    QFETCH(int, cartoes);
    QFETCH(QList<int>, linhas);

    QList<QWidget*> cards;
    for (int i = 0; i < cartoes; ++i) {
        CardResumo r;
        r.label = QStringLiteral("Cartão %1").arg(i);
        r.valor = i * 10.0;
        // Makes cards 1 and 2 differ in content from their neighbours, so that stretching a row to
        // its tallest card has something to do.
        if (i == 1) r.extra = QStringLiteral("Uma linha a mais deixa este cartão mais alto que os outros");
        if (i == 2) r.variacao = 3.0, r.periodo = QStringLiteral("vs. ontem");
        cards << new StatCard(r);
    }
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    auto* grade = new CardGrid(cards);
    l->addWidget(grade);
    // Takes up the spare height, so the rows keep the height their cards need.
    l->addStretch(1);
    janela.resize(largura, 1600);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QCOMPARE(grade->width(), largura);

    // Starts at -1 so that a first row at y 0 already counts as lower down.
    int indice = 0, yAnterior = -1;
    for (int k : linhas) {
        const QRect primeiro = cards[indice]->geometry();
        QVERIFY2(primeiro.y() > yAnterior, "rows go down the page");
        QCOMPARE(primeiro.x(), 0);
        // The gaps come off before the division: three cards in 700 px share 700 less two gaps.
        // The division drops the remainder, which is why the width check below allows one pixel of
        // difference.
        const int esperada = (largura - (k - 1) * CardGrid::kEspaco) / k;
        for (int j = 0; j < k; ++j) {
            const QRect g = cards[indice + j]->geometry();
            QCOMPARE(g.y(), primeiro.y());             // one row
            QCOMPARE(g.height(), primeiro.height());   // stretched to the tallest
            QVERIFY(qAbs(g.width() - esperada) <= 1);  // equal shares
            // QRect::right() is the last pixel inside the card, so one is added to reach the first
            // pixel of the gap.
            if (j > 0) QCOMPARE(g.x(), cards[indice + j - 1]->geometry().right() + 1 + CardGrid::kEspaco);
        }
        QCOMPARE(cards[indice + k - 1]->geometry().right(), largura - 1);  // the row fills the width
        yAnterior = primeiro.y();
        indice += k;
    }
    // Confirms that the expected rows account for every card, so none escaped the loop.
    QCOMPARE(indice, cartoes);
    // The tallest card sets its row's height; rows are a gap apart.
    QVERIFY(cards[1]->geometry().height() >= cards[1]->heightForWidth(cards[1]->width()));
    // cards[linhas[0]] is the first card of the second row, which a grid of one row does not have.
    if (linhas.size() > 1)
        QCOMPARE(cards[linhas[0]]->geometry().y(), cards[0]->geometry().bottom() + 1 + CardGrid::kEspaco);
}

void TstCommon::asyncBodyCicloCompleto() {
    // Declared before the body, so the triggers are destroyed after it and no load is left holding
    // a dead pointer.
    Gatilho primeira, segunda, terceira, quarta;
    int proximo = 0;
    Gatilho* gatilhos[] = {&primeira, &segunda, &terceira, &quarta};
    // Called once per load, it pairs load i with trigger i: the first gives 100, the second fails,
    // the third gives 300. It is an ordinary function returning a task, not a coroutine, so its
    // captures are read before anything is suspended.
    AsyncBody<int> corpo(vistaDe, [&]() -> QCoro::Task<int> {
        const int i = proximo++;
        if (i == 1) return cargaControlada(gatilhos[i], 0, true, QStringLiteral("Servidor fora do ar."));
        return cargaControlada(gatilhos[i], (i + 1) * 100);
    });
    corpo.resize(600, 400);
    corpo.show();
    // Looked up before any load: the bar is there from the start and is merely shown and hidden.
    auto* barra = corpo.findChild<QWidget*>(QStringLiteral("barra-recarga"));

    // First load: the centred spinner.
    corpo.recarregar();
    QCOMPARE(corpo.estado(), AsyncBodyBase::Estado::Carregando);
    QVERIFY(corpo.findChild<QWidget*>(QStringLiteral("carregando"))->isVisible());
    Q_EMIT primeira.disparar();
    QTRY_COMPARE(corpo.estado(), AsyncBodyBase::Estado::Dados);
    QCOMPARE(textoDe(corpo.conteudo()), QStringLiteral("100"));
    QVERIFY(!barra->isVisible());

    // Reload after success: old data stays, thin bar on top.
    corpo.recarregar();
    QCOMPARE(corpo.estado(), AsyncBodyBase::Estado::Dados);
    // Whether a load is running is kept apart from the state, which still says that data is on
    // display.
    QVERIFY(corpo.rodando());
    QVERIFY(corpo.conteudo()->isVisible());
    QCOMPARE(textoDe(corpo.conteudo()), QStringLiteral("100"));
    QVERIFY(barra->isVisible());
    // Spans the full width of 600 and is 2 px high, at the very top.
    QCOMPARE(barra->geometry(), QRect(0, 0, 600, 2));

    // The reload fails: the error view replaces the data.
    Q_EMIT segunda.disparar();
    QTRY_COMPARE(corpo.estado(), AsyncBodyBase::Estado::Falha);
    // A failed reload drops the old value too, so nothing stale can be read after it.
    QVERIFY(!corpo.valor());
    QVERIFY(!barra->isVisible());
    auto* erro = corpo.findChild<ErrorState*>();
    QVERIFY(erro && erro->isVisible());
    QCOMPARE(erro->findChild<QLabel*>(QStringLiteral("mensagem-erro"))->text(), QStringLiteral("Servidor fora do ar."));

    // Retry: the error view stays (no spinner) until the new load succeeds.
    auto* tentar = erro->findChild<QAbstractButton*>(QStringLiteral("btn-tentar-novamente"));
    // The button must also be reachable with the Tab key.
    QVERIFY(tentar && tentar->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(tentar, Qt::LeftButton);
    QVERIFY(corpo.rodando());
    // The state changes when the retry ends, not when it begins.
    QCOMPARE(corpo.estado(), AsyncBodyBase::Estado::Falha);
    QVERIFY(erro->isVisible());
    QVERIFY(!corpo.findChild<QWidget*>(QStringLiteral("carregando"))->isVisible());
    Q_EMIT terceira.disparar();
    QTRY_COMPARE(corpo.estado(), AsyncBodyBase::Estado::Dados);
    QCOMPARE(textoDe(corpo.conteudo()), QStringLiteral("300"));
    QCOMPARE(corpo.valor(), std::optional<int>(300));
}

void TstCommon::asyncBodyIgnoraCargaAntiga() {
    Gatilho lenta, rapida;
    AsyncBody<int> corpo(vistaDe);
    // The returned task is thrown away on purpose: the load goes on without it and stays suspended
    // on its trigger.
    corpo.definirCarga(cargaControlada(&lenta, 1));
    auto atual = corpo.definirCarga(cargaControlada(&rapida, 2));
    Q_EMIT rapida.disparar();
    aguardar(std::move(atual));
    QCOMPARE(corpo.valor(), std::optional<int>(2));
    // The first load is still waiting at this point, but a load that has been replaced no longer
    // counts as running.
    QVERIFY(!corpo.rodando());
    Q_EMIT lenta.disparar();  // finishes after being replaced: ignored
    // Gives the late result time to do harm, since nothing else would tell when it has been
    // processed.
    QTest::qWait(30);
    QCOMPARE(corpo.valor(), std::optional<int>(2));
    QCOMPARE(textoDe(corpo.conteudo()), QStringLiteral("2"));
}

void TstCommon::asyncBodyFalhaGenerica() {
    Gatilho g;
    AsyncBody<int> corpo(vistaDe);
    auto t = corpo.definirCarga(cargaQueQuebra(&g));
    Q_EMIT g.disparar();
    aguardar(std::move(t));  // never rethrows: the body shows it
    QCOMPARE(corpo.estado(), AsyncBodyBase::Estado::Falha);
    // The text of a DecodingError is not shown to the user, whereas that of an ApiException is, as
    // in the case below.
    QCOMPARE(corpo.findChild<ErrorState*>()->mensagem(), QStringLiteral("Algo deu errado. Tente novamente."));

    // A load function that throws before it returns a task fails the load
    // (it must never escape into the event loop).
    AsyncBody<int> semTarefa(vistaDe, []() -> QCoro::Task<int> { throw ApiException(QStringLiteral("Sem sessão.")); });
    semTarefa.recarregar();
    QTRY_COMPARE(semTarefa.estado(), AsyncBodyBase::Estado::Falha);
    QCOMPARE(semTarefa.findChild<ErrorState*>()->mensagem(), QStringLiteral("Sem sessão."));
}

void TstCommon::puxarParaAtualizar() {
    Gatilho primeira, refresh;
    int cargas = 0;
    AsyncBody<int> corpo(
        [](const int& v) -> QWidget* {
            auto* l = new QLabel(QString::number(v));
            l->setObjectName(QStringLiteral("dados"));
            return new PageList({l});
        },
        [&]() -> QCoro::Task<int> {
            // The first load waits on its own trigger and later ones share the other. The counter
            // goes up before the value is computed, so the loads give 10 and then 20.
            Gatilho* g = cargas == 0 ? &primeira : &refresh;
            ++cargas;
            return cargaControlada(g, cargas * 10);
        });
    corpo.resize(500, 400);
    corpo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&corpo));
    corpo.recarregar();
    Q_EMIT primeira.disparar();
    QTRY_COMPARE(corpo.estado(), AsyncBodyBase::Estado::Dados);

    auto* lista = corpo.findChild<PageList*>();
    QVERIFY(lista);
    auto* indicador = corpo.findChild<QWidget*>(QStringLiteral("indicador-atualizar"));
    QWidget* vp = lista->viewport();
    // A short pull does nothing; a long one refreshes.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(250, 40));
    // The first drag covers 40 px, from y 40 to y 80, which is too short to start a load.
    QTest::mouseMove(vp, QPoint(250, 80));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(250, 80));
    QCOMPARE(cargas, 1);
    // The second drag covers 240 px, from y 20 to y 260, moved in two steps so that the indicator
    // can be seen before the release.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(250, 20));
    QTest::mouseMove(vp, QPoint(250, 120));
    QTest::mouseMove(vp, QPoint(250, 260));
    QVERIFY(indicador->isVisible());
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(250, 260));
    // The load begins at the release; until then the long pull has merely shown the indicator.
    QCOMPARE(cargas, 2);
    QVERIFY(corpo.atualizando());
    QVERIFY(indicador->isVisible());  // held until the refresh completes
    QTest::qWait(50);
    QVERIFY(indicador->isVisible());
    // Held, it stays centred when the body is resized.
    corpo.resize(700, 400);
    // The resize has to move an indicator that is already in place. At 700 px its left edge is
    // half of what remains after its own width.
    QTRY_COMPARE(indicador->x(), (corpo.width() - indicador->width()) / 2);
    Q_EMIT refresh.disparar();
    QTRY_VERIFY(!corpo.atualizando());
    QVERIFY(!indicador->isVisible());
    // The value of the second load, which shows that the pull really replaced the data.
    QCOMPARE(corpo.valor(), std::optional<int>(20));
}

void TstCommon::tabRefreshSegueATela() {
    ContadorRecarga contador;
    int recargas = 0;
    auto tela = std::make_unique<QWidget>();
    // No pointer is kept because the page owns the object. Destroying the page therefore ends the
    // reloads, while the counter lives on and can still be incremented.
    new TabRefresh(&contador, tela.get(), [&] { ++recargas; });
    contador.incrementar();
    contador.incrementar();
    QCOMPARE(recargas, 2);
    tela.reset();
    contador.incrementar();  // the page is gone: nothing runs
    QCOMPARE(recargas, 2);
}

void TstCommon::folhaFecha_data() {
    // An invalid QVariant stands for a sheet closed without a choice, which sets it apart from any
    // value chosen inside it.
    QTest::addColumn<QString>("como");
    QTest::addColumn<QVariant>("esperado");
    QTest::newRow("Escape") << "escape" << QVariant();
    QTest::newRow("clique fora") << "fora" << QVariant();
    QTest::newRow("com valor") << "valor" << QVariant(42);
}

void TstCommon::folhaFecha() {
    QFETCH(QString, como);
    QFETCH(QVariant, esperado);
    QWidget janela;
    janela.resize(1280, 720);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    // The builder fills this in while the sheet is being opened. As a QPointer it turns null when
    // the sheet, and the button with it, is deleted.
    QPointer<QPushButton> botao;
    auto tarefa = mostrarFolha(&janela, [&](Folha& f) -> QWidget* {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        botao = new QPushButton(QStringLiteral("Escolher"));
        // The value given to fechar() becomes the result of the task returned by mostrarFolha().
        QObject::connect(botao, &QPushButton::clicked, &f, [&f] { f.fechar(42); });
        l->addWidget(botao);
        l->addWidget(new QLineEdit);
        return w;
    });
    QPointer<Folha> folha = janela.findChild<Folha*>();
    QVERIFY(folha);
    QSignalSpy fechada(folha.data(), &Sobreposicao::fechada);
    // Waits for the opening slide to end, so the clicks below hit the panel where it comes to
    // rest: in a window 720 high its last row is 719.
    QTRY_COMPARE(folha->painel()->geometry().bottom(), janela.height() - 1);  // slid up
    // Focus moves into the sheet on opening, to its first control, so the keyboard works there at
    // once.
    QVERIFY(botao->hasFocus());

    // Escape goes to whatever has the focus inside the sheet, as a real key press would. The
    // outside click at y 20 lands well above the panel.
    if (como == QStringLiteral("escape"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (como == QStringLiteral("fora"))
        QTest::mouseClick(folha, Qt::LeftButton, {}, QPoint(640, 20));
    else
        QTest::mouseClick(botao, Qt::LeftButton);

    QCOMPARE(aguardar(std::move(tarefa)), esperado);
    // Whichever way it closes, the sheet must announce it a single time.
    QCOMPARE(fechada.count(), 1);
    // The result arrives before the closing slide has ended, so the deletion has to be waited for.
    QTRY_VERIFY(!folha);  // slides away and goes
}

void TstCommon::folhaTamanho() {
    QWidget janela;
    janela.resize(1280, 720);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    // Short content: at most 560 wide, as tall as the content, at the bottom.
    auto curta = mostrarFolha(&janela, [](Folha&) -> QWidget* {
        auto* w = new QWidget;
        w->setMinimumHeight(200);
        return w;
    });
    auto* folha = janela.findChild<Folha*>();
    QTRY_COMPARE(folha->painel()->geometry().bottom(), 719);
    // Centred and resting on the bottom edge: x is 360, y is 520, the width is capped at 560 and
    // the height is that of the content.
    QCOMPARE(folha->painel()->geometry(), QRect((1280 - 560) / 2, 720 - 200, 560, 200));
    folha->fechar();
    aguardar(std::move(curta));
    // The first sheet has to be gone, otherwise the next findChild() could return it in place of
    // the second.
    QTRY_VERIFY(!janela.findChild<Folha*>());

    // Tall content in a narrow window: the full window, content scrolls.
    janela.resize(400, 500);
    auto alta = mostrarFolha(&janela, [](Folha&) -> QWidget* {
        auto* w = new QWidget;
        w->setMinimumHeight(2000);
        return w;
    });
    folha = janela.findChild<Folha*>();
    // 400 is below the cap of 560, so the panel takes the full width. The content asks for 2000 of
    // height and is held to the 500 available.
    QTRY_COMPARE(folha->painel()->geometry(), QRect(0, 0, 400, 500));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!aguardar(std::move(alta)).isValid());
}

void TstCommon::folhaSobreviveAJanela() {
    // The window goes while the sheet is open: the awaiting code still resumes.
    auto janela = std::make_unique<QWidget>();
    // The window is on the heap so that it can be destroyed while the task is still waiting.
    janela->resize(800, 600);
    janela->show();
    auto tarefa = mostrarFolha(janela.get(), [](Folha&) -> QWidget* { return new QLabel(QStringLiteral("x")); });
    // Takes the sheet with it. The task must then end with an invalid value; if it did not resume,
    // the code awaiting it would hang for good.
    janela.reset();
    QVERIFY(!aguardar(std::move(tarefa)).isValid());
}

void TstCommon::campoDeBusca() {
    SearchField busca(QStringLiteral("Buscar por nome"));
    busca.show();
    auto* limpar = busca.findChild<QAbstractButton*>(QStringLiteral("btn-limpar-busca"));
    QVERIFY(!limpar->isVisible());
    QCOMPARE(busca.controlador()->placeholderText(), QStringLiteral("Buscar por nome"));
    QSignalSpy buscar(&busca, &SearchField::buscar);
    QTest::keyClicks(busca.controlador(), QStringLiteral("ana"));
    QVERIFY(limpar->isVisible());
    QCOMPARE(limpar->toolTip(), QStringLiteral("Limpar busca"));
    QCOMPARE(limpar->accessibleName(), QStringLiteral("Limpar busca"));
    QTest::keyClick(busca.controlador(), Qt::Key_Return);
    // Three letters and one Enter give one signal, so typing by itself does not start a search.
    QCOMPARE(buscar.count(), 1);
    QTest::mouseClick(limpar, Qt::LeftButton);
    QCOMPARE(busca.texto(), QString());
    QVERIFY(!limpar->isVisible());
}

void TstCommon::amostraClaraEEscura() {
    // A page of these elements in both themes (bench/capturas writes it out).
    for (Brilho b : {Brilho::Claro, Brilho::Escuro}) {
        // Applied before the page is built, so its elements take their colours from this theme
        // from the start.
        Tema::atual().aplicar(b);
        const AppPalette& pal = Tema::atual().pal();
        QWidget pagina;
        AppCard* card = amostraElementos(pagina);
        pagina.resize(1100, 820);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        const QImage img = pagina.grab().toImage();

        // The card surface is the palette's; the dark card has its border.
        const QRect g = card->geometry();
        // Six pixels below the top edge lies inside the border, on the surface itself; the dark
        // case below looks at the edge row.
        QCOMPARE(img.pixelColor(g.center().x(), g.top() + 6).rgb(), pal.surface.rgb());
        if (b == Brilho::Escuro) {
            QCOMPARE(img.pixelColor(g.center().x(), g.top()).rgb(), pal.border.rgb());
        } else {
            // The light card casts a shadow below itself onto the page.
            const QColor sombra = img.pixelColor(g.center().x(), g.bottom() + 6);
            QVERIFY(sombra.rgb() != pal.bg.rgb());
            // Being different is not enough: a shadow has to be darker than the page.
            QVERIFY(sombra.lightness() < pal.bg.lightness());
        }
    }
}

// A theme switch leaves the application style sheet as it is (replacing it
// polishes every widget again); the scroll bars already shown take the new
// theme's handle colour all the same, and so do those made after it.
void TstCommon::trocaDeTemaMantemAFolha() {
    // Content 2000 px high in an area of 200 makes sure that a vertical scroll bar is on show.
    const auto area = [] {
        auto a = std::make_unique<QScrollArea>();
        auto* alto = new QWidget;
        alto->setMinimumSize(100, 2000);
        a->setWidget(alto);
        a->resize(200, 200);
        a->show();
        return a;
    };
    const auto alca = [](QScrollArea& a) {
        // Lets pending repaints happen, otherwise the picture could still show the colour from
        // before the switch.
        QApplication::processEvents();
        QScrollBar* barra = a.verticalScrollBar();
        const QImage img = a.grab().toImage();
        // With the area scrolled to the top, the handle begins at the top of the bar, so a point
        // 12 px down lies on it and not on the track.
        const QPoint centro = barra->mapTo(&a, QPoint(barra->width() / 2, 12));
        return img.pixelColor(centro);
    };
    aplicarTemaNaAplicacao(Brilho::Claro);
    const QString folha = qApp->styleSheet();
    QVERIFY(!folha.isEmpty());
    auto antiga = area();
    QVERIFY(QTest::qWaitForWindowExposed(antiga.get()));
    const QColor claro = alca(*antiga);

    aplicarTemaNaAplicacao(Brilho::Escuro);
    QCOMPARE(qApp->styleSheet(), folha);
    const QColor escuro = alca(*antiga);
    // Without this difference, the comparisons of the old and the new bar below would prove
    // nothing.
    QVERIFY2(escuro != claro, qPrintable(claro.name()));
    auto nova = area();
    QVERIFY(QTest::qWaitForWindowExposed(nova.get()));
    QCOMPARE(alca(*nova), escuro);

    aplicarTemaNaAplicacao(Brilho::Claro);
    QCOMPARE(alca(*antiga), claro);
    QCOMPARE(alca(*nova), claro);
    // The style sheet belongs to the whole application, so it is removed for the sake of the tests
    // that follow.
    qApp->setStyleSheet(QString());
}

// The sizes range from a card too small for stretched edges to cards long in one or both
// directions; the last one repeats a large card with two device pixels per logical pixel.
void TstCommon::sombraEmPartesIgualAInteira_data() {
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("small, one tile") << QSize(90, 60) << qreal(1);
    QTest::newRow("wide and short") << QSize(1040, 96) << qreal(1);
    QTest::newRow("narrow and tall") << QSize(120, 900) << qreal(1);
    QTest::newRow("large") << QSize(700, 1300) << qreal(1);
    QTest::newRow("large at 200 %") << QSize(333, 420) << qreal(2);
}

// The shadow painted from a cached tile with stretched edges is the shadow
// blurred in full, whatever the card's size; the tiles stay a few.
void TstCommon::sombraEmPartesIgualAInteira() {
    QFETCH(QSize, tamanho);
    QFETCH(qreal, dpr);
    // Starts from an empty cache so that the bytes counted at the end belong to this size alone.
    sombraCard::esvaziarCache();
    const QImage inteira = sombraCard::exata(tamanho, dpr);
    const int M = AppCard::kAlcanceSombra;
    QImage partes(inteira.size(), QImage::Format_ARGB32_Premultiplied);
    // From here on the painter works in logical pixels, while the image keeps as many device
    // pixels as the reference.
    partes.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, so it has to be cleared before painting on it.
    partes.fill(Qt::transparent);
    {
        QPainter p(&partes);
        // The card is placed M pixels in from the top left, which leaves room for the shadow
        // around it, as in the reference.
        sombraCard::pintar(p, QRect(QPoint(M, M), tamanho), dpr);
    }
    int pior = 0;
    QPoint onde;
    for (int y = 0; y < inteira.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(inteira.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(partes.constScanLine(y));
        for (int x = 0; x < inteira.width(); ++x) {
            // The larger of the differences in alpha and in red at this pixel; the worst one and
            // its place are kept for the message.
            const int d = qMax(qAbs(qAlpha(a[x]) - qAlpha(b[x])), qAbs(qRed(a[x]) - qRed(b[x])));
            if (d > pior) {
                pior = d;
                onde = {x, y};
            }
        }
    }
    // One level in 255 is allowed for rounding.
    QVERIFY2(pior <= 1, qPrintable(QStringLiteral("differs by %1 at %2,%3").arg(pior).arg(onde.x()).arg(onde.y())));
    // Looks halfway into the margin below the card. Two blank images would also be equal, so the
    // reference has to contain a shadow there.
    QVERIFY(qAlpha(inteira.pixel(inteira.width() / 2, inteira.height() - qRound(M / 2 * dpr))) > 0);
    // One tile, far smaller than the whole shadow of a large card.
    QVERIFY(sombraCard::bytesEmCache() > 0);
    // The limit is a tile of 240 by 240 at four bytes a pixel: 230,400 bytes at scale 1 and
    // 921,600 at scale 2. A card of 700 by 1300 would need over 3.6 million for its full shadow.
    // qMax lets the full image be the limit where it is the larger.
    QVERIFY(sombraCard::bytesEmCache() <= qMax<qsizetype>(inteira.sizeInBytes(), 240 * 240 * 4 * dpr * dpr));
}

// The file goes to Downloads under the next free name; the notice names the
// name asked for, offers "Abrir pasta" and stays until dismissed.
void TstCommon::entregaCsvAvisaComONomePedido() {
    QTemporaryDir casa;
    // Kept so that the real folder can be put back; during the two deliveries Downloads lies
    // inside the temporary one.
    const QByteArray homeAntes = qgetenv("HOME");
    qunsetenv("USERPROFILE");
    qputenv("HOME", casa.path().toLocal8Bit());
    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    entregarCsv(&janela, QStringLiteral("a;b"), QStringLiteral("rel.csv"));
    // The same name a second time: the first file is kept and this one becomes "rel (1).csv",
    // although the notice still says "rel.csv".
    entregarCsv(&janela, QStringLiteral("a;b"), QStringLiteral("rel.csv"));
    qputenv("HOME", homeAntes);
    QVERIFY(QFile::exists(casa.filePath(QStringLiteral("Downloads/rel (1).csv"))));
    BarraMensagens* barra = BarraMensagens::existente(&janela);
    QVERIFY(barra && barra->mostrando());
    QCOMPARE(barra->texto(), QStringLiteral("rel.csv salvo na pasta Downloads."));
    QCOMPARE(barra->acao(), QStringLiteral("Abrir pasta"));
    // Zero means no time limit.
    QCOMPARE(barra->duracaoMs(), 0);

    // A failure reaches the caller, and no notice is shown for it.
    barra->esconder();
    // Set but empty, the variable is not passed over in favour of HOME, which is valid again by
    // now: the delivery fails and nothing is written to the real folder.
    qputenv("USERPROFILE", "");
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, entregarCsv(&janela, QStringLiteral("x"), QStringLiteral("x.csv")));
    qunsetenv("USERPROFILE");
    QVERIFY(!barra->mostrando());
}

// The painted bar: its handle follows the value, a click on the track turns a
// page, a drag of the handle reaches the ends, and the area scrolls with it.
void TstCommon::barraDeRolagemFina() {
    QScrollArea area;
    // The area takes ownership of the bar on the next line, so it is not deleted here.
    auto* barra = new BarraRolagemFina(Qt::gray);
    area.setVerticalScrollBar(barra);
    auto* conteudo = new QWidget;
    conteudo->setFixedSize(200, 1000);
    area.setWidget(conteudo);
    area.resize(220, 204);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(barra->isVisible());
    QCOMPARE(barra->width(), BarraRolagemFina::kLargura);

    const QRect topo = barra->alca();
    QCOMPARE(topo.top(), 2);
    // About a fifth of the content is visible, so the handle has to stay under half of the bar,
    // and it must not shrink below 32 px.
    QVERIFY(topo.height() >= 32 && topo.height() < barra->height() / 2);

    // Four pixels above the lower end, with the handle still at the top, the click falls on the
    // track.
    QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(4, barra->height() - 4));
    QCOMPARE(barra->value(), barra->pageStep());
    // The content moves up by as much as the value goes down the page.
    QCOMPARE(area.widget()->y(), -barra->value());

    const QPoint pega = barra->alca().center();
    QTest::mousePress(barra, Qt::LeftButton, {}, pega);
    // Goes 50 px past the end of the bar; the value has to stop at the maximum.
    QTest::mouseMove(barra, QPoint(4, barra->height() + 50));
    QTest::mouseRelease(barra, Qt::LeftButton, {}, QPoint(4, barra->height() + 50));
    QCOMPARE(barra->value(), barra->maximum());
    // Mirrors the 2 px gap at the top: in a bar 200 high the last row is 199, so the handle ends
    // at 197.
    QCOMPARE(barra->alca().bottom(), barra->height() - 3);

    // The handle has moved, so its centre is read again before it is grabbed.
    QTest::mousePress(barra, Qt::LeftButton, {}, barra->alca().center());
    QTest::mouseMove(barra, QPoint(4, -50));
    QTest::mouseRelease(barra, Qt::LeftButton, {}, QPoint(4, -50));
    QCOMPARE(barra->value(), 0);
    // Back at the start, the handle has exactly the rectangle it began with.
    QCOMPARE(barra->alca(), topo);
}

QTEST_MAIN(TstCommon)
#include "tst_common.moc"
