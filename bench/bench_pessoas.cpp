// The registry of people at scale, against the simulated server seeded with
// ten thousand people: decoding its answer, one search keystroke, a page of
// scrolling, and the memory the loaded registry adds.
//
//   QT_QPA_PLATFORM=offscreen bench_pessoas [--pessoas N] [--iteracoes N] [--simulador PATH]
//
// Starts `simulador --port 0 --pessoas N` (the one built beside this program
// by default), signs in as its administrator and measures:
//   - GET /api/pessoas/cadastro as fetched by ApiClient: parsing the text
//     alone, and parsing plus CadastroData::fromJson (median, CPU / wall);
//   - the registry tab at 1280 x 900: each keystroke of a search ("a", "an",
//     "ana", part of a card UID, the field cleared), from the field's new text
//     to the rows painted again; a page of scrolling (the scroll bar moved by
//     its page step, rows painted again); median and worst of each;
//   - where a keystroke goes: the text search over everyone, and measuring
//     every row's height (each card chip is as wide as its UID);
//   - the heap in use (mallinfo2) and the resident size (VmRSS) before the
//     tab is built and once it is loaded and painted, each after malloc_trim.

#include "core/app_state.h"
#include "medicao.h"
#include "sessao.h"
#include "models/cadastro.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/lista_pessoas.h"
#include "shell/app_scope.h"
#include "test_helpers.h"
#include "widgets/estilo.h"
#include "widgets/search_field.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace portiva;
using namespace portiva::bench;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

void linha(const char* nome, Tempo t) {
    std::printf("%-52s %8.3f / %8.3f\n", nome, t.cpu, t.parede);
}

void medPior(const char* nome, const Amostras& a) {
    linhaMedPior(nome, a, 52, 3);
}

// Heap bytes held by the decoded records themselves: each person's slot,
// its texts and its cards (a QString's block is its header plus its capacity).
double bytesDoCadastro(const CadastroData& d) {
    auto texto = [](const QString& s) {
        return s.isDetached() && s.capacity() > 0 ? double(16 + 2 * (s.capacity() + 1)) : 0.0;
    };
    double total = double(d.pessoas.capacity() * sizeof(PessoaCadastro));
    for (const auto& p : d.pessoas) {
        total += texto(p.nome) + texto(p.textoBusca) + (p.matricula ? texto(*p.matricula) : 0.0);
        total += double(p.cartoes.capacity() * sizeof(CartaoPessoa));
        for (const auto& c : p.cartoes) total += texto(c.uid);
    }
    return total;
}

