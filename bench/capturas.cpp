// Renders what a user sees into PNG files, to look at by eye (never run as a
// test): the shared elements and forms, a sheet and a dialog, the login, and
// the signed-in shell with the real dashboard and analysis (wide and narrow,
// the notifications sheet, the drawer, the month sheet), in both themes.
//
//   scripts/capturas [pasta]          (QT_QPA_PLATFORM=offscreen bin/capturas pasta)

#include "amostras.h"
#include "core/app_state.h"
#include "entry/portiva_app.h"
#include "fake_server.h"
#include "screens/abas.h"
#include "screens/analise/analise_screen.h"
#include "screens/assistente/assistente_screen.h"
#include "screens/configuracoes/configuracoes_screen.h"
#include "screens/configuracoes/dialogo_token.h"
#include "screens/configuracoes/integracoes_tab.h"
#include "screens/login/login_screen.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/folha_cartao.h"
#include "screens/pessoas/folha_formulario.h"
#include "screens/pessoas/importar_planilha.h"
#include "screens/pessoas/lista_pessoas.h"
#include "screens/pessoas/pessoas_screen.h"
#include "screens/relatorios/relatorios_screen.h"
#include "sessao_teste.h"
#include "shell/app_shell.h"
#include "shell/folha_notificacoes.h"
#include "shell/page_header.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/escolher_arquivo.h"
#include "widgets/folha.h"
#include "widgets/page_list.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include <cstdio>

using namespace portiva;
using namespace portiva::testes;

