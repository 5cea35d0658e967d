/*
 * Two cards that send test data to the server on behalf of a device: SimularLeitura passes a card
 * number through a turnstile, TestarPesagem records the waste total of a meal. Both fill a
 * drop-down of devices, remember the user's pick apart from the list so that it survives a
 * refresh, and run their request in a coroutine started by the button or by Enter. The coroutine
 * checks the input, marks the card as busy, awaits the reply, makes sure the card still exists and
 * then shows the outcome in a slot under the fields.
 */
#include "screens/configuracoes/ferramentas_dispositivos.h"

#include "core/tarefa.h"
#include "core/uid.h"
#include "models/texto.h"
#include "widgets/aviso_formulario.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"
#include "widgets/uid_formatter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace portiva {

namespace {

// A drop-down whose current text is cut with an ellipsis instead of widening it.
class ComboCortado : public QComboBox {
public:
    // Asks for room for 4 characters and the icon rather than for the longest item, so a long
    // device name does not force the card wider.
    explicit ComboCortado(const QString& nome) {
        setObjectName(nome);
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        view()->setTextElideMode(Qt::ElideRight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        // Draws the frame as usual, then the label with its text shortened to the width of the
        // edit field. The item itself keeps the full name.
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        p.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect texto = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        opt.currentText = p.fontMetrics().elidedText(opt.currentText, Qt::ElideRight, texto.width());
        p.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }
};

// The tool's explanation: muted text with one strong phrase in the middle.
Rotulo* paragrafo(const QString& antes, const QString& destaque, const QString& depois) {
    auto* r = new Rotulo(QString(), AppText::muted(), papel(&AppPalette::muted));
    r->setObjectName(QStringLiteral("explicacao"));
    r->setWordWrap(true);
    r->setTextFormat(Qt::RichText);
    // Plain text for screen readers, as the visible text is HTML.
    r->setAccessibleName(antes + destaque + depois);
    // The colour is written into the HTML, so the text has to be built again when the theme
    // changes. The parts are escaped, and both values go through one arg() call, so a %1 inside
    // the phrase would stay as it is.
    seguirTema(r, [r, antes, destaque, depois] {
        r->setText(antes.toHtmlEscaped() +
                   QStringLiteral("<span style=\"color:%1;font-weight:600;font-size:13px\">%2</span>")
                       .arg(Tema::atual().pal().text.name(), destaque.toHtmlEscaped()) +
                   depois.toHtmlEscaped());
    });
    return r;
}

// The same devices, in the same order and with the same names.
bool mesmosItens(const QComboBox* combo, const std::vector<DispositivoIot>& lista) {
    if (combo->count() != static_cast<int>(lista.size())) return false;
    for (int k = 0; k < combo->count(); ++k)
        if (combo->itemData(k).toLongLong() != lista[k].id || combo->itemText(k) != lista[k].nome) return false;
    return true;
}

// Runs at construction and when new lists arrive. Signals are blocked since clear and addItem move
// the current index, and the handlers would record that as the user's choice. Equal lists leave
// the items alone. When atual is not in the list findData gives -1, which selects nothing.
void preencherDispositivos(QComboBox* combo, const std::vector<DispositivoIot>& lista, qint64 atual) {
    const QSignalBlocker bloqueio(combo);
    if (!mesmosItens(combo, lista)) {
        combo->clear();
        for (const auto& d : lista) combo->addItem(d.nome, d.id);
    }
    combo->setCurrentIndex(combo->findData(atual));
}

// The chosen device while it is in the list, else the first one, else 0 for an empty list. With
// devices 4 and 7 and 7 chosen the result is 7; if a refresh drops 7 it is 4, and 7 again if it
// comes back, as the choice itself is not cleared.
qint64 escolhaOuPrimeiro(const std::optional<qint64>& escolhida, const std::vector<DispositivoIot>& lista) {
    if (escolhida)
        for (const auto& d : lista)
            if (d.id == *escolhida) return d.id;
    return lista.empty() ? 0 : lista.front().id;
}

QLineEdit* novoCampo(const QString& nome, const QString& rotulo) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setAccessibleName(rotulo);
    return e;
}

// A slot under the fields that holds zero or more notices.
QWidget* lugarDeAvisos() {
    // Hidden while empty, so that it takes no room in the card.
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espaco::pequeno);
    w->hide();
    return w;
}

