// The registry's views, the accent-blind searches and the live monitor at
// the scale of a busy site: ten thousand people, two thousand events.
//
//   QT_QPA_PLATFORM=offscreen bench_vistas [--pessoas N] [--eventos N] [--iteracoes N]
//
// Built from generated data (names with and without accents, registration
// numbers, one to three cards), no server:
//   - decoding the registry (the search text folded once per person) against
//     the same decoding without folding, to show what folding costs per load;
//   - a search keystroke over everyone ("a", "cla", "claudio", "04:a3"), the
//     query folded and every person matched, and the same in the list widget
//     at 1280 x 900 with the rows painted again;
//   - switching the view: each filter, each order (the first time an order is
//     asked for it is sorted; after that it is cached), list painted again;
//   - the CSV of the whole registry;
//   - the people present: a keystroke over ten thousand of them;
//   - the monitor with a full store of two thousand events: a batch of ten
//     arriving (rows inserted at the top, the oldest evicted, the view
//     painted), the denied filter on and off, jumping to an event.
// Each line: median CPU / wall ms, then the worst.

#include "core/consulta_busca.h"
#include "core/eventos_sessao.h"
#include "core/vista_cadastro.h"
#include "medicao.h"
#include "models/busca_texto.h"
#include "models/cadastro.h"
#include "models/pessoas.h"
#include "screens/pessoas/lista_pessoas.h"
#include "shell/modelo_eventos.h"
#include "shell/monitor_eventos.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>

#include <cstdio>
#include <random>
#include <nlohmann/json.hpp>

using namespace portiva;
using namespace portiva::bench;

namespace {

void medPior(const char* nome, const Amostras& a) {
    linhaMedPior(nome, a, 50, 3);
}

Json registro(int pessoas) {
    static const char* nomes[] = {"Cláudio", "João",    "Ana",    "Márcia", "José",   "Luíza", "Bruno", "Conceição",
                                  "Pedro",   "Vitória", "Sérgio", "Fábio",  "Helena", "Ícaro", "Otávio"};
    static const char* sobrenomes[] = {"Souza",   "Gonçalves", "Araújo",   "Lima",    "Peçanha",
                                       "Nóbrega", "Silva",     "Assunção", "Brandão", "Ribeiro"};
    static const char* cargos[] = {"Cozinha", "Portaria", "Manutenção", "Logística", "Recepção", "Segurança"};
    std::mt19937 rng(7);
    Json lista = Json::array();
    for (int i = 0; i < pessoas; ++i) {
        Json cartoes = Json::array();
        const int n = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < n; ++k) {
            char uid[16];
            std::snprintf(uid, sizeof uid, "%08X", static_cast<unsigned>(rng()));
            cartoes.push_back({{"id", i * 4 + k}, {"uid", uid}, {"ativo", rng() % 5 != 0}});
        }
        Json p = {
            {"id", i + 1},
            {"nome", std::string(nomes[rng() % 15]) + " " + sobrenomes[rng() % 10] + " " + sobrenomes[rng() % 10]},
            {"cargo", cargos[rng() % 6]},
            {"categoria", "operador"},
            {"categoriaRotulo", "Operador"},
            {"ativo", rng() % 10 != 0},
            {"presente", rng() % 3 == 0},
            {"cartoes", cartoes}};
        if (rng() % 8) p["matricula"] = std::to_string(rng() % 100000);
        lista.push_back(std::move(p));
    }
    return {{"podeEditar", true}, {"resumo", {{"ativas", pessoas}, {"semCartaoAtivo", 0}}}, {"pessoas", lista}};
}