namespace {

// A bare object with no wrapper, because the handler in main() pastes it after "usuario": in the
// replies of both /api/me and /api/login. It has to remain one complete JSON value for those two
// strings to parse.
const QByteArray kUsuario =
    R"({"id":1,"nome":"Ana Lima","email":"ana@serraverde.com.br","perfil":"admin","empresa":{"id":1,"nome":"Serra Verde"}})";

// The values vary on purpose of coverage: whole numbers, 842.5 with a suffix, "94%" as text, cards
// with and without variacao. "realizado" has five points against seven labels, so the second
// series stops early. "alertas" must stay the last key, and the first array to open with a "tipo"
// object, because the /api/notificacoes reply is cut out of this text from there to its end.
const QByteArray kPainel =
    R"({"mesReferencia":"Março de 2025",)"
    R"("cardsResumo":[{"chave":"usuarios","label":"Pessoas no local","valor":128,"variacao":4.2,)"
    R"("periodo":"vs. mesma hora da semana passada"},)"
    R"({"chave":"acessos","label":"Acessos hoje","valor":1284,"variacao":-3,"periodo":"vs. ontem"},)"
    R"({"chave":"refeicoes","label":"Refeições previstas","valor":842.5,"sufixo":" kg"},)"
    R"({"chave":"acuracia","label":"Precisão da previsão","valor":"94%","periodo":"últimos 30 dias"}],)"
    R"("graficoDemanda":{"labels":["01/03","02/03","03/03","04/03","05/03","06/03","07/03"],)"
    R"("previsto":[410,430,390,450,470,300,280],"realizado":[400,445,380,460,455]},)"
    R"("graficoDistribuicao":{"labels":["Café","Almoço","Jantar"],"valores":[18,62,20],)"
    R"("cores":["#FFC107","#0D0D0D","#2563EB"]},)"
    R"("previsaoProximasHoras":[{"hora":"12:00","status":"alto","pessoas":320},{"hora":"13:00","status":"normal","pessoas":210},)"
    R"({"hora":"14:00","status":"baixo","pessoas":40}],)"
    R"("alertas":[{"tipo":"aviso","titulo":"Fila no refeitório","descricao":"Movimento 30% acima do previsto.","link":"/relatorios"},)"
    R"({"tipo":"sucesso","titulo":"Desperdício em queda","descricao":"Menos 12% nesta semana."}]})";

// Builds the monthly analysis reply from arithmetic on the day number instead of random values, so
// two runs draw the same charts. The three series and the labels are filled in one loop, which
// keeps them at 31 entries each.
QByteArray analise() {
    Json dias = Json::array(), pessoas = Json::array(), producao = Json::array(), sobra = Json::array();
    for (int d = 1; d <= 31; ++d) {
        // Padded to two digits: day 3 gives "03".
        dias.push_back(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')).toStdString());
        // Days whose remainder by 7 is 6 or 0 lose 200 people, giving the curve a weekly dip. Day
        // 1 is 380 + 37 = 417; day 6 is 380 + 222 % 90 - 200 = 222. Ordinary days stay within 380
        // to 469 and the low ones within 180 to 269.
        pessoas.push_back(380 + (d * 37) % 90 - (d % 7 == 0 || d % 7 == 6 ? 200 : 0));
        producao.push_back(420 + (d * 23) % 60);
        sobra.push_back(20 + (d * 13) % 25);
    }
    // A year of months with one near the end checked: the sheet has to scroll to it.
    static const char* const kNomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    Json meses = Json::array();
    // Counts back from March 2025 across the year boundary. i = 0 gives month 3 and i = 2 month 1,
    // both of 2025; at i = 3 the difference reaches 0, so m = 15 - 3 = 12 and the year becomes
    // 2024. The last, i = 11, is April 2024. m stays within 1 to 12, as the kNomes[m - 1] lookup
    // needs.
    for (int i = 0; i < 12; ++i) {
        const int m = 3 - i <= 0 ? 15 - i : 3 - i;
        const int ano = 3 - i <= 0 ? 2024 : 2025;
        meses.push_back(
            Json{{"valor", QStringLiteral("%1-%2").arg(ano).arg(m, 2, 10, QLatin1Char('0')).toStdString()},
                 {"rotulo", QStringLiteral("%1 de %2").arg(QString::fromUtf8(kNomes[m - 1])).arg(ano).toStdString()}});
    }
    // "mes" must equal the "valor" of one of the generated months: 2024-05 is i = 10, the eleventh
    // of twelve. The waste card pairs a variacao of -8.5 with positiva true, so a negative change
    // marked as positive is drawn as well.
    Json j = {
        {"mes", "2024-05"},
        {"mesRotulo", "Março de 2025"},
        {"meses", meses},
        {"cardsResumo",
         Json::array({Json{{"chave", "pessoas"}, {"label", "Média de pessoas"}, {"valor", 401}},
                      Json{{"chave", "produzido"}, {"label", "Produzido"}, {"valor", 13240}, {"sufixo", " kg"}},
                      Json{{"chave", "desperdicado"},
                           {"label", "Desperdício"},
                           {"valor", 905},
                           {"sufixo", " kg"},
                           {"variacao", -8.5},
                           {"positiva", true},
                           {"periodo", "média diária vs. mês anterior"}}})},
        {"graficoPessoasDia", {{"labels", dias}, {"valores", pessoas}}},
        {"graficoProducao", {{"labels", dias}, {"valores", producao}}},
        {"graficoDesperdicio", {{"labels", dias}, {"valores", sobra}}},
        {"insights", Json::array({Json{{"label", "Dia de pico"}, {"valor", "12/03 · 468 pessoas"}, {"icone", "pulse"}},
                                  Json{{"label", "Tendência do desperdício"}, {"valor", "Em queda"}}})}};
    return QByteArray::fromStdString(j.dump());
}

// One page of the access report. The totals describe a longer list than the six rows sent: 1284
// records at 20 a page make 64.2, hence 65 pages, and page 2 has neighbours on both sides.
QByteArray relatorios() {
    // The one value here taken from the clock: the first row is dated today, so this picture
    // differs from one day to the next.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const char* nomes[] = {"Ana Lima", "Bruno Costa", "Carla Souza", "Diego Martins", "Elisa Prado", "Fábio Nunes"};
    const char* cats[][2] = {
        {"operador", "Operador"}, {"supervisor", "Supervisor"}, {"prestador", "Prestador de Serviço"}};
    Json regs = Json::array();
    // The row number is glued on as the last digit of the day and the times, which works while i
    // has one digit: i = 3 gives 2025-05-23, in at 07:53 and out at 17:03. More than ten rows
    // would need another scheme.
    for (int i = 0; i < 6; ++i) {
        Json r = {{"id", i},
                  {"nome", nomes[i]},
                  {"cargo", i % 2 ? "Cozinheiro(a)" : "Auxiliar de limpeza"},
                  {"categoria", cats[i % 3][0]},
                  {"categoriaRotulo", cats[i % 3][1]},
                  {"dia", i == 0 ? hoje.toStdString() : "2025-05-2" + std::to_string(i)},
                  {"entrada", "07:5" + std::to_string(i)}};
        // The first row is a visit still open: "saida" is an explicit null and "duracao" is left
        // out altogether. The other rows carry both.
        if (i == 0) {
            r["saida"] = nullptr;
        } else {
            r["saida"] = "17:0" + std::to_string(i);
            r["duracao"] = "9h 0" + std::to_string(i) + "min";
        }
        regs.push_back(r);
    }
    Json j = {{"filtros", {{"de", "2025-05-01"}, {"ate", "2025-05-31"}}},
              {"total", 1284},
              {"pagina", 2},
              {"paginas", 65},
              {"porPagina", 20},
              {"cards", {{"hoje", 128}, {"duracao", "8h 42min"}, {"pico", "07:45"}}},
              {"registros", regs}};
    return QByteArray::fromStdString(j.dump());
}

// Who is on site: three groups, the providers' one empty.
QByteArray presentes() {
    const char* nomes[] = {"Ana Souza", "Bruno Lima", "Carla Mendes", "Diego Alves", "Elisa Rocha", "Fábio Nunes"};
    Json operadores = Json::array(), supervisores = Json::array();
    // Minutes run from 10 to 30 in steps of 4, so they have two digits without padding.
    for (int i = 0; i < 6; ++i)
        operadores.push_back({{"nome", nomes[i]},
                              {"funcao", "Operador de produção"},
                              {"entrada", QStringLiteral("07:%1").arg(10 + i * 4).toStdString()}});
    supervisores.push_back({{"nome", "Marina Duarte"}, {"funcao", "Supervisora de turno"}, {"entrada", "06:52"}});
    // nlohmann::json turns a brace list made up of pairs that start with a string into an object,
    // so the lists are spelled Json::array to stay arrays even when empty. The figures have to
    // agree by hand: 6 + 1 + 0 = 7 in the cards, and each group's "presentes" equals the length of
    // its "pessoas".
    Json j = {
        {"dataExtenso", "Terça-feira, 15 de dezembro de 2026"},
        {"cardsResumo", Json::array({{{"chave", "total"}, {"label", "Presentes agora"}, {"valor", 7}},
                                     {{"chave", "operadores"}, {"label", "Operadores"}, {"valor", 6}},
                                     {{"chave", "supervisores"}, {"label", "Supervisores"}, {"valor", 1}},
                                     {{"chave", "prestadores"}, {"label", "Prestadores"}, {"valor", 0}}})},
        {"grupos",
         Json::array(
             {{{"chave", "operadores"}, {"titulo", "Operadores"}, {"presentes", 6}, {"pessoas", operadores}},
              {{"chave", "supervisores"}, {"titulo", "Supervisores"}, {"presentes", 1}, {"pessoas", supervisores}},
              {{"chave", "prestadores"},
               {"titulo", "Prestadores de Serviço"},
               {"presentes", 0},
               {"pessoas", Json::array()}}})}};
    return QByteArray::fromStdString(j.dump());
}

// Twelve people whose differences come from remainders of i, so that the list mixes roles, people
// on site and away, and card states. Callers depend on the numbering: a person's id is i + 1, an
// active card's is 100 + i and an inactive card's is 200 + i.
QByteArray cadastro() {
    const char* nomes[] = {"Ana Souza",     "Bruno Lima",   "Carla Mendes",   "Diego Alves",
                           "Elisa Rocha",   "Fábio Nunes",  "Gabriela Pires", "Heitor Campos",
                           "Isabela Costa", "João Pereira", "Karina Melo",    "Lucas Barros"};
    Json pessoas = Json::array();
    for (int i = 0; i < 12; ++i) {
        Json cartoes = Json::array();
        // Leaves i = 2 and i = 7 without an active card, which is the 2 in "semCartaoAtivo" below.
        // The number in the uid runs from 10 to 87, so it keeps two digits.
        if (i % 5 != 2)
            cartoes.push_back(
                {{"id", 100 + i}, {"uid", QStringLiteral("04A3%1C1").arg(10 + i * 7).toStdString()}, {"ativo", true}});
        // Adds an inactive card to i = 1, 5 and 9. Those three have an active one too, so their
        // rows show both states together.
        if (i % 4 == 1)
            cartoes.push_back(
                {{"id", 200 + i}, {"uid", QStringLiteral("FF01%1").arg(30 + i).toStdString()}, {"ativo", false}});
        pessoas.push_back({{"id", i + 1},
                           {"nome", nomes[i]},
                           {"cargo", i % 3 == 0 ? "Supervisora de turno" : "Operador de produção"},
                           {"categoria", i % 3 == 0 ? "supervisor" : "operador"},
                           {"categoriaRotulo", i % 3 == 0 ? "Supervisor" : "Operador"},
                           {"matricula", std::to_string(1001 + i)},
                           {"ativo", i != 4},
                           {"presente", i % 2 == 0},
                           {"cartoes", cartoes}});
    }
    // The summary is typed in, not counted: i = 4 is the one inactive person, leaving 11. Change
    // it together with the conditions in the loop.
    Json j = {{"podeEditar", true}, {"resumo", {{"ativas", 11}, {"semCartaoAtivo", 2}}}, {"pessoas", pessoas}};
    return QByteArray::fromStdString(j.dump());
}

const QByteArray kLeituras =
    R"({"leituras":[{"uid":"7F3A22C1","leituras":3,"dispositivo":"Catraca · Portaria 1","quando":"hoje às 14:02"},)"
    R"({"uid":"B5E10044","leituras":1,"dispositivo":"Leitor RFID · Almoxarifado","quando":"hoje às 13:47"}]})";

// Covers three switch states: available and on, available and off, and unavailable. The adjacent
// raw strings are joined as they stand, so the space that ends the first piece is part of the
// sentence.
const QByteArray kPreferencias =
    R"({"notificacoes":[{"chave":"acesso_negado","label":"Acessos negados","descricao":"Cartão não cadastrado, )"
    R"(inativo ou de pessoa inativa na catraca.","disponivel":true,"ativo":true},{"chave":"dispositivo",)"
    R"("label":"Dispositivo sem sinal","descricao":"Catraca, leitor ou balança que parou de enviar dados.",)"
    R"("disponivel":true,"ativo":false},{"chave":"resumo_semanal","label":"Resumo semanal por e-mail",)"
    R"("descricao":"Um e-mail às segundas com os números da semana.","disponivel":false,"ativo":false}],)"
    R"("sistema":{"periodo_padrao":"mes","itens_pagina":20},"opcoes":{"itensPagina":[10,20,50]}})";