// The result of a simulated pass: green when let through, red when refused.
class CaixaResultado : public QWidget {
public:
    explicit CaixaResultado(const ResultadoLeitura& r) : autorizado_(r.autorizado) {
        setObjectName(QStringLiteral("resultado-simulacao"));
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(margem::caixa);
        h->setSpacing(espaco::padrao);
        auto* icone =
            new IconeWidget(autorizado_ ? QStringLiteral("check_circle_rounded") : QStringLiteral("block_rounded"), 24,
                            fixa(autorizado_ ? cores::verde : cores::erro));
        icone->setObjectName(QStringLiteral("icone-resultado"));
        h->addWidget(icone, 0, Qt::AlignTop);
        auto* coluna = new QVBoxLayout;
        coluna->setSpacing(espaco::colado);
        auto* mensagem = new Rotulo(r.mensagem, AppText::strong(tipo::corpo), papel(&AppPalette::text));
        mensagem->setObjectName(QStringLiteral("mensagem-resultado"));
        mensagem->setWordWrap(true);
        coluna->addWidget(mensagem);
        QStringList partes{QStringLiteral("Cartão ") + isolado(r.uid)};
        if (r.nome && !r.nome->isEmpty()) partes << isolado(*r.nome);
        // The direction is shown only for an authorised pass, and any value but "saida" reads as
        // "entrada". Without a name the line is like "Cartão 01020304 · entrada".
        if (r.autorizado && r.direcao)
            partes << (*r.direcao == QLatin1String("saida") ? QStringLiteral("saída") : QStringLiteral("entrada"));
        auto* detalhe =
            new Rotulo(partes.join(QStringLiteral(" · ")), AppText::muted(tipo::apoio), papel(&AppPalette::muted));
        detalhe->setObjectName(QStringLiteral("detalhe-resultado"));
        detalhe->setWordWrap(true);
        coluna->addWidget(detalhe);
        h->addLayout(coluna, 1);
        setAccessibleName(r.mensagem + QStringLiteral(". ") + detalhe->text());
        repintarComTema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A refusal gets a thin wash of the error red over the card; an authorised pass replaces
        // it with the theme's soft green, read again at each paint.
        QColor fundo = QColor::fromRgba(cores::erro);
        fundo.setAlphaF(0.09);
        if (autorizado_) fundo = Tema::atual().pal().greenSoft;
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(QRectF(rect()), raio::padrao, raio::padrao);
    }

private:
    bool autorizado_;
};

// The tool's main button, at the right.
QHBoxLayout* linhaDoBotao(BotaoEnviar* botao) {
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch(1);
    l->addWidget(botao);
    return l;
}

}  // namespace

// ---------------------------------------------------------------- SimularLeitura

SimularLeitura::SimularLeitura(FabricaConfig servico, std::vector<DispositivoIot> catracas, QWidget* parent)
    : AppCard(nullptr, 18, parent), servico_(std::move(servico)), catracas_(std::move(catracas)) {
    setObjectName(QStringLiteral("simular-leitura"));
    auto* l = corpo();
    l->setSpacing(espaco::amplo);
    l->addWidget(new CardTitle(QStringLiteral("Simular leitura")));
    l->addWidget(paragrafo(
        QStringLiteral("Passa um cartão por uma catraca sem precisar do aparelho, pela mesma regra de um acesso de "
                       "verdade. "),
        QStringLiteral("Registra um acesso real"), QStringLiteral(": ele aparece no painel e nos relatórios.")));

    catraca_ = new ComboCortado(QStringLiteral("simular-catraca"));
    catraca_->setAccessibleName(QStringLiteral("Catraca"));
    l->addWidget(decoracaoCampo(catraca_, QStringLiteral("Catraca"), QStringLiteral("contactless_rounded")));
    connect(catraca_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1 means no item and is not recorded as a choice.
        if (i >= 0) escolhida_ = catraca_->itemData(i).toLongLong();
    });

    uid_ = novoCampo(QStringLiteral("simular-uid"), QStringLiteral("UID do cartão"));
    uid_->setMaxLength(100);
    new UidFormatter(uid_);
    l->addWidget(decoracaoCampo(uid_, QStringLiteral("UID do cartão"), QStringLiteral("credit_card_rounded"),
                                QStringLiteral("Ex.: 01020304")));
    connect(uid_, &QLineEdit::returnPressed, this, [this] { semAguardar(simular(), "ferramentas: simular"); });

    lugarErro_ = lugarDeAvisos();
    l->addWidget(lugarErro_);
    lugarResultado_ = lugarDeAvisos();
    l->addWidget(lugarResultado_);

    botao_ = new BotaoEnviar(QStringLiteral("Simular passagem"), QStringLiteral("credit_card_rounded"), true);
    botao_->setObjectName(QStringLiteral("btn-simular"));
    botao_->setAoPressionar([this] { semAguardar(simular(), "ferramentas: simular"); });
    l->addLayout(linhaDoBotao(botao_));
    // The handler above is already connected, but the fill blocks signals, so escolhida_ stays
    // empty until the user picks a turnstile.
    preencherCatracas();
}

