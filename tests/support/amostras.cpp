/*
 * Builds two sample pages from the shared widgets, with fixed texts and values. Each builder reads
 * the palette from Tema::atual(), has paginaDeAmostra colour the page and give it a column, then
 * fills that column from top to bottom. The background colour is copied at that moment, so the
 * theme has to be chosen before a builder is called. The pointers handed back belong to the page
 * and must not be deleted by the caller.
 */
#include "amostras.h"

#include "core/api_client.h"
#include "models/card_resumo.h"
#include "widgets/app_card.h"
#include "widgets/aviso_formulario.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_grid.h"
#include "widgets/card_title.h"
#include "widgets/empty_note.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/etiqueta_em_breve.h"
#include "widgets/legend_dot.h"
#include "widgets/loading_state.h"
#include "widgets/nota_config.h"
#include "widgets/pill.h"
#include "widgets/search_field.h"
#include "widgets/stat_card.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <nlohmann/json.hpp>

namespace portiva::testes {

// Creating the column with the page as its parent installs it as the page's layout. A widget takes
// only one layout, so call this once, on a page that has none. autoFillBackground makes the page
// paint its Window colour even when it is a child widget, which would otherwise let its parent
// show through.
QVBoxLayout* paginaDeAmostra(QWidget& pagina, const AppPalette& pal, int espaco) {
    pagina.setAutoFillBackground(true);
    QPalette fundo = pagina.palette();
    fundo.setColor(QPalette::Window, pal.bg);
    pagina.setPalette(fundo);
    auto* l = new QVBoxLayout(&pagina);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(espaco);
    return l;
}

// The summary cards come first, then the card that is returned, then a row with the two states.
// Widgets are made without a parent here; adding them to a layout that belongs to the page gives
// them one.
AppCard* amostraElementos(QWidget& pagina) {
    const AppPalette& pal = Tema::atual().pal();
    auto* l = paginaDeAmostra(pagina, pal, 18);
    QList<QWidget*> cards;
    // The JSON texts cover different mixes of fields: a rise with a period, a fall of 5 marked
    // positiva, a value with a suffix and an extra line but no variacao, and an entry with nothing
    // but its key and label. They go through CardResumo::fromJson, so a change in that parsing
    // reaches this page too.
    for (
        const char* j :
        {R"({"chave":"acessos","label":"Acessos hoje","valor":1284,"variacao":12.34,"periodo":"vs. ontem"})",
         R"({"chave":"refeicoes","label":"Refeições previstas","valor":842.5,"sufixo":"","variacao":-5,"positiva":true,"periodo":"vs. semana passada"})",
         R"({"chave":"desperdicado","label":"Desperdício","valor":12.4,"sufixo":" kg","periodo":"vs. ontem","extra":"Meta: até 10 kg"})",
         R"({"chave":"Usuarios","label":"Sem dados"})"})
        cards << new StatCard(CardResumo::fromJson(Json::parse(j)));
    l->addWidget(new CardGrid(cards));
    auto* card = new AppCard;
    card->corpo()->setSpacing(10);
    card->corpo()->addWidget(
        new CardTitle(QStringLiteral("Distribuição"),
                      new Pill(QStringLiteral("Hoje"), papel(&AppPalette::amberSoft), fixa(cores::amberEscuro))));
    auto* legendas = new QHBoxLayout;
    legendas->addWidget(new LegendDot(QColor::fromRgba(cores::amber), QStringLiteral("Previsto")));
    legendas->addWidget(new LegendDot(adaptiveInk(QColor::fromRgba(cores::tinta)), QStringLiteral("Produzido")));
    legendas->addStretch(1);
    card->corpo()->addLayout(legendas);
    card->corpo()->addWidget(new EmptyNote(QStringLiteral("Nenhum alerta por enquanto.")));
    card->corpo()->addWidget(new SearchField(QStringLiteral("Buscar pessoa")));
    l->addWidget(card);
    auto* baixo = new QHBoxLayout;
    // make_exception_ptr wraps the error without throwing it, giving the same kind of object that
    // a catch block gets from std::current_exception().
    baixo->addWidget(new ErrorState(std::make_exception_ptr(ApiException(QStringLiteral("Servidor fora do ar."))), {}));
    baixo->addWidget(new LoadingState);
    // Stretch 1 hands this row the height that the cards above leave free.
    l->addLayout(baixo, 1);
    return card;
}

// Both notices are returned so that a caller can reach them without searching the page.
std::pair<AvisoFormulario*, AvisoFormulario*> amostraFormulario(QWidget& pagina) {
    const AppPalette& pal = Tema::atual().pal();
    auto* l = paginaDeAmostra(pagina, pal, 14);
    auto* nome = new QLineEdit(QStringLiteral("Maria da Silva"));
    l->addWidget(decoracaoCampo(nome, QStringLiteral("Nome completo"), QStringLiteral("person_outline_rounded")));
    auto* vazio = new QLineEdit;
    l->addWidget(decoracaoCampo(vazio, QStringLiteral("E-mail"), QStringLiteral("mail_outline_rounded"),
                                QStringLiteral("nome@empresa.com")));
    auto* comErro = decoracaoCampo(new QLineEdit, QStringLiteral("Cargo"), QStringLiteral("badge_outlined"));
    comErro->setErro(QStringLiteral("Informe o cargo ou a função."));
    l->addWidget(comErro);
    auto* tipo = new QComboBox;
    tipo->addItems({QStringLiteral("Catraca"), QStringLiteral("Leitor RFID")});
    l->addWidget(decoracaoCampo(tipo, QStringLiteral("Tipo"), QStringLiteral("category_outlined")));
    auto* positivo = new AvisoFormulario(QStringLiteral("Pronto."), true);
    auto* negativo = new AvisoFormulario(QStringLiteral("Não foi possível concluir. Tente novamente."), false);
    l->addWidget(positivo);
    l->addWidget(negativo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Resumo semanal")));
    linha->addWidget(new EtiquetaEmBreve);
    linha->addStretch(1);
    l->addLayout(linha);
    l->addWidget(new NotaConfig(QStringLiteral("Vale para este aparelho."), QStringLiteral("info_outline_rounded")));
    auto* botoes = new QHBoxLayout;
    auto* salvar = new BotaoEnviar(QStringLiteral("Salvar alterações"), QStringLiteral("save_outlined"));
    // An empty handler still counts as one being set: salvar, ocupado and neutro get one, while
    // the two buttons named as disabled get none. Keep that difference when adding a button.
    salvar->setAoPressionar([] {});
    auto* ocupado = new BotaoEnviar(QStringLiteral("Importar"), QStringLiteral("cloud_upload_rounded"));
    ocupado->setAoPressionar([] {});
    ocupado->setEnviando(true);
    auto* desativado = new BotaoEnviar(QStringLiteral("Criar"), QStringLiteral("add_rounded"));
    auto* neutro = new BotaoEnviar(QStringLiteral("Simular passagem"), QStringLiteral("credit_card_rounded"), true);
    neutro->setAoPressionar([] {});
    auto* neutroDesativado = new BotaoEnviar(QStringLiteral("Registrar total"), QStringLiteral("check_rounded"), true);
    for (auto* x : {salvar, ocupado, desativado, neutro, neutroDesativado}) botoes->addWidget(x);
    botoes->addStretch(1);
    l->addLayout(botoes);
    // The closing stretch takes the spare height, so the rows stay together at the top of a tall
    // page.
    l->addStretch(1);
    return {positivo, negativo};
}

}  // namespace portiva::testes