// One computer and one phone, so both values of "celular" are drawn.
const QByteArray kSessoes =
    R"({"sessoes":[{"id":1,"dispositivo":"Chrome no Windows","celular":false,"ip":"200.150.10.4",)"
    R"("ultimo_acesso":"hoje às 09:12"},{"id":2,"dispositivo":"Safari no iPhone","celular":true,)"
    R"("ip":"177.20.3.9","ultimo_acesso":"ontem às 18:40"}]})";

// One of the three devices is offline, and the dinner entry in "desperdicioHoje" has no "kg" key
// at all, which shows a meal that has not been weighed beside one that has.
const QByteArray kDispositivos =
    R"({"podeEditar":true,"data":"2026-12-15","dispositivos":[)"
    R"({"id":1,"nome":"Catraca · Portaria 1","tipo":"rfid","tipo_rotulo":"Cartão RFID","localizacao":"Portaria",)"
    R"("token":"tk_3f9a••••••••c21e","status":"online","ultimo_sinal":"há 1 min"},)"
    R"({"id":2,"nome":"Leitor Biométrico · Doca 2","tipo":"biometria","tipo_rotulo":"Biometria",)"
    R"("localizacao":"Doca de carga","token":"tk_77b0••••••••e90a","status":"offline","ultimo_sinal":"há 2 dias"},)"
    R"({"id":3,"nome":"Balança · Cozinha Central","tipo":"balanca","tipo_rotulo":"Balança de desperdício",)"
    R"("localizacao":"Cozinha","token":"tk_a1c4••••••••0b7d","status":"online","ultimo_sinal":"há 5 min"}],)"
    R"("tipos":[{"valor":"rfid","rotulo":"Cartão RFID"},{"valor":"biometria","rotulo":"Biometria"},)"
    R"({"valor":"balanca","rotulo":"Balança de desperdício"}],)"
    R"("refeicoes":[{"valor":"almoco","rotulo":"Almoço"},{"valor":"jantar","rotulo":"Jantar"}],)"
    R"("desperdicioHoje":[{"tipo":"almoco","rotulo":"Almoço","kg":12.4},{"tipo":"jantar","rotulo":"Jantar"}]})";