void SimularLeitura::setCatracas(std::vector<DispositivoIot> catracas) {
    // Stored first, since preencherCatracas and catracaId both read the member.
    catracas_ = std::move(catracas);
    preencherCatracas();
}

void SimularLeitura::preencherCatracas() {
    preencherDispositivos(catraca_, catracas_, catracaId());
}

qint64 SimularLeitura::catracaId() const {
    return escolhaOuPrimeiro(escolhida_, catracas_);
}

QString SimularLeitura::erro() const {
    return aviso_ ? aviso_->texto() : QString();
}

// The flag and the button change together: the button shows the sending state, while the flag also
// stops Enter in the field, which does not pass through the button.
void SimularLeitura::setOcupado(bool ocupado) {
    ocupado_ = ocupado;
    botao_->setEnviando(ocupado);
}

// An empty text clears the notice and hides the slot.
void SimularLeitura::mostrarErro(const QString& texto) {
    delete aviso_;
    if (!texto.isEmpty()) {
        aviso_ = new AvisoFormulario(texto, false);
        aviso_->setObjectName(QStringLiteral("erro-simulacao"));
        lugarErro_->layout()->addWidget(aviso_);
    }
    lugarErro_->setVisible(!texto.isEmpty());
}

void SimularLeitura::mostrarResultado() {
    // Direct children only: each one deletes its own children, so a deeper search would list
    // widgets that are then deleted twice.
    qDeleteAll(lugarResultado_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    if (resultado_) lugarResultado_->layout()->addWidget(new CaixaResultado(*resultado_));
    lugarResultado_->setVisible(resultado_.has_value());
}

// Runs one simulated pass: checks the card number, clears the old notices, sends the request and
// shows the result or the error. After the await no member is touched before self is checked.
QCoro::Task<> SimularLeitura::simular() {
    if (ocupado_) co_return;
    const QString uid = normalizarUid(uid_->text());
    if (uid.isEmpty()) {
        mostrarErro(kSemUid);
        co_return;
    }
    // Set before the request suspends, so a second click or Enter returns at the first check.
    setOcupado(true);
    mostrarErro(QString());
    resultado_.reset();
    mostrarResultado();
    QPointer<SimularLeitura> self(this);
    std::exception_ptr falha;
    std::optional<ResultadoLeitura> resposta;
    try {
        // The service is made inside the try, so a failure of the factory is reported like one of
        // the request. It lives in the coroutine's frame until the reply arrives.
        const ConfigService servico = servico_();
        auto pedido = servico.simularLeitura(catracaId(), uid);
        ResultadoLeitura r = co_await std::move(pedido);
        resposta = std::move(r);
    } catch (...) {
        // Kept for later, since showing it touches the card, which may have been destroyed
        // meanwhile.
        falha = std::current_exception();
    }
    if (!self) co_return;
    if (resposta) {
        resultado_ = std::move(resposta);
        mostrarResultado();
    } else {
        mostrarErro(mensagemDoErro(falha));
    }
    setOcupado(false);
}

// ---------------------------------------------------------------- TestarPesagem

TestarPesagem::TestarPesagem(FabricaConfig servico, std::vector<DispositivoIot> balancas,
                             std::vector<OpcaoValor> refeicoes, std::function<void()> aoRegistrar, QWidget* parent)
    : AppCard(nullptr, 18, parent), servico_(std::move(servico)), aoRegistrar_(std::move(aoRegistrar)) {
    setObjectName(QStringLiteral("testar-pesagem"));
    auto* l = corpo();
    l->setSpacing(espaco::amplo);
    l->addWidget(new CardTitle(QStringLiteral("Testar pesagem")));
    l->addWidget(
        paragrafo(QStringLiteral("Registra o total de desperdício de hoje, como o botão Encerrar turno da balança. "),
                  QStringLiteral("Substitui o total da refeição para toda a empresa"),
                  QStringLiteral(", inclusive se houver mais de uma balança.")));

    balanca_ = new ComboCortado(QStringLiteral("pesagem-balanca"));
    balanca_->setAccessibleName(QStringLiteral("Balança"));
    l->addWidget(decoracaoCampo(balanca_, QStringLiteral("Balança"), QStringLiteral("scale_rounded")));
    connect(balanca_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) escolhida_ = balanca_->itemData(i).toLongLong();
    });

    refeicao_ = new ComboCortado(QStringLiteral("pesagem-refeicao"));
    refeicao_->setAccessibleName(QStringLiteral("Refeição"));
    l->addWidget(decoracaoCampo(refeicao_, QStringLiteral("Refeição"), QStringLiteral("restaurant_rounded")));
    connect(refeicao_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) refeicaoEscolhida_ = refeicao_->itemData(i).toString();
    });

    peso_ = novoCampo(QStringLiteral("pesagem-kg"), QStringLiteral("Total de desperdício (kg)"));
    peso_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Only digits, "." and ",": anything else, typed or pasted, is dropped where it lands.
    connect(peso_, &QLineEdit::textEdited, this, [this](const QString& bruto) {
        static const QRegularExpression fora(QStringLiteral("[^0-9.,]"));
        QString limpo = bruto;
        limpo.remove(fora);
        if (limpo == bruto) return;
        // The cursor lands after the kept characters to its left: with "1a2" and the cursor after
        // the "a", the text becomes "12" and the position goes from 2 to 1.
        const int cursor = static_cast<int>(bruto.left(peso_->cursorPosition()).remove(fora).size());
        // setText does not emit textEdited, so the handler does not call itself.
        peso_->setText(limpo);
        peso_->setCursorPosition(cursor);
    });
    l->addWidget(decoracaoCampo(peso_, QStringLiteral("Total de desperdício (kg)"),
                                QStringLiteral("monitor_weight_outlined"), QStringLiteral("Ex.: 2,50")));
    connect(peso_, &QLineEdit::returnPressed, this, [this] { semAguardar(registrar(), "ferramentas: registrar"); });

    lugarAvisos_ = lugarDeAvisos();
    l->addWidget(lugarAvisos_);

    botao_ = new BotaoEnviar(QStringLiteral("Registrar total"), QStringLiteral("check_rounded"), true);
    botao_->setObjectName(QStringLiteral("btn-registrar-pesagem"));
    botao_->setAoPressionar([this] { semAguardar(registrar(), "ferramentas: registrar"); });
    l->addLayout(linhaDoBotao(botao_));
    // Last, as it fills the two lists created above.
    setEntradas(std::move(balancas), std::move(refeicoes));
}

