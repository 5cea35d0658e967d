/*
 * Checks how VistaCadastro filters, orders and searches a register, and how csvDoCadastro writes
 * chosen rows as text. Both work with row indices into CadastroData::pessoas, not with copies of
 * people: linhas() returns them and csvDoCadastro takes them. The expected results of the table
 * are person ids, which ids() looks up from those indices.
 */
#include "core/consulta_busca.h"
#include "core/vista_cadastro.h"
#include "models/cadastro.h"

#include <QTest>

// Before the first data table names it.
Q_DECLARE_METATYPE(std::vector<qint64>)

using namespace portiva;

namespace {

// A null matricula leaves the field unset, which is different from an empty text and is what the
// "none last" ordering needs.
PessoaCadastro pessoa(qint64 id, const char* nome, const char* matricula, bool ativo,
                      std::vector<CartaoPessoa> cartoes = {}) {
    PessoaCadastro p;
    p.id = id;
    p.nome = QString::fromUtf8(nome);
    p.cargo = QStringLiteral("Cozinha");
    if (matricula) p.matricula = QString::fromUtf8(matricula);
    p.ativo = ativo;
    p.cartoes = std::move(cartoes);
    // Computed last because it reads the finished record; a field changed afterwards is not
    // reflected in it.
    p.textoBusca = PessoaCadastro::calcularTextoBusca(p);
    return p;
}

// Keeps the order of linhas, so a comparison checks sorting as well as selection. The indices must
// belong to d, since they are not range-checked.
std::vector<qint64> ids(const CadastroData& d, const std::vector<int>& linhas) {
    std::vector<qint64> v;
    for (int i : linhas) v.push_back(d.pessoas[static_cast<size_t>(i)].id);
    return v;
}

}  // namespace

class TstVistaCadastro : public QObject {
    Q_OBJECT

    std::shared_ptr<CadastroData> dados() const {
        // Built anew on each call, so no data row sees another row's records.
        auto d = std::make_shared<CadastroData>();
        d->pessoas = {
            pessoa(1, "Bruno", "10", true, {{1, "AA11", true}}),
            pessoa(2, "Álvaro", "9", true),                         // no card
            pessoa(3, "ana", nullptr, true, {{2, "BB22", false}}),  // only an inactive card
            pessoa(4, "Cláudio", "A-7", false, {{3, "CC33", true}}),
            pessoa(5, "Zeca", "009", true, {{4, "DD44", true}}),
        };
        return d;
    }

private Q_SLOTS:
    void filtrosEOrdens_data() {
        // The enums travel as int, which QTest columns accept without a metatype declaration;
        // filtrosEOrdens casts them back.
        QTest::addColumn<int>("filtro");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("busca");
        QTest::addColumn<std::vector<qint64>>("esperado");
        using F = FiltroCadastro;
        using O = OrdemCadastro;
        QTest::newRow("todas, servidor") << int(F::todas) << int(O::servidor) << ""
                                         << std::vector<qint64>{1, 2, 3, 4, 5};
        // Folded names: Álvaro, then ana, before Bruno.
        QTest::newRow("por nome") << int(F::todas) << int(O::nome) << "" << std::vector<qint64>{2, 3, 1, 4, 5};
        // Numbers by value (009 = 9 ties with 9, then the name), texts after, none last.
        QTest::newRow("por matricula") << int(F::todas) << int(O::matricula) << ""
                                       << std::vector<qint64>{2, 5, 1, 4, 3};
        // An inactive person is not counted as without a card, like the server does.
        QTest::newRow("sem cartao ativo")
            << int(F::semCartaoAtivo) << int(O::servidor) << "" << std::vector<qint64>{2, 3};
        QTest::newRow("inativas") << int(F::inativas) << int(O::servidor) << "" << std::vector<qint64>{4};
        // Both conditions must hold: the filter leaves persons 2 and 3, and the search, ignoring
        // case and accents, keeps Álvaro.
        QTest::newRow("filtro e busca") << int(F::semCartaoAtivo) << int(O::nome) << "ALVARO" << std::vector<qint64>{2};
        // The card is stored as CC33, so the search has to ignore both the colon and the case.
        QTest::newRow("busca por uid") << int(F::todas) << int(O::servidor) << "cc:33" << std::vector<qint64>{4};
    }
    void filtrosEOrdens() {
        QFETCH(int, filtro);
        QFETCH(int, ordem);
        QFETCH(QString, busca);
        QFETCH(std::vector<qint64>, esperado);
        auto d = dados();
        VistaCadastro v(d);
        // The two counts cover the whole register and stay the same for every row of the table,
        // whatever filter or search it uses.
        QCOMPARE(v.semCartaoAtivo(), 2);
        QCOMPARE(v.inativas(), 1);
        QCOMPARE(ids(*d, v.linhas(FiltroCadastro(filtro), OrdemCadastro(ordem), ConsultaBusca(busca))), esperado);
    }

    // Quotes where a field needs them; a leading formula sign made plain text.
    void csv() {
        CadastroData d;
        d.pessoas = {pessoa(1, "Ana; \"Aninha\"", "7", true, {{1, "AA11", true}, {2, "BB22", false}}),
                     pessoa(2, "=HYPERLINK(\"x\")", nullptr, false)};
        d.pessoas[0].categoriaRotulo = QStringLiteral("Operador");
        d.pessoas[0].presente = true;
        d.pessoas[1].cargo = QStringLiteral("-1+2");
        // Rows come out in the order of the index list, here the second person first. The
        // apostrophe goes inside the quotes, and '-1+2 needs none because it has no separator or
        // quote. Without a categoriaRotulo the column reads "operador"; a missing matricula or
        // card list leaves an empty field.
        QCOMPARE(csvDoCadastro(d, {1, 0}),
                 QStringLiteral("nome;cargo;categoria;matricula;cartoes;situacao;presente\r\n"
                                "\"'=HYPERLINK(\"\"x\"\")\";'-1+2;operador;;;desativada;não\r\n"
                                "\"Ana; \"\"Aninha\"\"\";Cozinha;Operador;7;AA11, BB22 (desativado);ativa;sim\r\n"));
        // An empty list gives the header alone, even though d holds two people; it does not mean
        // "all rows".
        QCOMPARE(csvDoCadastro(d, {}), QStringLiteral("nome;cargo;categoria;matricula;cartoes;situacao;presente\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstVistaCadastro)
#include "tst_vista_cadastro.moc"