// Output folder, shared by the functions below through salvar(). main() sets it before the first
// picture.
QString pasta;

// Paints the widget with its children into a pixmap, so a sheet or dialog appears in the picture
// when it is a child of w. The format follows from the .png ending. A file of the same name is
// replaced, so callers build names that differ by screen, width and theme.
void salvar(QWidget& w, const QString& nome) {
    const QString arquivo = pasta + QLatin1Char('/') + nome + QStringLiteral(".png");
    w.grab().save(arquivo);
    std::printf("%s\n", qPrintable(arquivo));
}

// Keeps the two passes over the themes apart: without this ending the dark pictures would
// overwrite the light ones.
QString sufixo(Brilho b) {
    return b == Brilho::Claro ? QStringLiteral("claro") : QStringLiteral("escuro");
}

void elementos(Brilho b) {
    {
        // The inner block destroys this page before the form page of the same name is built.
        QWidget pagina;
        amostraElementos(pagina);
        pagina.resize(1100, 820);
        pagina.show();
        // Runs the event loop for a moment so that the show and layout events are handled before
        // the picture.
        QTest::qWait(50);
        salvar(pagina, QStringLiteral("elementos-") + sufixo(b));
    }
    QWidget pagina;
    amostraFormulario(pagina);
    pagina.resize(900, 760);
    pagina.show();
    QTest::qWait(50);
    salvar(pagina, QStringLiteral("formulario-") + sufixo(b));
    // The returned task is kept instead of awaited: it ends when the sheet closes, and the picture
    // has to be taken while the sheet is open. The same steps recur below for every sheet held in
    // a variable: start it, wait for it to settle, save, close, await.
    auto folha = mostrarFolha(&pagina, [](Folha&) -> QWidget* {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(24, 24, 24, 24);
        v->addWidget(new QLabel(QStringLiteral("Vincular cartão")));
        v->addWidget(decoracaoCampo(new QLineEdit, QStringLiteral("UID do cartão"),
                                    QStringLiteral("credit_card_rounded"),
                                    QStringLiteral("Escolha acima ou digite, ex.: A1B2C3D4")));
        v->addWidget(new BotaoEnviar(QStringLiteral("Vincular"), QStringLiteral("link_rounded")));
        return w;
    });
    QTest::qWait(400);
    salvar(pagina, QStringLiteral("folha-") + sufixo(b));
    // Close before awaiting, since nobody else will close the sheet and aguardar() would wait for
    // it. Awaiting it here also means the sheet is finished before the dialog opens over the same
    // page.
    pagina.findChild<Folha*>()->fechar();
    aguardar(std::move(folha));
    auto dialogo = confirmar(&pagina, QStringLiteral("Desativar"),
                             QStringLiteral("Os cartões desta pessoa deixam de liberar a catraca."),
                             QStringLiteral("Desativar pessoa?"));
    QTest::qWait(400);
    salvar(pagina, QStringLiteral("dialogo-") + sufixo(b));
    // The dialog is reached through the overlay found under the page and dismissed without
    // pressing either of its buttons; the answer is not used.
    pagina.findChildren<Sobreposicao*>().value(0)->fechar();
    aguardar(std::move(dialogo));
}