std::vector<OpcaoValor> TestarPesagem::refeicoesPadrao() {
    return {{QStringLiteral("cafe"), QStringLiteral("Café da manhã")},
            {QStringLiteral("almoco"), QStringLiteral("Almoço")},
            {QStringLiteral("jantar"), QStringLiteral("Jantar")},
            {QStringLiteral("ceia"), QStringLiteral("Ceia")}};
}

// Replaces both lists at once. An empty meal list gives way to refeicoesPadrao, so there is still
// a meal to choose.
void TestarPesagem::setEntradas(std::vector<DispositivoIot> balancas, std::vector<OpcaoValor> refeicoes) {
    balancas_ = std::move(balancas);
    refeicoes_ = refeicoes.empty() ? refeicoesPadrao() : std::move(refeicoes);
    preencherBalancas();
    preencherRefeicoes();
}

void TestarPesagem::preencherBalancas() {
    preencherDispositivos(balanca_, balancas_, balancaId());
}

// Same rule as for the devices: signals are blocked, and the items are rebuilt only when a value
// or a label differs.
void TestarPesagem::preencherRefeicoes() {
    const QSignalBlocker bloqueio(refeicao_);
    bool iguais = refeicao_->count() == static_cast<int>(refeicoes_.size());
    for (int k = 0; iguais && k < refeicao_->count(); ++k)
        iguais =
            refeicao_->itemData(k).toString() == refeicoes_[k].valor && refeicao_->itemText(k) == refeicoes_[k].rotulo;
    if (!iguais) {
        refeicao_->clear();
        for (const auto& r : refeicoes_) refeicao_->addItem(r.rotulo, r.valor);
    }
    refeicao_->setCurrentIndex(std::max(0, refeicao_->findData(refeicao())));
}