int linhasVisiveis(const ListaPessoas* lista) {
    int n = 0;
    for (const auto* w : lista->viewport()->findChildren<LinhaPessoa*>(Qt::FindDirectChildrenOnly))
        n += w->isVisible() ? 1 : 0;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    antesDaAplicacao();
    QApplication app(argc, argv);
    prepararAplicacao();
    aplicarTemaNaAplicacao(Brilho::Claro);

    int pessoas = 10000, n = 15;
    QString programa = QStringLiteral(PORTIVA_BIN_DIR "/simulador");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--pessoas")) pessoas = std::max(0, args[i + 1].toInt());
        if (args[i] == QLatin1String("--iteracoes")) n = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--simulador")) programa = args[i + 1];
    }

    const std::unique_ptr<Sessao> sessao =
        abrirSessao(programa, {QStringLiteral("--pessoas"), QString::number(pessoas)});
    if (!sessao) return 1;
    AppController& controlador = *sessao->controlador;
    // Whatever the sign-in started settles first.
    esperar([] { return false; }, 500);

    // ---- Memory: nothing of the registry yet, then the tab loaded and painted.
    auto janela = std::make_unique<QWidget>();
    QVBoxLayout* layout = prepararJanela(*janela, controlador);
    const Memoria antes = memoria();
    auto* tab = new CadastroPessoasTab(controlador, 3s, janela.get());
    layout->addWidget(tab);
    QElapsedTimer carga;
    carga.start();
    if (!esperar([tab] { return !tab->corpo()->rodando(); }, 120000) ||
        tab->corpo()->estado() != AsyncBodyBase::Estado::Dados || !tab->lista()) {
        std::fprintf(stderr, "the registry did not load\n");
        return 1;
    }
    const double msCarga = carga.nsecsElapsed() / 1e6;
    esperar([] { return false; }, 300);  // the deferred scroll restore, the first frame
    ListaPessoas* lista = tab->lista();
    lista->viewport()->repaint();
    QApplication::processEvents();
    const Memoria depois = memoria();
    const CadastroData& dados = *tab->corpo()->valor()->get();

    std::printf("Registry of %zu people from the simulated server (tab at 1280 x 900, %d rows in view)\n",
                dados.pessoas.size(), linhasVisiveis(lista));
    std::printf("  first load (request, decoding, building, first frame): %.0f ms wall\n", msCarga);
    std::printf("-- memory the loaded registry adds (after malloc_trim)   target < 40 MB\n");
    std::printf("%-52s %8.1f MB  (%.1f -> %.1f)\n", "heap in use (mallinfo2)", mb(depois.heap - antes.heap),
                mb(antes.heap), mb(depois.heap));
    std::printf("%-52s %8.1f MB  (%.1f -> %.1f)\n", "resident (VmRSS)", mb(depois.rss - antes.rss), mb(antes.rss),
                mb(depois.rss));
    std::printf("%-52s %8.1f MB\n", "  of which the decoded records (estimate)", mb(bytesDoCadastro(dados)));

    // ---- One keystroke: the field's new text, the filter, the layout, the
    // rows painted again (synchronously), what else the frame had pending.
    const QString fragmentoUid = [&] {
        for (size_t i = dados.pessoas.size() / 2; i < dados.pessoas.size(); ++i)
            if (!dados.pessoas[i].cartoes.empty()) return dados.pessoas[i].cartoes.front().uid.mid(2, 4).toLower();
        return QStringLiteral("a3f");
    }();
    struct Passo {
        QString texto;
        Amostras total, filtro;
        int linhas = 0;
    };
    std::vector<Passo> passos;
    for (const QString& t : {QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("ana"), fragmentoUid, QString()})
        passos.push_back({t, {}, {}, 0});
    for (int volta = 0; volta < n + 1; ++volta) {
        for (auto& p : passos) {
            Amostras total, filtro;
            total.medir([&] {
                filtro.medir([&] {
                    tab->campoBusca()->setTexto(p.texto);
                    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                });
                lista->viewport()->repaint();
                QApplication::processEvents();
            });
            if (volta == 0) continue;  // warm-up round
            p.total.juntar(total);
            p.filtro.juntar(filtro);
            p.linhas = lista->linhas();
        }
    }
    std::printf("-- one search keystroke, %d rounds, ms as CPU / wall   target < 16 ms\n", n);
    Amostras todas;
    for (const auto& p : passos) {
        char rotulo[96];
        std::snprintf(rotulo, sizeof rotulo, "\"%s\" (%d people): filter + paint", qPrintable(p.texto), p.linhas);
        medPior(rotulo, p.total);
        medPior("    of which the filter and layout", p.filtro);
        todas.juntar(p.total);
    }
    medPior("every keystroke", todas);

    // Where a keystroke's time goes: the text search itself, and measuring
    // the height of every row kept (each card chip's width is its UID's).
    {
        const int largura = lista->viewport()->width();
        size_t cartoes = 0;
        for (const auto& p : dados.pessoas) cartoes += p.cartoes.size();
        int achados = 0;
        const Tempo busca = medir(n, [&] {
            achados = 0;
            for (const auto& p : dados.pessoas) achados += p.textoBusca.contains(QLatin1String("a")) ? 1 : 0;
        });
        int soma = 0;
        const Tempo alturas = medir(n, [&] {
            for (const auto& p : dados.pessoas) soma += LinhaPessoa::altura(p, dados.podeEditar, largura);
        });
        double largurasChips = 0;
        const Tempo chips = medir(n, [&] {
            for (const auto& p : dados.pessoas)
                for (const auto& c : p.cartoes) largurasChips += ChipCartao::tamanho(c, dados.podeEditar).width();
        });
        const Tempo direto = medir(n, [&] { lista->filtrar(QString()); });
        tab->campoBusca()->setTexto(fragmentoUid);
        QApplication::processEvents();
        const int larguraPoucos = lista->viewport()->width();
        const bool barraPoucos = lista->verticalScrollBar()->isVisible();
        tab->campoBusca()->setTexto(QString());
        QApplication::processEvents();
        std::printf("-- where a keystroke goes (%zu people, %zu cards, rows %d px wide)\n", dados.pessoas.size(),
                    cartoes, largura);
        linha("search text scan (contains \"a\") of everyone", busca);
        linha("LinhaPessoa::altura of everyone", alturas);
        linha("ChipCartao::tamanho of every card", chips);
        std::printf("  UID widths from the per-character table: %s\n",
                    ChipCartao::largurasPorTabela() ? "yes" : "no (the font failed the check; shaped)");
        linha("ListaPessoas::filtrar(\"\") at an unchanged width", direto);
        std::printf("rows %d px wide with \"%s\" (scroll bar %s), %d px with everyone (scroll bar %s)\n", larguraPoucos,
                    qPrintable(fragmentoUid), barraPoucos ? "shown" : "hidden", lista->viewport()->width(),
                    lista->verticalScrollBar()->isVisible() ? "shown" : "hidden");
        (void)soma;
        (void)largurasChips;
    }

    // ---- A page of scrolling: the scroll bar moved by its page step, the
    // rows in view placed and painted again.
    tab->campoBusca()->setTexto(QString());
    QApplication::processEvents();
    auto* barra = lista->verticalScrollBar();
    const int paginas = std::max(50, n * 4);
    Amostras rolar, arranjo;
    for (int volta = 0; volta < 2; ++volta) {
        barra->setValue(0);
        lista->viewport()->repaint();
        QApplication::processEvents();
        for (int i = 0; i < paginas && barra->value() < barra->maximum(); ++i) {
            Amostras t, a;
            t.medir([&] {
                a.medir([&] { barra->setValue(barra->value() + barra->pageStep()); });
                lista->viewport()->repaint();
                QApplication::processEvents();
            });
            if (volta == 0) continue;  // warm-up pass
            rolar.juntar(t);
            arranjo.juntar(a);
        }
    }
    std::printf("-- one page of scrolling (%d px), %zu pages, ms as CPU / wall   target < 16 ms\n", barra->pageStep(),
                rolar.parede.size());
    medPior("page down: place rows + paint", rolar);
    medPior("    of which placing the rows", arranjo);

    // ---- A window-resize step: 16 px narrower or wider, every row measured
    // again at the new width, laid out and painted.
    const Amostras redimensionar = passosDeLargura(*janela, 12, 1, [&] {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        lista->viewport()->repaint();
        QApplication::processEvents();
    });
    std::printf("-- window resize step (16 px), %zu steps, ms as CPU / wall   target < 16 ms\n",
                redimensionar.parede.size());
    medPior("resize: measure rows + layout + paint", redimensionar);

    // ---- A reload: request, decoding, the list rebuilt and painted; and the
    // request and decoding alone, to tell what the window adds.
    Amostras recarga, pedido;
    for (int i = 0; i < 4; ++i) {
        Amostras a;
        a.medir([&] {
            tab->recarregar();
            esperar([tab] { return !tab->corpo()->rodando(); }, 120000);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (tab->lista()) tab->lista()->viewport()->repaint();
            QApplication::processEvents();
        });
        Amostras b;
        b.medir([&] {
            const ApiClient api = controlador.api();
            const QByteArray corpo = aguardar(api.getArquivo(api.uri(QStringLiteral("/pessoas/cadastro"))));
            (void)CadastroData::fromJson(Json::parse(corpo.begin(), corpo.end()));
        });
        if (i > 0) {
            recarga.juntar(a);
            pedido.juntar(b);
        }
    }
    const Tempo r = recarga.med(), q = pedido.med();
    std::printf("-- reload, %zu rounds, ms as CPU / wall\n", recarga.parede.size());
    medPior("reload: request, decoding, rebuild, paint", recarga);
    medPior("    request + decoding alone", pedido);
    std::printf("%-52s %8.3f / %8.3f   target < 500 ms\n", "    the rebuild and paint (difference)", r.cpu - q.cpu,
                r.parede - q.parede);
    std::printf("%-52s %8.0f ms wall   target < 500 ms\n", "first open after the answer (first load - request)",
                msCarga - q.parede);

    // ---- What stays once the tab is gone (caches, not the registry).
    lista = nullptr;
    delete tab;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    esperar([] { return false; }, 200);
    const Memoria fim = memoria();
    std::printf("%-52s %8.1f MB heap, %.1f MB resident\n", "-- left over once the tab is destroyed",
                mb(fim.heap - antes.heap), mb(fim.rss - antes.rss));

    // ---- Decoding the answer: its bytes as ApiClient fetches them.
    const std::optional<QByteArray> resposta = baixar(controlador, QStringLiteral("/pessoas/cadastro"));
    if (!resposta) return 1;
    const QByteArray& bytes = *resposta;
    // The three measurements take turns, so that a change in the machine's
    // load falls on all of them alike.
    const int nDecod = std::max(5, 2 * n);
    std::optional<Json> json;
    std::optional<CadastroData> decodificado;
    const auto limpar = [&] {
        json.reset();
        decodificado.reset();
    };
    const auto parse = [&] { json.emplace(Json::parse(bytes.begin(), bytes.end())); };
    parse();
    const size_t nPessoas = CadastroData::fromJson(*json).pessoas.size();
    Amostras parseA, parseDecodB, decod;
    for (int i = 0; i < nDecod; ++i) {
        limpar();
        parseA.medir(parse);
        limpar();
        parseDecodB.medir([&] {
            parse();
            decodificado.emplace(CadastroData::fromJson(*json));
        });
        decodificado.reset();
        decod.medir([&] { decodificado.emplace(CadastroData::fromJson(*json)); });
    }
    const Tempo soParse = parseA.med(), comDecod = parseDecodB.med(), soDecod = decod.med();
    limpar();
    std::printf("-- GET /api/pessoas/cadastro: %lld bytes, %zu people; median of %d, ms as CPU / wall\n",
                static_cast<long long>(bytes.size()), nPessoas, nDecod);
    linha("(a) parse (Json::parse)", soParse);
    linha("(b) parse + CadastroData::fromJson", comDecod);
    linha("    CadastroData::fromJson alone", soDecod);
    std::printf("%-52s %8.2fx / %7.2fx   target <= 1.3x\n", "(b) / (a)", comDecod.cpu / soParse.cpu,
                comDecod.parede / soParse.parede);
    return 0;
}