// Takes the people screen through its list, its register and the register's sheets, first at 1280
// px and then at 560 px. One window serves throughout, so each sheet is closed and awaited before
// the next step.
void telasPessoas(FakeServer& srv, Brilho b) {
    // Declared before the window because the shell holds on to the controller: locals are
    // destroyed in reverse, so the window and the shell inside it go first.
    auto app = controladorConectado(srv.baseUrl());
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    auto* sh = new AppShell(*app, fabricasPadrao(), &janela);
    l->addWidget(sh);
    janela.resize(1280, 900);
    janela.show();
    sh->select(Aba::pessoas);
    QTest::qWait(400);
    salvar(janela, QStringLiteral("pessoas-") + sufixo(b));
    // An unchecked cast: it holds because fabricasPadrao() supplies the page for this tab. If that
    // factory built another type, the calls below would be undefined behaviour.
    auto* tela = static_cast<PessoasScreen*>(sh->pagina(Aba::pessoas));
    tela->selecionarAba(1);
    QTest::qWait(400);
    salvar(janela, QStringLiteral("cadastro-") + sufixo(b));

    auto* tab = tela->cadastro();
    auto form = tab->adicionar();
    QTest::qWait(600);
    salvar(janela, QStringLiteral("form-pessoa-") + sufixo(b));
    if (auto* f = janela.findChild<Folha*>()) f->fechar();
    aguardar(std::move(form));
    // The ids are those cadastro() generates for i = 1: person 1 + 1 = 2 and active card 100 + 1 =
    // 101. They must follow any change to that numbering.
    auto folhaCartao = tab->acoesDoCartao(2, 101);
    QTest::qWait(400);
    salvar(janela, QStringLiteral("folha-cartao-") + sufixo(b));
    if (auto* f = janela.findChild<Folha*>()) f->fechar();
    aguardar(std::move(folhaCartao));

    // Replaces the file picker for the rest of the process, so that no system dialog waits for a
    // person. The chosen file is 12800 bytes, that is 12.5 KiB, of filler; its content doesn't
    // matter because the fake server answers the import without reading it.
    escolherArquivo() = [](QWidget*, bool) -> QCoro::Task<std::optional<ArquivoEscolhido>> {
        co_return ArquivoEscolhido{QByteArray(12800, 'a'), QStringLiteral("funcionarios-dezembro.csv")};
    };
    auto imp = tab->importar();
    QTest::qWait(400);
    // If the import button isn't found the clicks are skipped and the sheet is pictured as it is.
    // The 100 ms pause lets the choice, which arrives through a coroutine, reach the sheet before
    // the import is clicked; the 400 ms one leaves time for the reply to be shown.
    if (auto* b2 = janela.findChild<QAbstractButton*>(QStringLiteral("btn-importar"))) {
        // choose, then import
        if (auto* escolher = janela.findChild<QAbstractButton*>(QStringLiteral("btn-escolher-arquivo")))
            escolher->click();
        QTest::qWait(100);
        b2->click();
        QTest::qWait(400);
    }
    salvar(janela, QStringLiteral("importacao-") + sufixo(b));
    if (auto* f = janela.findChild<Folha*>()) f->fechar();
    aguardar(std::move(imp));

    // The window is narrowed with the register still open, so the layout adapts live instead of
    // being built narrow. The steps that follow stay at this width.
    janela.resize(560, 900);
    QTest::qWait(300);
    salvar(janela, QStringLiteral("cadastro-estreito-") + sufixo(b));
    auto vinc = tab->vincular(2);
    QTest::qWait(600);
    salvar(janela, QStringLiteral("vincular-estreito-") + sufixo(b));
    if (auto* f = janela.findChild<Folha*>()) f->fechar();
    aguardar(std::move(vinc));
    tela->selecionarAba(0);
    QTest::qWait(300);
    salvar(janela, QStringLiteral("pessoas-estreito-") + sufixo(b));
}

