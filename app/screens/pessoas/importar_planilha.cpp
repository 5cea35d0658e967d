/*
 * Drives the sheet that registers people in bulk from a CSV file. Choosing a file either fills
 * arquivo_ or sets erro_; importing turns arquivo_ into resultado_ or leaves it in place with an
 * error; the template download runs under its own flag, baixando_. The methods change only these
 * fields and then call atualizar(), which brings the widgets in line with them. The three actions
 * are coroutines, so each holds a QPointer to the sheet and checks it after waiting, before it
 * touches a member again.
 */
#include "screens/pessoas/importar_planilha.h"

#include "core/format.h"
#include "core/salvar_arquivo.h"
#include "core/tarefa.h"
#include "models/texto.h"
#include "widgets/aviso_formulario.h"
#include "widgets/botao_enviar.h"
#include "widgets/entrega_csv.h"
#include "widgets/escolher_arquivo.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/painel_arredondado.h"
#include "widgets/rotulo.h"
#include "widgets/spinner.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#include <exception>

namespace portiva {

namespace {

const QString kEscolherArquivo = QStringLiteral("Escolher arquivo (.csv)");
const QString kBaixarModelo = QStringLiteral("Baixar o modelo da planilha");
const QString kErroExtensao =
    QStringLiteral("Escolha um arquivo .csv (no Excel: Arquivo → Salvar como → CSV). Planilhas .xlsx não são aceitas.");
const QString kErroTamanho = QStringLiteral("O arquivo passa de 1 MB. Divida a planilha em partes menores.");
const QString kErroVazio = QStringLiteral("O arquivo está vazio.");
const QString kErroPlanilhaBinaria = QStringLiteral(
    "Este arquivo é uma planilha do Excel, não um CSV. Abra-o no Excel e use Arquivo → Salvar como → CSV.");
// U+202A–U+202E and U+2066–U+2069: invisible, they would show a name or a registration out of order.
const QString kErroBidi = QStringLiteral(
    "A planilha tem caracteres invisíveis de direção do texto, que trocariam a ordem do que aparece na tela. "
    "Apague-os (ou salve a planilha de novo como CSV) e escolha o arquivo outra vez.");

constexpr int kLadoIndicador = 16;

// The file button: outlined, as wide as the sheet; a long file name is
// elided in the middle, never widens the sheet.
BotaoPintado::Estilo estiloArquivo() {
    BotaoPintado::Estilo e;
    e.fundo = fixa(Qt::transparent);
    e.frente = papel(&AppPalette::text);
    e.contorno = papel(&AppPalette::border);
    e.raio = raio::campo;
    e.padX = 16;
    e.padY = 14;
    e.tamanhoIcone = 20;
    e.fonte = AppText::fonte(tipo::corpo, QFont::DemiBold);
    e.indicadorNoIcone = kLadoIndicador;
    e.corte = Qt::ElideMiddle;
    return e;
}

// The template's button: the dialogs' text button, from the left, with a
// 16-pixel spinner in the icon's place while it downloads.
BotaoPintado::Estilo estiloModelo() {
    BotaoPintado::Estilo e = estiloBotaoTexto();
    e.indicadorNoIcone = kLadoIndicador;
    e.alinhamento = Qt::AlignLeft;
    e.corte = Qt::ElideMiddle;
    return e;
}

// The file's name and size: "pessoas.csv · 12,5 KB".
QString descricaoArquivo(const ArquivoEscolhido& a) {
    // The division is done in double so the fraction survives: 12800 bytes / 1024 gives 12.5,
    // shown with one decimal.
    return a.nome + QStringLiteral(" · ") + fmtNum(static_cast<double>(a.bytes.size()) / 1024.0, 1) +
           QStringLiteral(" KB");
}

// The columns the file may have; the two mandatory ones stand out.
QString textoColunas() {
    const QString forte = QStringLiteral("<span style=\"color:%1; font-weight:600\">%2</span>");
    // The theme's text colour is written into the markup as a hex name, so a theme change reaches
    // these two words only when the whole text is built again.
    const QString cor = Tema::atual().pal().text.name();
    // toHtmlEscaped() binds to the last literal alone; applied to the whole sum it would turn the
    // two spans into visible tags.
    return QStringLiteral("Colunas: ") + forte.arg(cor, QStringLiteral("nome")) + QStringLiteral(" e ") +
           forte.arg(cor, QStringLiteral("cargo")) +
           QStringLiteral(
               " (obrigatórias); categoria (operador, supervisor ou prestador), matrícula e cartão (UID), "
               "opcionais. Até 1.000 linhas e 1 MB. Linhas com problema são ignoradas e listadas no fim; "
               "as outras entram.")
               .toHtmlEscaped();
}

// A button turns disabled while it works, which would pass its focus on to
// the next control. The focus waits on the sheet instead (Escape still
// closes) and comes back when the work ends, unless the user moved it.
struct FocoEmEspera {
    // Whether the button held the focus when the work began; if not, devolverFoco() does nothing.
    bool tinha = false;
    // Whether the focus ring was showing, so that the focus comes back with the matching reason.
    bool teclado = false;
};

// Call this before atualizar() disables the button: by then Qt would already have moved the focus
// on and hasFocus() would be false.
FocoEmEspera guardarFoco(QWidget* folha, BotaoBase* botao) {
    // Both values are read before setFocus() below, which takes the focus away from the button.
    const FocoEmEspera f{botao->hasFocus(), botao->mostrarAnel()};
    if (f.tinha) folha->setFocus(Qt::OtherFocusReason);
    return f;
}

// Call this after atualizar(), since the target must already be visible and enabled.
// folha->hasFocus() is true only while the sheet itself holds the focus, so a user who moved to
// another control in the meantime is left there.
void devolverFoco(const FocoEmEspera& f, QWidget* folha, QWidget* alvo) {
    if (f.tinha && folha->hasFocus() && alvo->isVisible() && alvo->isEnabled())
        alvo->setFocus(f.teclado ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

// The sheet's content. The sheet is as tall as the larger of the content's
// size hint and its height for the sheet's width; the plain hint lays the
// wrapped texts out narrower (so taller), which would spread gaps between
// the rows. Here the hint is the height at the widest the sheet gets.
class CorpoFolha : public QWidget {
public:
    QSize sizeHint() const override { return ajustado(QWidget::sizeHint()); }
    QSize minimumSizeHint() const override { return ajustado(QWidget::minimumSizeHint()); }

private:
    // Only ever lowers the height: a hint of 520 with a height of 430 at the widest becomes 430,
    // while a hint of 400 stays 400. Content without height-for-width keeps its hint, because
    // heightForWidth() would have no useful value for it.
    QSize ajustado(QSize s) const {
        if (hasHeightForWidth()) s.setHeight(qMin(s.height(), heightForWidth(Folha::kLarguraMax)));
        return s;
    }
};

}  // namespace

// ---------------------------------------------------------------- FolhaImportarPlanilha

FolhaImportarPlanilha::FolhaImportarPlanilha(QWidget* janela, std::function<void(const QString&)> aoSalvar,
                                             ConfigService servico)
    : Folha(janela), aoSalvar_(std::move(aoSalvar)), servico_(std::move(servico)) {
    setObjectName(QStringLiteral("folha-importar-planilha"));
    auto* c = new CorpoFolha;
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(24, 20, 24, 24);
    l->setSpacing(espaco::padrao);

    auto* titulo = new Rotulo(kTitulo, AppText::title(tipo::tituloFolha), papel(&AppPalette::text));
    titulo->setObjectName(QStringLiteral("titulo-folha"));
    l->addWidget(titulo);
    auto* intro = new Rotulo(
        QStringLiteral("Cadastre várias pessoas de uma vez com um arquivo .csv (no Excel: Salvar como → CSV)."),
        AppText::muted(tipo::corpoMenor), papel(&AppPalette::muted));
    intro->setWordWrap(true);
    l->addWidget(intro);

    auto* caixa = new PainelArredondado(nullptr, papel(&AppPalette::surfaceAlt), raio::campo, false);
    caixa->setObjectName(QStringLiteral("colunas-planilha"));
    auto* lc = new QVBoxLayout(caixa);
    lc->setContentsMargins(margem::caixa);
    auto* colunas = new Rotulo(QString(), AppText::muted(tipo::nota), papel(&AppPalette::muted));
    colunas->setTextFormat(Qt::RichText);
    colunas->setWordWrap(true);
    // The label is created empty and gets its text only here. The callback rebuilds it because the
    // colour sits inside the HTML, where the label's own palette role cannot change it.
    seguirTema(colunas, [colunas] { colunas->setText(textoColunas()); });
    lc->addWidget(colunas);
    l->addWidget(caixa);

    modelo_ = new BotaoPintado(kBaixarModelo, QStringLiteral("download_rounded"), estiloModelo());
    modelo_->setObjectName(QStringLiteral("btn-baixar-modelo"));
    modelo_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A clicked slot cannot wait for a coroutine, so the task is handed to semAguardar() with a
    // label naming the action. The file button and the import button do the same.
    connect(modelo_, &QAbstractButton::clicked, this,
            [this] { semAguardar(baixarModelo(), "importar planilha: baixarModelo"); });
    l->addWidget(modelo_, 0, Qt::AlignLeft);

    arquivoBotao_ = new BotaoPintado(kEscolherArquivo, QStringLiteral("upload_file_rounded"), estiloArquivo());
    arquivoBotao_->setObjectName(QStringLiteral("btn-escolher-arquivo"));
    arquivoBotao_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(arquivoBotao_, &QAbstractButton::clicked, this,
            [this] { semAguardar(escolher(), "importar planilha: escolher"); });
    l->addWidget(arquivoBotao_);

    // Holds the error, the summary and the lines left out. montarAvisos() refills it on every
    // atualizar(), so a widget added here elsewhere would not last.
    avisos_ = new QWidget;
    avisos_->setObjectName(QStringLiteral("avisos-importacao"));
    avisosLayout_ = new QVBoxLayout(avisos_);
    avisosLayout_->setContentsMargins(0, 0, 0, 0);
    avisosLayout_->setSpacing(espaco::curto);
    l->addWidget(avisos_);

    l->addSpacing(espaco::minimo);
    importar_ = new BotaoEnviar(QStringLiteral("Importar"), QStringLiteral("cloud_upload_rounded"));
    importar_->setObjectName(QStringLiteral("btn-importar"));
    importar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l->addWidget(importar_);
    // Importar and Concluir both sit in the layout from the start, and atualizar() shows one or
    // the other depending on whether there is a result.
    concluir_ = new BotaoEnviar(QStringLiteral("Concluir"), QStringLiteral("check_rounded"));
    concluir_->setObjectName(QStringLiteral("btn-concluir-importacao"));
    concluir_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    concluir_->setAoPressionar([this] { fechar(true); });
    l->addWidget(concluir_);

    definirConteudo(c);
    setLimites(kLarguraMax, kFracaoAltura);
    // Runs before the sheet opens, so that it first appears with Concluir and the empty notice
    // area already hidden.
    atualizar();
    abrir();
}

// Only exactly 1 takes the singular; zero takes the plural, as in "0 pessoas cadastradas".
QString FolhaImportarPlanilha::plural(qint64 n, const QString& singular, const QString& plural) {
    return fmtNum(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

QString FolhaImportarPlanilha::resumo(const ResultadoImportacao& r) {
    return plural(r.pessoas, QStringLiteral("pessoa cadastrada"), QStringLiteral("pessoas cadastradas")) +
           QStringLiteral(" e ") +
           plural(r.cartoes, QStringLiteral("cartão vinculado"), QStringLiteral("cartões vinculados")) +
           QLatin1Char('.');
}

// Copies the state fields to the widgets and changes none of them, so it can be called at any time
// after the widgets exist. Every change to arquivo_, resultado_, erro_, importando_ or baixando_
// has to be followed by a call, or the sheet keeps showing the old state.
void FolhaImportarPlanilha::atualizar() {
    arquivoBotao_->setTexto(arquivo_ ? descricaoArquivo(*arquivo_) : kEscolherArquivo);
    // Locked during an import, so the file being sent cannot be swapped; a template download does
    // not lock it.
    arquivoBotao_->setEnabled(!importando_);
    modelo_->setOcupado(baixando_);
    modelo_->setEnabled(!baixando_);
    montarAvisos();

    const bool concluido = resultado_.has_value();
    importar_->setVisible(!concluido);
    concluir_->setVisible(concluido);
    importar_->setEnviando(importando_);
    // The action is set again on each call: with no file it is empty, and importar() checks
    // arquivo_ once more on its own.
    if (arquivo_)
        importar_->setAoPressionar([this] { semAguardar(importar(), "importar planilha: importar"); });
    else
        importar_->setAoPressionar({});
}

// Rebuilds the notices from erro_ and resultado_. Both can show together, for instance when a
// template download fails after an import has finished.
void FolhaImportarPlanilha::montarAvisos() {
    // takeAt() hands over the layout item but not its widget, so each is deleted separately. A
    // spacing item has no widget, and deleting null does nothing.
    while (QLayoutItem* item = avisosLayout_->takeAt(0)) {
        delete item->widget();  // nothing in here is interactive: it can go at once
        delete item;
    }
    if (!erro_.isEmpty()) avisosLayout_->addWidget(new AvisoFormulario(erro_, false));
    if (resultado_) {
        const ResultadoImportacao& r = *resultado_;
        QString texto = resumo(r);
        if (r.ignoradas >= 1)
            texto += QLatin1Char(' ') +
                     plural(r.ignoradas, QStringLiteral("linha ignorada"), QStringLiteral("linhas ignoradas")) +
                     QLatin1Char('.');
        // The flag is true only when at least one person entered; a result with none is shown with
        // the same flag as an error.
        avisosLayout_->addWidget(new AvisoFormulario(texto, r.pessoas > 0));
        if (!r.erros.empty()) {
            avisosLayout_->addSpacing(espaco::curto);
            auto* titulo = new Rotulo(QStringLiteral("Linhas que ficaram de fora"), AppText::strong(tipo::corpoMenor),
                                      papel(&AppPalette::text));
            titulo->setObjectName(QStringLiteral("titulo-linhas-ignoradas"));
            avisosLayout_->addWidget(titulo);
            auto linha = [this](const QString& frase) {
                auto* rotulo = new Rotulo(frase, AppText::muted(tipo::nota), papel(&AppPalette::muted));
                rotulo->setObjectName(QStringLiteral("linha-ignorada"));
                rotulo->setWordWrap(true);
                avisosLayout_->addWidget(rotulo);
            };
            // At most kErrosListados reasons get a label of their own. With 45 errors, 30 lines
            // are listed and the closing one says "… e mais 15."
            const std::size_t listados = qMin<std::size_t>(r.erros.size(), kErrosListados);
            for (std::size_t k = 0; k < listados; ++k)
                linha(QStringLiteral("Linha ") + fmtNum(r.erros[k].linha) + QStringLiteral(": ") + r.erros[k].motivo);
            if (r.erros.size() > listados)
                linha(QStringLiteral("… e mais ") + fmtNum(r.erros.size() - listados) + QLatin1Char('.'));
        }
    }
    // Hidden when empty, so the layout does not keep a row and its spacing for nothing.
    avisos_->setVisible(avisosLayout_->count() > 0);
}

// Asks for a file, then keeps it in arquivo_ or explains the refusal in erro_. Getting no file
// back leaves the earlier file, result and message as they were.
QCoro::Task<> FolhaImportarPlanilha::escolher() {
    if (importando_) co_return;
    QPointer<FolhaImportarPlanilha> self(this);
    auto pedido = escolherArquivo()(this, false);
    std::optional<ArquivoEscolhido> escolhido = co_await std::move(pedido);
    // The sheet may be gone by now, and importando_ is tested again because an import may have
    // begun during the wait.
    if (!self || !escolhido || importando_) co_return;
    // A new choice replaces the old state even when it is refused. Dropping the result also brings
    // Importar back in the place of Concluir.
    resultado_.reset();
    arquivo_.reset();
    // The first test that matches sets the message. The content is decoded for the direction check
    // only after the extension, size, empty and binary tests have passed, so an oversized file is
    // never decoded; a file of exactly kMaxBytesPlanilha still passes the size test.
    if (!extensaoDePlanilha(escolhido->nome))
        erro_ = kErroExtensao;
    else if (escolhido->bytes.size() > kMaxBytesPlanilha)
        erro_ = kErroTamanho;
    else if (escolhido->bytes.isEmpty())
        erro_ = kErroVazio;
    else if (planilhaBinaria(escolhido->bytes))
        erro_ = kErroPlanilhaBinaria;
    else if (temControleBidi(textoDoCsv(escolhido->bytes)))
        erro_ = kErroBidi;
    else {
        // The move comes last, since the tests above still read the name and bytes from escolhido.
        arquivo_ = std::move(*escolhido);
        erro_.clear();
    }
    atualizar();
}

// Sends the chosen file and stores the answer. On failure arquivo_ stays, so the same file can be
// sent again with one press; on success it is dropped, so the same rows are not sent twice by
// accident.
QCoro::Task<> FolhaImportarPlanilha::importar() {
    if (!arquivo_ || importando_) co_return;
    QPointer<FolhaImportarPlanilha> self(this);
    // The request outlives a closed sheet: it keeps its own service and callback.
    const ConfigService servico = servico_;
    const std::function<void(const QString&)> aoSalvar = aoSalvar_;
    const FocoEmEspera foco = guardarFoco(this, importar_);
    // Set before the first wait, so a second press during the request ends at the guard above.
    importando_ = true;
    erro_.clear();
    atualizar();

    // Kept in locals rather than members, because the answer may arrive after the sheet is
    // destroyed.
    std::optional<ResultadoImportacao> resultado;
    QString falha;
    try {
        // The file's text is decoded before the coroutine suspends; after that arquivo_ is touched
        // only behind the check on self.
        auto pedido = servico.importarPlanilha(textoDoCsv(arquivo_->bytes));
        resultado = co_await std::move(pedido);
    } catch (...) {
        falha = mensagemDoErro(std::current_exception());
    }

    if (self) {
        importando_ = false;
        if (resultado) {
            // Copied, not moved: the callback at the end still reads the local result.
            resultado_ = resultado;
            arquivo_.reset();
        } else {
            erro_ = falha;
        }
        atualizar();
        // After a result Importar is hidden, so the focus goes to Concluir; after a failure it
        // returns to Importar.
        devolverFoco(foco, this, resultado_ ? static_cast<QWidget*>(concluir_) : importar_);
    }
    // Outside the check on self and built from locals only, so it also runs for a closed sheet. A
    // result with no person registered does not call it.
    if (resultado && resultado->pessoas > 0 && aoSalvar) aoSalvar(resumo(*resultado));
}

// Fetches the template and hands it over as a file. Unlike importar(), it stops once the sheet is
// gone: nothing is delivered after closing.
QCoro::Task<> FolhaImportarPlanilha::baixarModelo() {
    if (baixando_) co_return;
    QPointer<FolhaImportarPlanilha> self(this);
    const ConfigService servico = servico_;
    const FocoEmEspera foco = guardarFoco(this, modelo_);
    baixando_ = true;
    atualizar();

    std::optional<QString> modelo;
    QString falha;
    try {
        auto pedido = servico.modeloPlanilha();
        modelo = co_await std::move(pedido);
    } catch (...) {
        falha = mensagemDoErro(std::current_exception());
    }
    if (!self) co_return;
    if (modelo) {
        // Delivering the file can fail on its own after a good download. An ErroArquivo carries
        // text that is shown as it is, while other exceptions go through mensagemDoErro().
        try {
            entregarCsv(this, *modelo, kNomeModelo);
        } catch (const ErroArquivo& e) {
            falha = QString::fromUtf8(e.what());
        } catch (...) {
            falha = mensagemDoErro(std::current_exception());
        }
    }
    baixando_ = false;
    // Only a failure writes erro_, so a message about the chosen file outlives a successful
    // download.
    if (!falha.isEmpty()) erro_ = falha;
    atualizar();
    devolverFoco(foco, this, modelo_);
}

QCoro::Task<> abrirImportarPlanilha(QWidget* contexto, std::function<void(const QString&)> aoSalvar,
                                    ConfigService servico) {
    // Without a context widget there is no window to open over, and the task completes at once.
    if (!contexto) co_return;
    auto* folha = new FolhaImportarPlanilha(contexto, std::move(aoSalvar), std::move(servico));
    // The wait is on the sheet's closing notice, taken while the sheet surely exists; folha is not
    // used after it.
    QPointer<AvisoFechamento> aviso = folha->aviso();
    co_await Sobreposicao::aguardar(aviso);
}

}  // namespace portiva
