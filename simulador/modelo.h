#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <vector>

namespace portiva::simulador {

using Json = nlohmann::ordered_json;

inline Json js(const QString& s) {
    return s.toStdString();
}
inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

struct Cartao {
    int id = 0;
    QString uid;
    bool ativo = true;
};

struct Pessoa {
    int id = 0;
    QString nome, cargo, categoria, matricula;
    bool ativo = true;
    std::vector<Cartao> cartoes;
};

struct Acesso {
    qint64 id = 0;
    QDateTime quando;
    int pessoaId = 0;  // 0: card of nobody
    QString uid;
    int dispositivoId = 0;
    QString direcao;  // "entrada" or "saida"
    bool autorizado = true;
};

struct Dispositivo {
    int id = 0;
    QString nome, tipo, localizacao, token;
    bool online = true;
    QDateTime ultimoSinal;
    bool ehBalanca() const { return tipo == QLatin1String("balanca"); }
};

// A card read by some reader that no person owns yet.
struct LeituraAvulsa {
    QString uid;
    int leituras = 0;
    int dispositivoId = 0;
    QDateTime quando;
};

// Kitchen figures of one day, by meal key. Waste only for meals whose total was registered.
struct DiaCozinha {
    std::map<QString, double> previsto, produzido, desperdicio;
};

struct Conta {
    int id = 0;
    QString nome, email, senha, perfil, cargo, telefone, matricula;
    QString foto;  // address of the photo, "" when none
    bool admin = false;
    std::map<QString, bool> notificacoes;
    QString periodoPadrao = QStringLiteral("mes");
    int itensPagina = 20;
};

struct SessaoWeb {
    int id = 0;
    int contaId = 0;
    QString dispositivo;
    bool celular = false;
    QString ip;
    QDateTime ultimoAcesso;
};

// A bearer token; a web session's token is ended together with it.
struct Token {
    int contaId = 0;
    int sessaoWebId = 0;  // 0: the app's own sign-in
};

// An entry with its exit on the same day, built from the access records.
struct Visita {
    qint64 id = 0;  // the entry's access id
    int pessoaId = 0;
    QDate dia;
    QDateTime entrada;
    std::optional<QDateTime> saida;
};

struct OpcaoFixa {
    const char* valor;
    const char* rotulo;
};

inline constexpr OpcaoFixa kCategorias[] = {
    {"operador", "Operador"}, {"supervisor", "Supervisor"}, {"prestador", "Prestador de Serviço"}};
inline constexpr OpcaoFixa kRefeicoes[] = {
    {"cafe", "Café da manhã"}, {"almoco", "Almoço"}, {"jantar", "Jantar"}, {"ceia", "Ceia"}};
inline constexpr OpcaoFixa kTiposDispositivo[] = {{"rfid", "Cartão RFID"},
                                                  {"biometria", "Biometria"},
                                                  {"hibrido", "RFID + biometria"},
                                                  {"balanca", "Balança de desperdício"}};
inline constexpr OpcaoFixa kPeriodos[] = {
    {"mes", "Este mês"}, {"7", "Últimos 7 dias"}, {"30", "Últimos 30 dias"}, {"90", "Últimos 90 dias"}};
inline constexpr int kItensPagina[] = {10, 20, 50};

struct TipoNotificacao {
    const char* chave;
    const char* label;
    const char* descricao;
    bool disponivel;
};
inline constexpr TipoNotificacao kNotificacoes[] = {
    {"acesso_negado", "Acessos negados", "Cartão não cadastrado, inativo ou de pessoa inativa na catraca.", true},
    {"dispositivo", "Dispositivo sem sinal", "Catraca, leitor ou balança que parou de enviar dados.", true},
    {"desperdicio", "Desperdício", "Desperdício do dia anterior comparado com a meta de 5%.", true},
    {"previsao", "Previsões e recomendações", "Movimento e comida previstos e a precisão da previsão.", true},
    {"resumo_semanal", "Resumo semanal por e-mail", "Um e-mail às segundas com os números da semana.", false}};

QString rotuloDe(const OpcaoFixa* begin, const OpcaoFixa* end, const QString& valor);
inline QString rotuloCategoria(const QString& v) {
    return rotuloDe(std::begin(kCategorias), std::end(kCategorias), v);
}
inline QString rotuloRefeicao(const QString& v) {
    return rotuloDe(std::begin(kRefeicoes), std::end(kRefeicoes), v);
}
inline QString rotuloTipo(const QString& v) {
    return rotuloDe(std::begin(kTiposDispositivo), std::end(kTiposDispositivo), v);
}

// The national holiday on that date, or null.
const char* feriado(const QDate& d);

// Kilograms of one meal produced per person on site that day (share of people who eat it included).
double kgPorPessoa(const QString& refeicao);

// Result of a card passing a reader.
struct Passagem {
    bool autorizado = false;
    QString direcao;  // empty when refused
    QString nome;     // holder's name, empty when the card belongs to nobody
    QString mensagem;
    QString uid;
};

// Everything the simulated server knows, in memory. Single-threaded.
class Estado {
public:
    explicit Estado(quint32 semente);