// The settings page on each tab, wide, then narrow.
void telasConfiguracoes(FakeServer& srv, Brilho b) {
    // As in telasPessoas(), the controller comes first so that it outlives the window.
    auto app = controladorConectado(srv.baseUrl());
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    auto* sh = new AppShell(*app, fabricasPadrao(), &janela);
    l->addWidget(sh);
    // Both widths use the same window and shell, so the second round starts from the state the
    // first one left.
    for (int largura : {1280, 520}) {
        janela.resize(largura, 900);
        janela.show();
        for (AbaConfig aba : {AbaConfig::perfil, AbaConfig::aparencia, AbaConfig::notificacoes, AbaConfig::sistema,
                              AbaConfig::integracoes, AbaConfig::seguranca, AbaConfig::aplicativo}) {
            sh->openConfig(aba);
            QTest::qWait(400);
            // The three-argument arg() fills the places in one pass, so a percent sign in one
            // value can't be taken for another place. The middle one is empty when wide, which
            // leaves the name without a double hyphen.
            salvar(janela,
                   QStringLiteral("config-%1%2-%3")
                       .arg(chaveDaAba(aba), largura < 900 ? QStringLiteral("-estreito") : QString(), sufixo(b)));
            auto* integracoes = janela.findChild<IntegracoesTab*>();
            // The other tabs are done after their picture. The two extra overlays belong to the
            // integrations tab and need its widget.
            if (aba != AbaConfig::integracoes || !integracoes) continue;
            // The add-device sheet, then the one-time token dialog.
            const QString estreito = largura < 900 ? QStringLiteral("-estreito") : QString();
            auto adicionar = integracoes->adicionar();
            QTest::qWait(400);
            salvar(janela, QStringLiteral("config-novo-dispositivo%1-%2").arg(estreito, sufixo(b)));
            if (auto* f = janela.findChild<Folha*>()) f->fechar();
            aguardar(std::move(adicionar));
            // This dialog is left through its own button, not with fechar(), and its task ends
            // after that click. The text shown is made up.
            auto token = mostrarToken(integracoes, QStringLiteral("Token do dispositivo"),
                                      QStringLiteral("tk_3f9a7c1e5b2d48a09e6f1c3b7d5a2e8f"));
            QTest::qWait(400);
            salvar(janela, QStringLiteral("config-token%1-%2").arg(estreito, sufixo(b)));
            if (auto* pronto = janela.findChild<QAbstractButton*>(QStringLiteral("btn-ja-copiei"))) pronto->click();
            aguardar(std::move(token));
        }
        // Taken once per theme, at 1280 px. The button is looked up while the last tab of the list
        // is still open and is used without a null check, so keep AbaConfig::aplicativo at the end
        // of that list.
        if (largura > 900) {
            janela.findChild<QAbstractButton*>(QStringLiteral("btn-licencas"))->click();
            QTest::qWait(400);
            salvar(janela, QStringLiteral("licencas-") + sufixo(b));
            if (auto* f = janela.findChild<Folha*>()) f->fechar();
            // No task is at hand for this sheet, so a plain wait lets it go away before the window
            // is narrowed.
            QTest::qWait(300);
        }
    }
}

// Needs no server: it starts the app with an empty in-memory token store, so there is no session
// to resume and the root widget shows the login. It runs once, in the theme main() has set, which
// is why its file names have no theme ending.
void telaLogin() {
    AppController::Opcoes o;
    o.tokens = std::make_unique<MemoryTokenStore>();
    AppController app(std::move(o));
    aguardar(app.init());
    PortivaApp raiz(app);
    raiz.resize(1280, 720);
    raiz.show();
    QTest::qWait(100);
    salvar(raiz, QStringLiteral("login"));
    auto* tela = raiz.findChild<LoginScreen*>();
    if (!tela) return;
    // "ana" is not an e-mail address and the password is left untouched, so submit() has field
    // errors to show. They remain on the form for the narrow picture.
    tela->findChild<QLineEdit*>(QStringLiteral("campo-email"))->setText(QStringLiteral("ana"));
    tela->submit();
    QTest::qWait(50);
    salvar(raiz, QStringLiteral("login-erros"));
    raiz.resize(480, 720);
    QTest::qWait(50);
    salvar(raiz, QStringLiteral("login-estreito"));
}