qint64 TestarPesagem::balancaId() const {
    return escolhaOuPrimeiro(escolhida_, balancas_);
}

// Until the user picks one, the first meal of the list counts.
QString TestarPesagem::refeicao() const {
    if (refeicaoEscolhida_) return *refeicaoEscolhida_;
    return refeicoes_.empty() ? QString() : refeicoes_.front().valor;
}

QString TestarPesagem::erro() const {
    return erro_ ? erro_->texto() : QString();
}

QString TestarPesagem::sucesso() const {
    return sucesso_ ? sucesso_->texto() : QString();
}

// Reads a weight in either notation, or gives nullopt. With a comma present the points are
// thousands marks: "1.234,5" gives 1234.5. Without one the point is the decimal mark: "2.5" gives
// 2.5.
std::optional<double> TestarPesagem::lerPeso(const QString& texto) {
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    // Digits with at most one decimal point; "5." and ".5" are read as well.
    static const QRegularExpression numero(QStringLiteral("^(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    // "2,5,0" has become "2.5.0" and is refused here, as are an empty text and a lone ",", which
    // has no digit.
    if (!numero.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double kg = t.toDouble(&ok);
    // Both 0 and kPesoMaximo itself are accepted.
    if (!ok || kg < 0 || kg > kPesoMaximo) return std::nullopt;
    return kg;
}

void TestarPesagem::setOcupado(bool ocupado) {
    ocupado_ = ocupado;
    botao_->setEnviando(ocupado);
}

// Replaces both notices; two empty strings clear the slot and hide it.
void TestarPesagem::mostrarAvisos(const QString& erro, const QString& sucesso) {
    delete erro_;
    delete sucesso_;
    if (!erro.isEmpty()) {
        erro_ = new AvisoFormulario(erro, false);
        erro_->setObjectName(QStringLiteral("erro-pesagem"));
        lugarAvisos_->layout()->addWidget(erro_);
    }
    if (!sucesso.isEmpty()) {
        sucesso_ = new AvisoFormulario(sucesso, true);
        sucesso_->setObjectName(QStringLiteral("sucesso-pesagem"));
        lugarAvisos_->layout()->addWidget(sucesso_);
    }
    lugarAvisos_->setVisible(!erro.isEmpty() || !sucesso.isEmpty());
}

// Follows the same steps as simular. The weight is parsed before the card is marked as busy, so
// bad input shows its notice and sends nothing; the scale and the meal are read as the request is
// made.
QCoro::Task<> TestarPesagem::registrar() {
    if (ocupado_) co_return;
    const std::optional<double> kg = lerPeso(peso_->text());
    if (!kg) {
        mostrarAvisos(kPesoInvalido, QString());
        co_return;
    }
    setOcupado(true);
    mostrarAvisos(QString(), QString());
    QPointer<TestarPesagem> self(this);
    std::exception_ptr falha;
    std::optional<QString> mensagem;
    try {
        const ConfigService servico = servico_();
        auto pedido = servico.registrarPesagem(balancaId(), refeicao(), *kg);
        QString m = co_await std::move(pedido);
        mensagem = std::move(m);
    } catch (...) {
        falha = std::current_exception();
    }
    if (!self) co_return;
    if (mensagem) {
        // The field is emptied only once the weight is recorded; after a failure the text stays
        // for another try.
        peso_->clear();
        mostrarAvisos(QString(), *mensagem);
        // The callback may lead to this card being destroyed, so self is checked again before the
        // last call.
        if (aoRegistrar_) aoRegistrar_();
        if (!self) co_return;
    } else {
        mostrarAvisos(mensagemDoErro(falha), QString());
    }
    setOcupado(false);
}

}  // namespace portiva