EventoAcesso evento(std::mt19937& rng) {
    EventoAcesso e;
    const unsigned r = rng() % 6;
    if (r == 0) {
        e.resultado = QStringLiteral("negado");
        e.uid = QStringLiteral("%1").arg(rng(), 8, 16, QLatin1Char('0')).toUpper();
    } else {
        e.nome = QStringLiteral("Pessoa %1").arg(rng() % 10000);
        if (r % 2) e.direcao = QStringLiteral("saida");
    }
    e.hora = QStringLiteral("%1:%2").arg(rng() % 24, 2, 10, QLatin1Char('0')).arg(rng() % 60, 2, 10, QLatin1Char('0'));
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    iniciarRecursos();
    int pessoas = 10000, eventos = EventosSessao::kCapacidade, iteracoes = 15;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--pessoas")) pessoas = args[i + 1].toInt();
        if (args[i] == QLatin1String("--eventos")) eventos = args[i + 1].toInt();
        if (args[i] == QLatin1String("--iteracoes")) iteracoes = args[i + 1].toInt();
    }
    std::printf("%d people, %d events, %d runs; median CPU / wall ms, then the worst\n\n", pessoas, eventos, iteracoes);

    // ---------------------------------------------------------------- registry
    const Json json = registro(pessoas);
    std::shared_ptr<const CadastroData> dados;
    {
        Amostras a, b;
        for (int i = 0; i < iteracoes; ++i)
            a.medir([&] { dados = std::make_shared<const CadastroData>(CadastroData::fromJson(json)); });
        // What folding adds: the same texts only lower-cased, as before.
        for (int i = 0; i < iteracoes; ++i)
            b.medir([&] {
                QString soma;
                for (const auto& p : dados->pessoas) soma = (p.nome + u' ' + p.cargo).toLower();
            });
        Amostras c;
        for (int i = 0; i < iteracoes; ++i)
            c.medir([&] {
                QString soma;
                for (const auto& p : dados->pessoas) soma = PessoaCadastro::calcularTextoBusca(p);
            });
        medPior("decode the registry (search text folded)", a);
        medPior("  of which: folding every search text", c);
        medPior("  (for scale: lower-casing name and role)", b);
    }

    const char* consultas[] = {"a", "cla", "claudio", "claudio souza", "04:a3", ""};
    {
        VistaCadastro vista(dados);
        Amostras a;
        for (int i = 0; i < iteracoes; ++i)
            for (const char* q : consultas)
                a.medir([&] {
                    (void)vista.linhas(FiltroCadastro::todas, OrdemCadastro::servidor,
                                       ConsultaBusca(QString::fromUtf8(q)));
                });
        medPior("keystroke: fold the query, match everyone", a);
        Amostras s;
        for (int i = 0; i < iteracoes; ++i)
            s.medir([&] {
                VistaCadastro nova(dados);
                (void)nova.linhas(FiltroCadastro::todas, OrdemCadastro::nome, {});
                (void)nova.linhas(FiltroCadastro::todas, OrdemCadastro::matricula, {});
            });
        medPior("sort by name and by registration (first time)", s);
    }

    QWidget janela;
    janela.resize(1280, 900);
    auto* lista = new ListaPessoas(dados, &janela);
    lista->setGeometry(0, 0, 1040, 900);
    janela.show();
    QApplication::processEvents();
    {
        // The list's first search measures every row at this width (once per load and width).
        Amostras a;
        a.medir([&] {
            lista->filtrar(QStringLiteral("a"));
            lista->viewport()->repaint();
            QApplication::processEvents();
        });
        medPior("first keystroke after the load (rows measured)", a);
    }
    auto pintar = [&] {
        lista->viewport()->repaint();
        QApplication::processEvents();
    };
    {
        Amostras todas;
        for (const char* q : consultas) {
            Amostras a;
            for (int i = 0; i < iteracoes; ++i)
                a.medir([&] {
                    lista->filtrar(QString::fromUtf8(q));
                    pintar();
                });
            todas.juntar(a);
            const QString nome = QStringLiteral("  keystroke \"%1\"").arg(QString::fromUtf8(q));
            medPior(qPrintable(nome), a);
        }
        medPior("keystroke in the list, rows painted", todas);
    }
    {
        Amostras primeira, filtros, ordens;
        primeira.medir([&] {
            lista->setVista(FiltroCadastro::todas, OrdemCadastro::nome);
            pintar();
        });
        primeira.medir([&] {
            lista->setVista(FiltroCadastro::todas, OrdemCadastro::matricula);
            pintar();
        });
        const FiltroCadastro fs[] = {FiltroCadastro::semCartaoAtivo, FiltroCadastro::inativas, FiltroCadastro::todas};
        const OrdemCadastro os[] = {OrdemCadastro::servidor, OrdemCadastro::nome, OrdemCadastro::matricula};
        for (int i = 0; i < iteracoes; ++i) {
            for (FiltroCadastro f : fs)
                filtros.medir([&] {
                    lista->setVista(f, lista->ordem());
                    pintar();
                });
            for (OrdemCadastro o : os)
                ordens.medir([&] {
                    lista->setVista(FiltroCadastro::todas, o);
                    pintar();
                });
        }
        medPior("first sort by name / by registration, painted", primeira);
        medPior("filter switch, painted", filtros);
        medPior("order switch (sorted before), painted", ordens);
    }
    {
        lista->setVista(FiltroCadastro::todas, OrdemCadastro::nome);
        lista->filtrar(QString());
        Amostras a;
        for (int i = 0; i < iteracoes; ++i)
            a.medir([&] { (void)csvDoCadastro(lista->vista().dados(), lista->indicesListados()); });
        medPior("CSV of everyone listed", a);
    }

    // ---------------------------------------------------------------- present now
    {
        std::vector<PessoaPresente> presentes;
        for (const auto& p : dados->pessoas) {
            PessoaPresente x{p.nome, p.cargo, QStringLiteral("07:00"), {}};
            x.textoBusca = PessoaPresente::calcularTextoBusca(x);
            presentes.push_back(std::move(x));
        }
        Amostras a;
        for (int i = 0; i < iteracoes; ++i)
            for (const char* q : consultas)
                a.medir([&] {
                    const ConsultaBusca c(QString::fromUtf8(q));
                    int n = 0;
                    for (const auto& p : presentes) n += c.casa(p.textoBusca);
                    (void)n;
                });
        medPior("present now: keystroke over everyone", a);
    }

    // ---------------------------------------------------------------- monitor
    {
        std::mt19937 rng(3);
        EventosSessao store;
        std::vector<EventoAcesso> carga;
        for (int i = 0; i < eventos; ++i) carga.push_back(evento(rng));
        store.adicionar(carga);
        MonitorEventos monitor(&store);
        monitor.resize(1040, 900);
        monitor.show();
        QApplication::processEvents();
        auto pintarMonitor = [&] {
            monitor.lista()->viewport()->repaint();
            QApplication::processEvents();
        };
        Amostras lote, filtro, ir, primeiro;
        // The denied filter on, then off, each painted.
        const auto negadosLigaDesliga = [&](Amostras& a) {
            for (bool so : {true, false})
                a.medir([&] {
                    monitor.setSoNegados(so);
                    pintarMonitor();
                });
        };
        // The first time apart: the details card then shows its button for the
        // first time (its icon rendered once for the session).
        negadosLigaDesliga(primeiro);
        for (int i = 0; i < iteracoes * 4; ++i) {
            std::vector<EventoAcesso> dez;
            for (int k = 0; k < 10; ++k) dez.push_back(evento(rng));
            lote.medir([&] {
                store.adicionar(dez);
                pintarMonitor();
            });
        }
        for (int i = 0; i < iteracoes; ++i) {
            negadosLigaDesliga(filtro);
            const quint64 alvo = store.recente(static_cast<int>(rng() % static_cast<unsigned>(store.tamanho()))).numero;
            ir.medir([&] {
                monitor.mostrarEvento(alvo);
                pintarMonitor();
            });
        }
        std::printf("\nmonitor: %d events kept of %d received\n", store.tamanho(), eventos + iteracoes * 40);
        medPior("batch of 10 into a full store, painted", lote);
        medPior("first denied filter on / off, painted", primeiro);
        medPior("denied filter on / off, painted", filtro);
        medPior("jump to an event, painted", ir);
    }
    return 0;
}