// The dashboard at several widths; an access notice over the end of the page;
// the page scrolled under its header.
void larguras(QWidget& janela, AppShell& sh, Brilho b) {
    // May be null, so each use below is guarded; the pictures are then taken without scrolling.
    auto* lista = sh.pagina(Aba::painel)->findChild<PageList*>();
    for (int largura : {1600, 800, 360}) {
        janela.resize(largura, 900);
        QTest::qWait(300);
        // At 1600 px in the light theme this gives painel-1600-claro.png. The width in the name
        // keeps it apart from the 1280 px painel-claro.png that shell() saves.
        salvar(janela, QStringLiteral("painel-%1-%2").arg(largura).arg(sufixo(b)));
    }
    Mensagem m;
    m.texto = QStringLiteral("Entrada: Ana Souza às 09:12 (+2 acessos)");
    m.icone = QStringLiteral("login_rounded");
    m.acao = QStringLiteral("Ver");
    // Zero means no time limit: the notice has to last through both widths below, until esconder()
    // removes it.
    m.duracaoMs = 0;
    BarraMensagens::de(&sh).mostrar(m);
    for (int largura : {1600, 360}) {
        janela.resize(largura, 900);
        QTest::qWait(300);
        // Scrolled after the resize and its wait, because the maximum depends on the height the
        // page takes at the new width. The second wait lets the scroll be painted.
        if (lista) lista->verticalScrollBar()->setValue(lista->verticalScrollBar()->maximum());
        QTest::qWait(100);
        salvar(janela, QStringLiteral("aviso-%1-%2").arg(largura).arg(sufixo(b)));
    }
    BarraMensagens::de(&sh).esconder();
    // Back to the width shell() started with, and at the end back to the top, since the caller
    // goes on using this same window.
    janela.resize(1280, 900);
    QTest::qWait(300);
    // Far enough to move content under the header; the scroll bar limits the value itself if the
    // page is shorter.
    if (lista) lista->verticalScrollBar()->setValue(140);
    QTest::qWait(100);
    salvar(janela, QStringLiteral("rolado-") + sufixo(b));
    if (lista) lista->verticalScrollBar()->setValue(0);
}