    // --- data ---
    std::vector<Pessoa> pessoas;
    std::vector<Acesso> acessos;  // in time order; ids grow with time
    std::vector<Dispositivo> dispositivos;
    std::map<QString, LeituraAvulsa> leiturasAvulsas;
    std::map<QDate, DiaCozinha> cozinha;
    std::vector<Conta> contas;
    std::vector<SessaoWeb> sessoesWeb;
    std::map<QString, Token> tokens;
    std::map<int, QByteArray> fotos;  // PNG bytes by number
    QString enderecoBase;             // e.g. http://127.0.0.1:8787, for photo addresses
    QRandomGenerator rng;

    int proximoIdPessoa = 1, proximoIdCartao = 1, proximoIdDispositivo = 1, proximoIdSessao = 1, proximaFoto = 1;
    qint64 proximoIdAcesso = 1;

    // --- change signature: any change visible on a screen bumps it ---
    void mudou() { ++versao_; }
    QString assinatura() const;

    QDateTime agora() const { return QDateTime::currentDateTime(); }
    QDate hoje() const { return agora().date(); }

    // --- lookups (null when absent) ---
    Pessoa* pessoa(int id);
    Conta* conta(int id);
    Dispositivo* dispositivo(int id);
    Pessoa* donoDoCartao(const QString& uid, Cartao** cartao = nullptr);
    Pessoa* donoDoCartaoId(int cartaoId, Cartao** cartao = nullptr);
    Pessoa* pessoaPorMatricula(const QString& matricula);

    // --- rules ---
    // A card passing a reader: refused for an unknown or inactive card or person;
    // otherwise an entry when the holder is not on site, an exit when they are.
    Passagem passar(int dispositivoId, const QString& uid);
    QString novoToken();
    QString novoUid();

    // --- derived ---
    bool presente(int pessoaId) const;
    std::optional<QDateTime> entradaDeHoje(int pessoaId) const;  // the open entry, when present
    const std::map<int, QDateTime>& entradasAbertas() const;     // the open entry of everyone present, by person
    std::vector<Visita> visitas() const;
    std::map<QDate, int> pessoasPorDia() const;  // distinct people admitted per day
    double previsaoPessoas(const QDate& dia) const;
    double previsaoKg(const QDate& dia, const QString& refeicao) const;
    std::optional<double> acuracia(int* dias = nullptr) const;  // last 30 days
    Json alertas(const Conta& conta) const;                     // filtered by the user's choices
    int contarAlertas(const Conta& conta) const;

    // --- JSON of records shared by several routes ---
    Json usuarioJson(const Conta& c) const;
    Json empresaJson() const;
    Json pessoaCadastroJson(const Pessoa& p) const { return pessoaCadastroJson(p, presente(p.id)); }
    Json pessoaCadastroJson(const Pessoa& p, bool presente) const;
    Json dispositivoJson(const Dispositivo& d) const;

private:
    qint64 versao_ = 1;
    mutable qint64 versaoCache_ = 0;
    mutable std::map<QDate, int> pessoasPorDiaCache_;
    mutable qint64 versaoPresenca_ = 0;
    mutable QDate diaPresenca_;
    mutable std::map<int, QDateTime> presenca_;
};

// Builds the company's demo data (people, devices, 90 days of history, accounts).
struct OpcoesDados {
    quint32 semente = 42;
    // People in the registry. The first 60 (and their 90 days) are always the same for a seed; those
    // beyond come from a generator of their own and only have today's entries and exits.
    int pessoas = 60;
    // People on site now, when >= 0: entries opened (or exits made) today until that many are in.
    int presentes = -1;
    QString senhaAdmin = QStringLiteral("admin123");
    QString senhaGestor = QStringLiteral("gestor123");
};
void gerarDados(Estado& e, const OpcoesDados& opcoes);

// Texts as the screens show them.
namespace fmt {
QString hora(const QDateTime& t);                       // 14:05
QString duracao(qint64 segundos);                       // 8h 05min
QString quando(const QDateTime& t, const QDate& hoje);  // hoje às 14:05, ontem às 09:12, 12/05 às 10:00
QString data(const QDate& d);                           // 07/03/2025
QString diaMes(const QDate& d);                         // 07/03
QString iso(const QDate& d);                            // 2025-03-07
QString mesRotulo(const QDate& d);                      // Março de 2025
QString diaSemana(const QDate& d);                      // quinta-feira
QString extenso(const QDate& d);                        // Quinta-feira, 7 de março de 2025
QString num(double v, int casas = 0);                   // 1.234,5
QString semAcentos(const QString& s);                   // lower case, accents removed
}  // namespace fmt

}  // namespace portiva::simulador
