// People present now, the registry of people and cards, and the spreadsheet import.
#include "api.h"

#include <QRegularExpression>

#include <algorithm>

namespace portiva::simulador {

namespace {

// Shared by the handlers that write, so a refusal reads the same on each of those routes.
const QString kSoAdmin = QStringLiteral("Somente o administrador da empresa pode alterar o cadastro.");

// Gives one spelling to a card number: "04:a3 1b:22" and "04A31B22" both become "04A31B22".
// Look-ups and stored cards use this form, so new input must pass through here before uidValido or
// donoDoCartao sees it. Hyphens stay and count as part of the number.
QString normalizarUid(const QString& s) {
    static const QRegularExpression separadores(QStringLiteral("[\\s:]+"));
    return QString(s).remove(separadores).toUpper();
}

// Expects the output of normalizarUid: lower-case letters fail the pattern, and so does an empty
// string, which callers test first to treat it as "no card" or to give a clearer message.
bool uidValido(const QString& uid) {
    static const QRegularExpression padrao(QStringLiteral("^[A-Z0-9_-]{4,100}$"));
    return padrao.match(uid).hasMatch();
}

// The category key for a value or a label ("prestador", "Prestador de Serviço"); "" when unknown.
QString categoriaDe(const QString& texto) {
    const QString t = fmt::semAcentos(texto.trimmed());
    // Blank is a default, not an error: a missing field or spreadsheet column makes the person an
    // operador. The empty result below is kept for text that matches nothing, and problema turns
    // it into a refusal.
    if (t.isEmpty()) return QStringLiteral("operador");
    for (const auto& c : kCategorias)
        if (t == QLatin1String(c.valor) || t == fmt::semAcentos(QString::fromUtf8(c.rotulo)))
            return QString::fromUtf8(c.valor);
    return {};
}

// Control characters cannot be typed nor seen; in a spreadsheet they are usually a byte the file's
// encoding does not define (U+0081 and its neighbours). Tabs and line breaks are gone by then.
bool temControle(const QString& s) {
    // Covers Unicode category Cc only. The bidi controls belong to the format category (Cf), so
    // they need the separate test in temBidi.
    return std::any_of(s.begin(), s.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

// The explicit bidi controls: invisible, they reorder what is shown next to the text.
bool temBidi(const QString& s) {
    // Both ranges lie in the Basic Multilingual Plane, so comparing single UTF-16 units is enough
    // and no surrogate pairs need decoding.
    return std::any_of(s.begin(), s.end(), [](QChar ch) {
        const char16_t u = ch.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
}

// Cleaned input, shared by the form routes and the import so that both obey the same rules. An
// empty categoria means unknown, and an empty uid means no card.
struct DadosPessoa {
    QString nome, cargo, categoria, matricula, uid;
};

// Why these data cannot be saved (status and text), or status 0 when they can.
// `id` is the person being edited, 0 for a new one.
std::pair<int, QString> problema(Estado& e, const DadosPessoa& d, int id) {
    // The checks run in order and the first failure is the one reported. The result is returned
    // rather than raised because importar must note the reason and go on to the next row. Only
    // emptiness is tested here, so the texts must already be trimmed.
    if (d.nome.isEmpty()) return {400, QStringLiteral("Informe o nome.")};
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, uses
    // two of the 150.
    if (d.nome.size() > 150) return {400, QStringLiteral("O nome pode ter até 150 caracteres.")};
    if (d.cargo.isEmpty()) return {400, QStringLiteral("Informe o cargo ou função.")};
    if (d.cargo.size() > 100) return {400, QStringLiteral("O cargo pode ter até 100 caracteres.")};
    if (d.categoria.isEmpty())
        return {400, QStringLiteral("Categoria inválida (use operador, supervisor ou prestador).")};
    if (d.matricula.size() > 30) return {400, QStringLiteral("A matrícula pode ter até 30 caracteres.")};
    if (temBidi(d.nome) || temBidi(d.cargo) || temBidi(d.matricula))
        return {400, QStringLiteral("Nome, cargo ou matrícula com um caractere invisível de direção do texto "
                                    "(U+202A a U+202E, U+2066 a U+2069).")};
    if (temControle(d.nome) || temControle(d.cargo) || temControle(d.matricula))
        return {400, QStringLiteral("Nome, cargo ou matrícula com um caractere de controle (invisível). "
                                    "Se veio de uma planilha, confira a codificação do arquivo.")};
    // A person may keep their own number while being edited: with id 7, a match on person 7 passes
    // and a match on person 9 gives 409.
    if (Pessoa* outra = e.pessoaPorMatricula(d.matricula); outra && outra->id != id)
        return {409, QStringLiteral("A matrícula %1 já é de %2.").arg(d.matricula, outra->nome)};
    if (!d.uid.isEmpty()) {
        if (!uidValido(d.uid))
            return {400, QStringLiteral("Cartão inválido. Use só letras, números, hífen ou sublinhado "
                                        "(de 4 a 100 caracteres).")};
        // No exception is made for the person's own card, unlike the matrícula above, so callers
        // editing an existing person must leave uid empty.
        if (Pessoa* dono = e.donoDoCartao(d.uid))
            return {409, QStringLiteral("O cartão %1 já está vinculado a %2.").arg(d.uid, dono->nome)};
    }
    return {0, {}};
}

DadosPessoa dadosDoCorpo(const Corpo& c) {
    // simplified() also collapses inner runs of white space, so "Ana \t Lima" becomes "Ana Lima".
    // The matrícula is only trimmed: a tab inside it survives and is refused by temControle.
    return {c.texto("nome").simplified(), c.texto("cargo").simplified(),
            categoriaDe(c.textoOpcional("categoria").value_or(QString())),
            c.textoOpcional("matricula").value_or(QString()).trimmed(),
            normalizarUid(c.textoOpcional("uid").value_or(QString()))};
}

// Stores without checking, so problema must have returned status 0 for the same data just before.
// The result refers to the element inside e.pessoas, not to the local p.
Pessoa& criar(Estado& e, const DadosPessoa& d) {
    Pessoa p;
    p.id = e.proximoIdPessoa++;
    p.nome = d.nome;
    p.cargo = d.cargo;
    p.categoria = d.categoria;
    p.matricula = d.matricula;
    if (!d.uid.isEmpty()) {
        p.cartoes.push_back({e.proximoIdCartao++, d.uid, true});
        // Once the card has an owner it must leave the list of loose reads, or leituras would go
        // on offering it as unlinked.
        e.leiturasAvulsas.erase(d.uid);
    }
    e.pessoas.push_back(p);
    e.mudou();
    return e.pessoas.back();
}

// The key is a parameter because routes name the person differently: "id" when editing,
// "funcionario_id" when linking a card. The code relies on falhar not returning, since p is
// dereferenced right after it.
Pessoa& pessoaDoCorpo(Contexto& c, const char* chave) {
    Pessoa* p = c.estado.pessoa(static_cast<int>(c.corpo.inteiro(chave)));
    if (!p) falhar(404, QStringLiteral("Pessoa não encontrada."));
    return *p;
}

// Finds the card by its id, not its UID. The Cartao pointer leads into the person's own cartoes,
// so it must not be used after that list is changed.
std::pair<Pessoa*, Cartao*> cartaoDoCorpo(Contexto& c) {
    Cartao* cartao = nullptr;
    Pessoa* p = c.estado.donoDoCartaoId(static_cast<int>(c.corpo.inteiro("id")), &cartao);
    if (!p) falhar(404, QStringLiteral("Cartão não encontrado."));
    return {p, cartao};
}

// ---------------------------------------------------------------- reads

Resposta presentes(Contexto& c) {
    struct Grupo {
        const char* chave;
        const char* categoria;
        const char* titulo;
    };
    // This order is the order of both the cards and the lists in the answer. A person whose
    // category matches none of the three is left out of the total too.
    const Grupo grupos[] = {{"operadores", "operador", "Operadores"},
                            {"supervisores", "supervisor", "Supervisores"},
                            {"prestadores", "prestador", "Prestadores de Serviço"}};
    Json cards = Json::array(), lista = Json::array();
    int total = 0;
    const auto& abertas = c.estado.entradasAbertas();
    for (const auto& g : grupos) {
        std::vector<std::pair<QDateTime, const Pessoa*>> aqui;
        // An entry whose person no longer exists is skipped. The ativo flag is not looked at, so a
        // person deactivated while inside is still listed as long as the entry is open.
        for (const auto& [id, entrada] : abertas)
            if (const Pessoa* p = c.estado.pessoa(id); p && p->categoria == QLatin1String(g.categoria))
                aqui.emplace_back(entrada, p);
        // Earliest arrival first. Only the times are compared, so people with equal times may come
        // in either order.
        std::sort(aqui.begin(), aqui.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Json pessoas = Json::array();
        for (const auto& [entrada, p] : aqui)
            pessoas.push_back({{"nome", js(p->nome)}, {"funcao", js(p->cargo)}, {"entrada", js(fmt::hora(entrada))}});
        const int n = static_cast<int>(aqui.size());
        total += n;
        cards.push_back({{"chave", g.chave}, {"label", g.titulo}, {"valor", n}, {"sufixo", ""}});
        lista.push_back({{"chave", g.chave}, {"titulo", g.titulo}, {"presentes", n}, {"pessoas", pessoas}});
    }
    // The total is known only after the groups are counted, yet its card has to come first, hence
    // the insertion at the front.
    cards.insert(cards.begin(),
                 Json{{"chave", "total"}, {"label", "Presentes agora"}, {"valor", total}, {"sufixo", ""}});
    return ok({{"dataExtenso", js(fmt::extenso(c.estado.hoje()))}, {"cardsResumo", cards}, {"grupos", lista}});
}

Resposta cadastro(Contexto& c) {
    // Pointers are sorted instead of the people themselves, which leaves the order of the shared
    // state alone. They hold because nothing is added or removed in this handler.
    std::vector<const Pessoa*> ordem;
    int ativas = 0, semCartao = 0;
    for (const auto& p : c.estado.pessoas) {
        ordem.push_back(&p);
        // Inactive people still appear in the list; they are only kept out of the two summary
        // counts.
        if (!p.ativo) continue;
        ++ativas;
        // none_of is true for an empty list, so people with no card and people whose cards are all
        // inactive both count.
        if (std::none_of(p.cartoes.begin(), p.cartoes.end(), [](const Cartao& k) { return k.ativo; })) ++semCartao;
    }
    std::sort(ordem.begin(), ordem.end(),
              [](const Pessoa* a, const Pessoa* b) { return a->nome.localeAwareCompare(b->nome) < 0; });
    Json categorias = Json::array(), pessoas = Json::array();
    for (const auto& k : kCategorias) categorias.push_back({{"valor", k.valor}, {"rotulo", k.rotulo}});
    const auto& presentes = c.estado.entradasAbertas();
    for (const Pessoa* p : ordem) pessoas.push_back(c.estado.pessoaCadastroJson(*p, presentes.count(p->id) > 0));
    // Reading needs no administrator here. podeEditar only tells the client what to offer; the
    // write routes check the account again themselves.
    return ok({{"podeEditar", c.conta->admin},
               {"resumo", {{"ativas", ativas}, {"semCartaoAtivo", semCartao}}},
               {"categorias", categorias},
               {"pessoas", std::move(pessoas)}});
}

Resposta leituras(Contexto& c) {
    std::vector<const LeituraAvulsa*> recentes;
    const QDateTime limite = c.estado.agora().addDays(-7);
    for (const auto& [uid, l] : c.estado.leiturasAvulsas)
        if (l.quando >= limite) recentes.push_back(&l);
    std::sort(recentes.begin(), recentes.end(), [](auto* a, auto* b) { return a->quando > b->quando; });
    // The cut must follow the sort, so that the 20 kept are the newest ones.
    if (recentes.size() > 20) recentes.resize(20);
    Json lista = Json::array();
    for (const auto* l : recentes) {
        // The device may be gone from the state while its reads remain, so a null result gets a
        // fallback name.
        const Dispositivo* d = c.estado.dispositivo(l->dispositivoId);
        lista.push_back({{"uid", js(l->uid)},
                         {"leituras", l->leituras},
                         {"dispositivo", d ? js(d->nome) : "Leitor desconhecido"},
                         {"quando", js(fmt::quando(l->quando, c.estado.hoje()))}});
    }
    return ok({{"leituras", lista}});
}

// ---------------------------------------------------------------- writes

Resposta criarPessoa(Contexto& c) {
    exigirAdmin(c, kSoAdmin);
    const DadosPessoa d = dadosDoCorpo(c.corpo);
    // Id 0 stands for a person not yet stored, so any other holder of the matrícula is a conflict.
    // A refusal ends the request before criar uses up an id.
    if (auto [status, motivo] = problema(c.estado, d, 0); status) falhar(status, motivo);
    Pessoa& p = criar(c.estado, d);
    const QString msg = d.uid.isEmpty() ? QStringLiteral("%1 foi cadastrado(a).").arg(p.nome)
                                        : QStringLiteral("%1 foi cadastrado(a) com o cartão %2.").arg(p.nome, d.uid);
    return ok({{"mensagem", js(msg)}, {"pessoa", c.estado.pessoaCadastroJson(p)}});
}

Resposta editarPessoa(Contexto& c) {
    exigirAdmin(c, kSoAdmin);
    Pessoa& p = pessoaDoCorpo(c, "id");
    DadosPessoa d = dadosDoCorpo(c.corpo);
    d.uid.clear();  // cards are linked on their own route
    // Validation comes before the first assignment, so a refused edit leaves the person as they
    // were.
    if (auto [status, motivo] = problema(c.estado, d, p.id); status) falhar(status, motivo);
    // All four fields are replaced, not merged: a request without matricula clears it, and one
    // without categoria sets operador.
    p.nome = d.nome;
    p.cargo = d.cargo;
    p.categoria = d.categoria;
    p.matricula = d.matricula;
    c.estado.mudou();
    return ok({{"mensagem", js(QStringLiteral("Cadastro de %1 atualizado.").arg(p.nome))},
               {"pessoa", c.estado.pessoaCadastroJson(p)}});
}

Resposta pessoaAtiva(Contexto& c) {
    exigirAdmin(c, kSoAdmin);
    Pessoa& p = pessoaDoCorpo(c, "id");
    // The person's cards keep their own ativo flags, so reactivating brings back the same mix of
    // active and inactive cards.
    p.ativo = c.corpo.booleano("ativo");
    c.estado.mudou();
    return ok(
        {{"mensagem", js((p.ativo ? QStringLiteral("%1 foi reativado(a).") : QStringLiteral("%1 foi desativado(a)."))
                             .arg(p.nome))}});
}

Resposta vincularCartao(Contexto& c) {
    exigirAdmin(c, kSoAdmin);
    Pessoa& p = pessoaDoCorpo(c, "funcionario_id");
    const QString uid = normalizarUid(c.corpo.texto("uid"));
    // Tested after normalising, so input made only of spaces or colons gets this message and not
    // the one about the format.
    if (uid.isEmpty()) falhar(400, QStringLiteral("Informe o UID do cartão."));
    if (!uidValido(uid))
        falhar(400,
               QStringLiteral("Cartão inválido. Use só letras, números, hífen ou sublinhado (de 4 a 100 caracteres)."));
    if (Pessoa* dono = c.estado.donoDoCartao(uid))
        falhar(409, QStringLiteral("O cartão %1 já está vinculado a %2.").arg(uid, dono->nome));
    p.cartoes.push_back({c.estado.proximoIdCartao++, uid, true});
    c.estado.leiturasAvulsas.erase(uid);
    c.estado.mudou();
    return ok({{"mensagem", js(QStringLiteral("Cartão %1 vinculado a %2.").arg(uid, p.nome))}});
}

Resposta cartaoAtivo(Contexto& c) {
    exigirAdmin(c, kSoAdmin);
    auto [p, cartao] = cartaoDoCorpo(c);
    cartao->ativo = c.corpo.booleano("ativo");
    c.estado.mudou();
    return ok({{"mensagem",
                js((cartao->ativo ? QStringLiteral("Cartão %1 ativado.") : QStringLiteral("Cartão %1 desativado."))
                       .arg(cartao->uid))}});
}

Resposta removerCartao(Contexto& c) {
    exigirAdmin(c, kSoAdmin);
    auto [p, cartao] = cartaoDoCorpo(c);
    // Copied because cartao points into the list that is about to shift, and the message still
    // needs the number afterwards.
    const QString uid = cartao->uid;
    // The id is captured by value for the same reason. With cards 3, 4, 5 and card 3 being
    // removed, remove_if moves 4 into the first slot, so reading cartao->id during the pass would
    // start to match 4.
    p->cartoes.erase(
        std::remove_if(p->cartoes.begin(), p->cartoes.end(), [id = cartao->id](const Cartao& k) { return k.id == id; }),
        p->cartoes.end());
    c.estado.mudou();
    return ok({{"mensagem", js(QStringLiteral("Cartão %1 removido de %2.").arg(uid, p->nome))}});
}

// ---------------------------------------------------------------- spreadsheet

struct LinhaCsv {
    int numero;  // line of the file where the record starts, from 1
    QStringList campos;
};

// Guesses from the first line alone, ignoring what is inside quotes. A tie goes to the semicolon:
// "nome;cargo,x" has one of each and gives ';'. With neither present the result is a comma. A
// doubled quote flips the flag twice and so changes nothing.
QChar separadorDe(const QString& texto) {
    int pontoEVirgula = 0, virgula = 0;
    bool aspas = false;
    for (QChar ch : texto) {
        if (ch == QLatin1Char('"'))
            aspas = !aspas;
        else if (!aspas && ch == QLatin1Char('\n'))
            break;
        else if (!aspas && ch == QLatin1Char(';'))
            ++pontoEVirgula;
        else if (!aspas && ch == QLatin1Char(','))
            ++virgula;
    }
    return pontoEVirgula >= virgula && pontoEVirgula > 0 ? QLatin1Char(';') : QLatin1Char(',');
}

// Records of a CSV text: quoted fields may hold separators, doubled quotes and line breaks.
std::vector<LinhaCsv> lerCsv(const QString& texto) {
    const QChar sep = separadorDe(texto);
    std::vector<LinhaCsv> linhas;
    LinhaCsv atual{1, {}};
    QString campo;
    bool aspas = false;
    int linha = 1;
    auto fecharCampo = [&] {
        atual.campos.push_back(campo);
        campo.clear();
    };
    auto fecharLinha = [&] {
        fecharCampo();
        linhas.push_back(atual);
        atual = {linha + 1, {}};
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar ch = texto[i];
        if (aspas) {
            if (ch == QLatin1Char('"')) {
                // Inside quotes, two quotes stand for one: "a ""b""" yields a "b". The extra step
                // of i skips the second, which would otherwise close the field.
                if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                    campo += ch;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                if (ch == QLatin1Char('\n')) ++linha;
                campo += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            // Quotes are accepted in mid-field too and are not kept: ab"c;d" gives abc;d.
            aspas = true;
        } else if (ch == sep) {
            fecharCampo();
        } else if (ch == QLatin1Char('\r')) {
            // Dropping it outside quotes makes CRLF and LF files read alike.
            continue;
        } else if (ch == QLatin1Char('\n')) {
            fecharLinha();
            ++linha;
        } else {
            campo += ch;
        }
    }
    // Saves a last record that has no final line break. After a final break both are empty, so no
    // extra record appears, while "a;" at the end still gives its second, empty field. If a quote
    // is never closed, the rest of the text ends up here as one field.
    if (!campo.isEmpty() || !atual.campos.isEmpty()) fecharLinha();
    return linhas;
}

// Matches blank lines and also rows of bare separators such as ";;;", which spreadsheets often
// leave at the end.
bool vazia(const LinhaCsv& l) {
    return std::all_of(l.campos.begin(), l.campos.end(), [](const QString& s) { return s.trimmed().isEmpty(); });
}

Resposta importar(Contexto& c) {
    exigirAdmin(c, kSoAdmin);
    QString texto = c.corpo.texto("csv");
    // A byte order mark would otherwise stick to the first header name and keep that column from
    // being recognised.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    // Measured in UTF-8 bytes, not in QString units: "ç" counts as two. The exact limit is
    // 1,052,672 bytes.
    if (texto.toUtf8().size() > 1024 * 1024 + 4096) falhar(400, QStringLiteral("O arquivo passa de 1 MB."));
    std::vector<LinhaCsv> linhas = lerCsv(texto);
    // Done before the header is taken and the rows are counted, so blank lines above the header do
    // no harm and none use up the row limit. The others keep their file line in numero.
    linhas.erase(std::remove_if(linhas.begin(), linhas.end(), vazia), linhas.end());
    if (linhas.empty()) falhar(400, QStringLiteral("A planilha está vazia."));

    // Columns by their header name, in any order.
    std::map<QString, int> coluna;
    // Unknown headers are ignored. When two headers map to the same key, such as cargo and funcao,
    // the column further right wins.
    for (int i = 0; i < linhas.front().campos.size(); ++i) {
        const QString h = fmt::semAcentos(linhas.front().campos[i].trimmed());
        if (h == QLatin1String("nome"))
            coluna[QStringLiteral("nome")] = i;
        else if (h == QLatin1String("cargo") || h == QLatin1String("funcao"))
            coluna[QStringLiteral("cargo")] = i;
        else if (h == QLatin1String("categoria"))
            coluna[QStringLiteral("categoria")] = i;
        else if (h == QLatin1String("matricula"))
            coluna[QStringLiteral("matricula")] = i;
        else if (h.startsWith(QLatin1String("cartao")) || h == QLatin1String("uid"))
            coluna[QStringLiteral("cartao")] = i;
    }
    if (!coluna.count(QStringLiteral("nome")) || !coluna.count(QStringLiteral("cargo")))
        falhar(400, QStringLiteral("A primeira linha precisa dos nomes das colunas, com pelo menos nome e cargo."));
    // The header is not counted: 1,000 data rows pass and 1,001 do not. The subtraction cannot
    // wrap, as an empty list was refused above.
    if (linhas.size() - 1 > 1000)
        falhar(400, QStringLiteral("A planilha passa de 1.000 linhas. Divida em partes menores."));

    // A column missing from the header and a row too short to reach it both read as empty, so
    // optional cells at the end of a row may be left out.
    auto campo = [&](const LinhaCsv& l, const char* nome) {
        auto it = coluna.find(QString::fromUtf8(nome));
        return it == coluna.end() || it->second >= l.campos.size() ? QString() : l.campos[it->second];
    };
    int pessoas = 0, cartoes = 0;
    Json erros = Json::array();
    // Each good row is stored before the next is checked, so a card or matrícula repeated within
    // the file is refused on its second appearance. Bad rows do not undo the good ones.
    for (size_t i = 1; i < linhas.size(); ++i) {
        const LinhaCsv& l = linhas[i];
        const QString categoria = campo(l, "categoria");
        DadosPessoa d{campo(l, "nome").simplified(), campo(l, "cargo").simplified(), categoriaDe(categoria),
                      campo(l, "matricula").trimmed(), normalizarUid(campo(l, "cartao"))};
        QString motivo;
        // Checked ahead of problema, which would refuse it too, because only here is the typed
        // text still at hand to quote in the message.
        if (d.categoria.isEmpty())
            motivo = QStringLiteral("categoria \"%1\" desconhecida (use operador, supervisor ou prestador).")
                         .arg(categoria.trimmed());
        else if (auto [status, porque] = problema(c.estado, d, 0); status)
            motivo = porque;
        if (!motivo.isEmpty()) {
            erros.push_back({{"linha", l.numero}, {"motivo", js(motivo)}});
            continue;
        }
        criar(c.estado, d);
        ++pessoas;
        cartoes += !d.uid.isEmpty();
    }
    const int ignoradas = static_cast<int>(erros.size());
    return ok({{"mensagem",
                js(QStringLiteral("%1 pessoa(s) cadastrada(s), %2 cartão(ões) vinculado(s), %3 linha(s) ignorada(s).")
                       .arg(pessoas)
                       .arg(cartoes)
                       .arg(ignoradas))},
               {"pessoas", pessoas},
               {"cartoes", cartoes},
               {"ignoradas", ignoradas},
               {"total", static_cast<int>(linhas.size() - 1)},
               {"erros", erros}});
}

Resposta modelo(Contexto&) {
    // The header names must stay among those importar recognises. The rows show that matrícula and
    // card may be blank and that a name holding a comma can be quoted.
    return textoCsv(
        QStringLiteral("nome;cargo;categoria;matricula;cartao\r\n"
                       "Maria da Silva;Auxiliar de Cozinha;operador;2001;04A31B22\r\n"
                       "João Pereira;Supervisor de Produção;supervisor;2002;\r\n"
                       "\"Souza, Carlos\";Eletricista (terceirizado);prestador;;\r\n"));
}

}  // namespace

// The handlers are local to this file, so they are reached through these routes. The four GET
// handlers do not ask for an administrator; each POST handler calls exigirAdmin first, and a new
// one that writes must do the same.
void rotasPessoas(Api& api) {
    api.get("/pessoas", presentes);
    api.get("/pessoas/cadastro", cadastro);
    api.get("/pessoas/leituras", leituras);
    api.get("/pessoas/modelo", modelo);
    api.post("/pessoas/criar", criarPessoa);
    api.post("/pessoas/editar", editarPessoa);
    api.post("/pessoas/ativo", pessoaAtiva);
    api.post("/pessoas/cartao", vincularCartao);
    api.post("/pessoas/cartao/ativo", cartaoAtivo);
    api.post("/pessoas/cartao/remover", removerCartao);
    api.post("/pessoas/importar", importar);
}

}  // namespace portiva::simulador