// Walks one signed-in window through the dashboard, analysis, assistant and reports, then repeats
// some of them at 720 px. The steps share the window's size and open page, so moving one changes
// what the later pictures show.
void shell(FakeServer& srv, Brilho b) {
    auto app = controladorConectado(srv.baseUrl());
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    auto* sh = new AppShell(*app, fabricasPadrao(), &janela);
    l->addWidget(sh);
    janela.resize(1280, 900);
    janela.show();
    QTest::qWait(300);
    salvar(janela, QStringLiteral("painel-") + sufixo(b));
    larguras(janela, *sh, b);
    abrirNotificacoes(sh->pagina(Aba::painel)->findChild<PageHeader*>());
    QTest::qWait(400);
    salvar(janela, QStringLiteral("notificacoes-") + sufixo(b));
    // Opened without a task to await, so it is found by its own type and given 300 ms to close
    // before the tab changes.
    if (auto* f = janela.findChild<FolhaNotificacoes*>()) f->fechar();
    QTest::qWait(300);

    sh->select(Aba::analise);
    QTest::qWait(300);
    salvar(janela, QStringLiteral("analise-") + sufixo(b));
    auto* analise = static_cast<AnaliseScreen*>(sh->pagina(Aba::analise));
    // Opens the month list, where the checked month from analise() lies near the bottom; the
    // picture shows whether the sheet scrolled to it.
    auto escolha = analise->escolherMes();
    QTest::qWait(400);
    salvar(janela, QStringLiteral("meses-") + sufixo(b));
    if (auto* f = janela.findChild<Folha*>()) f->fechar();
    aguardar(std::move(escolha));

    sh->select(Aba::assistente);
    QTest::qWait(300);
    auto* assistente = static_cast<AssistenteScreen*>(sh->pagina(Aba::assistente));
    // The first question is awaited to the end, so its answer is in the picture.
    aguardar(assistente->enviar(QStringLiteral("Quantas pessoas são esperadas amanhã no almoço?")));
    // The second is deliberately not awaited. Its text contains "desperd", for which the fake
    // server holds the reply for 5 s, so the picture 300 ms later catches the assistant while it
    // is still waiting.
    assistente->enviar(QStringLiteral("E o desperdício previsto?"));
    QTest::qWait(300);
    salvar(janela, QStringLiteral("assistente-") + sufixo(b));
    QTest::qWait(400);

    sh->select(Aba::relatorios);
    QTest::qWait(300);
    salvar(janela, QStringLiteral("relatorios-") + sufixo(b));
    auto* rel = static_cast<RelatoriosScreen*>(sh->pagina(Aba::relatorios));
    auto periodo = rel->escolherPeriodo();
    QTest::qWait(400);
    salvar(janela, QStringLiteral("periodo-") + sufixo(b));
    if (auto* f = janela.findChild<Folha*>()) f->fechar();
    aguardar(std::move(periodo));
    // From here to the end the window stays at 720 px, including the pictures of the other tabs
    // and of the drawer.
    janela.resize(720, 900);
    QTest::qWait(300);
    salvar(janela, QStringLiteral("relatorios-estreito-") + sufixo(b));
    // The waits since the second question add up to 2 s (300 + 400 + 300 + 400 + 300 + 300), less
    // than the 5 s delay, so the narrow view is normally pictured with that reply pending too.
    sh->select(Aba::assistente);
    QTest::qWait(300);
    salvar(janela, QStringLiteral("assistente-estreito-") + sufixo(b));

    sh->select(Aba::painel);
    QTest::qWait(300);
    salvar(janela, QStringLiteral("painel-estreito-") + sufixo(b));
    // The drawer is opened last and left open; the window is destroyed on return.
    sh->openMenu();
    QTest::qWait(400);
    salvar(janela, QStringLiteral("gaveta-") + sufixo(b));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication a(argc, argv);
    // Set before any widget exists, so that text formatted with the default locale comes out the
    // Brazilian way, such as 842,5 for 842.5.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    iniciarRecursos();
    pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("capturas");
    // Creates the missing parent folders too, and does nothing if the folder is already there.
    QDir().mkpath(pasta);

    FakeServer srv;
    // The generated replies are built once here, and the handler captures them by reference, so
    // repeated requests get the same bytes in both themes.
    const QByteArray analiseJson = analise();
    const QByteArray relatoriosJson = relatorios();
    const QByteArray presentesJson = presentes(), cadastroJson = cadastro();
    // Answers by exact path, so the order of the tests matters just for /api/assistente, where the
    // GET test must come before the one for any other method.
    srv.manipulador = [&analiseJson, &relatoriosJson, &presentesJson, &cadastroJson](const RequisicaoCrua& r) {
        const QByteArray c = r.caminho();
        if (c == "/api/pessoas") return RespostaFalsa::json(200, presentesJson);
        if (c == "/api/me") return RespostaFalsa::json(200, R"({"usuario":)" + kUsuario + "}");
        if (c == "/api/preferencias") return RespostaFalsa::json(200, kPreferencias);
        if (c == "/api/sessoes") return RespostaFalsa::json(200, kSessoes);
        if (c == "/api/dispositivos") return RespostaFalsa::json(200, kDispositivos);
        if (c == "/api/pessoas/cadastro") return RespostaFalsa::json(200, cadastroJson);
        if (c == "/api/pessoas/leituras") return RespostaFalsa::json(200, kLeituras);
        // A fixed result whatever was uploaded: two people and one card taken in, and two rows
        // ignored, matching the two entries in "erros".
        if (c == "/api/pessoas/importar")
            return RespostaFalsa::json(
                200, R"({"pessoas":2,"cartoes":1,"ignoradas":2,"erros":[{"linha":4,"motivo":"Informe o cargo."},)"
                     R"({"linha":7,"motivo":"O cartão 04A31B22 já está vinculado a Ana Souza."}]})");
        if (c == "/api/login") return RespostaFalsa::json(200, R"({"token":"tk","usuario":)" + kUsuario + "}");
        if (c == "/api/painel") return RespostaFalsa::json(200, kPainel);
        if (c == "/api/analise-mensal") return RespostaFalsa::json(200, analiseJson);
        if (c == "/api/relatorios") return RespostaFalsa::json(200, relatoriosJson);
        if (c == "/api/assistente" && r.metodo() == "GET")
            return RespostaFalsa::json(200,
                                       R"({"boasVindas":"Olá, Ana! Sou o assistente de previsões. Pergunte sobre )"
                                       R"(pessoas esperadas e refeições.","precisao":{"precisao":87.25,"dias":12},)"
                                       R"("perguntasRapidas":["Quantas pessoas amanhã?","Previsão de refeições"],)"
                                       R"("eventos":[{"tipo":"aviso","titulo":"Feriado","data":"20/05"}]})");
        if (c == "/api/assistente") {
            RespostaFalsa resp = RespostaFalsa::json(
                200, R"({"resposta":"Amanhã são esperadas cerca de 412 pessoas no almoço, 6% acima da média )"
                     R"(das últimas quatro semanas.","hora":"11:42"})");
            // The match stops before the accented letter of "desperdício", so it works whether the
            // request body carries that letter as UTF-8 or as an escape.
            resp.atrasoMs = r.corpo.contains("desperd") ? 5000 : 0;
            return resp;
        }
        // Reuses the dashboard's alerts: mid() returns everything from the alerts' opening bracket
        // to the end of kPainel, and the brace that closed the dashboard object now closes this
        // one.
        if (c == "/api/notificacoes")
            return RespostaFalsa::json(
                200, QByteArray(R"({"alertas":)") + QByteArray(kPainel).mid(QByteArray(kPainel).indexOf("[{\"tipo\"")));
        // The same signature and no new accesses on every request, so live updates add nothing to
        // the screens during the pictures.
        if (c == "/api/aovivo") return RespostaFalsa::json(200, R"({"assinatura":"s","ultimoLog":1,"novosAcessos":0})");
        // A screen that calls a route not listed above gets this error, so a new screen needs its
        // reply added here.
        return RespostaFalsa::json(404, R"({"mensagem":"Rota não encontrada."})");
    };

    // The login is pictured in the dark theme alone, before the loop switches to the light one.
    aplicarTemaNaAplicacao(Brilho::Escuro);
    telaLogin();
    // The theme is applied before each round builds its windows, so their widgets are created
    // under it instead of being switched while open.
    for (Brilho b : {Brilho::Claro, Brilho::Escuro}) {
        aplicarTemaNaAplicacao(b);
        elementos(b);
        shell(srv, b);
        telasPessoas(srv, b);
        telasConfiguracoes(srv, b);
    }
    return 0;
}
