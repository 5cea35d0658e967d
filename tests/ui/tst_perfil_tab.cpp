/*
 * Drives the profile tab as a user would, with clicks and keys, and checks what it sends, what it
 * shows and what stays in the session. Each test queues a canned JSON answer on a local fake HTTP
 * server, signs in through it, opens the tab and then reads the server's recorded requests. The
 * answer has to be queued before the click that needs it. Photo tests take their file from a
 * stubbed chooser fed through two globals, while the image tests call the photo preparation
 * directly with pictures built in memory. The PNG and JPEG builders at the top produce headers and
 * tags an ordinary image writer would not.
 */
#include "core/app_state.h"
#include "fake_server.h"
#include "screens/configuracoes/foto_perfil.h"
#include "screens/configuracoes/perfil_tab.h"
#include "sessao_teste.h"
#include "shell/user_avatar.h"
#include "test_helpers.h"
#include "widgets/app_card.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/campo_decorado.h"
#include "widgets/escolher_arquivo.h"
#include "widgets/rotulo.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QtEndian>

#include <memory>
#include <optional>

using namespace portiva;
using namespace portiva::testes;

namespace {

// The signed-in user as the server sends it; `extra` replaces the end of the
// record (the optional fields and the company).
const QByteArray kCompleto = R"("cargo":"Nutricionista","telefone":"(19) 3333-0000","matricula":"A-17",)"
                             R"("empresa":{"id":1,"nome":"Tarvo Alimentos","cidade":"Campinas","estado":"SP",)"
                             R"("horario_funcionamento":"07:00 às 17:00"})";

// `extra` lands right after a comma and before the closing brace, so it must hold at least one
// field and must not end in a comma. Values are pasted in without escaping: a quote or a backslash
// in the name would break the JSON.
QByteArray usuario(const QByteArray& nome = "Ana Lima", const QByteArray& email = "ana@tarvo.com",
                   const QByteArray& extra = kCompleto) {
    return R"({"id":1,"nome":")" + nome + R"(","email":")" + email + R"(","perfil":"admin",)" + extra + "}";
}

// `u` is a whole JSON object, as built by usuario(), and goes in without quotes of its own.
QByteArray login(const QByteArray& u) {
    return R"({"token":"tk-1","usuario":)" + u + "}";
}

// The shape of a successful save, for the form and the photo alike: the text to show and the user
// that replaces the session's.
QByteArray resultado(const QByteArray& mensagem, const QByteArray& u) {
    return R"({"mensagem":")" + mensagem + R"(","usuario":)" + u + "}";
}

// PNG loses nothing, which lets recorte() compare the result with the source pixel by pixel.
QByteArray png(const QImage& imagem) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    QImageWriter(&b, "png").write(imagem);
    return bytes;
}

// One fixed pixel format lets images be compared directly. Bytes that cannot be read give a null
// image, whose size then fails the callers' size checks.
QImage decodificar(const QByteArray& bytes) {
    QImage i;
    i.loadFromData(bytes, "PNG");
    return i.convertToFormat(QImage::Format_ARGB32);
}

// The CRC-32 that PNG chunks carry, one bit at a time: start from all ones, invert at the end. `0u
// - (c & 1u)` is a mask, all ones when the low bit is set and zero otherwise, so the polynomial is
// applied without a branch.
quint32 crc32(const QByteArray& dados) {
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : dados) {
        // Without the cast a byte such as 0x89 could be sign-extended to 0xFFFFFF89 and spoil the
        // upper bits of the sum.
        c ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG chunk is length, type, data and checksum. The length counts the data alone, but the
// checksum covers the type as well, hence `corpo`. `tipo` must have four characters, since exactly
// four are read.
QByteArray pedacoPng(const char* tipo, const QByteArray& dados) {
    QByteArray tamanho(4, '\0'), crc(4, '\0');
    qToBigEndian(static_cast<quint32>(dados.size()), tamanho.data());
    const QByteArray corpo = QByteArray(tipo, 4) + dados;
    qToBigEndian(crc32(corpo), crc.data());
    return tamanho + corpo + crc;
}

// A PNG of `largura` x `altura`, black and white. `completo`: a real, decodable
// picture (a few kilobytes for millions of pixels); otherwise its first row only.
QByteArray pngCompacto(quint32 largura, quint32 altura, bool completo) {
    // Width and height take the first eight bytes and the bit depth the ninth; the four left at
    // zero mean greyscale, the standard compression and filtering, and no interlacing.
    QByteArray ihdr(13, '\0');
    qToBigEndian(largura, ihdr.data());
    qToBigEndian(altura, ihdr.data() + 4);
    ihdr[8] = 1;  // one bit per pixel, grey
    // A row is one filter byte plus its pixels packed eight to a byte and rounded up: 8000 pixels
    // give 1 + 1000 bytes, so 8000 rows make 8,008,000 zero bytes, which compress to very little.
    // The height is widened first so the product is computed in 64 bits on a 64-bit build.
    const QByteArray linhas((completo ? qsizetype(altura) : 1) * (1 + (largura + 7) / 8), '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pedacoPng("IHDR", ihdr) +
           pedacoPng("IDAT", qCompress(linhas, 9).mid(4)) +  // without qCompress's length prefix
           pedacoPng("IEND", {});
}

// A 64 x 32 JPEG, left half red, right half blue, carrying the camera's
// orientation tag `orientacao` in an EXIF segment right after the start.
QByteArray jpegComOrientacao(quint16 orientacao) {
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the image is written.
    QPainter(&img).fillRect(0, 0, 32, 32, Qt::red);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    // Top quality keeps the two colours close to pure; perto() absorbs what JPEG still changes.
    w.setQuality(100);
    w.write(img);
    // "Exif\0\0", a big-endian TIFF header, one IFD with a single SHORT entry.
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    // High byte first, because the header above declares big-endian order: orientation 6 becomes
    // 00 06.
    exif += char(orientacao >> 8);
    exif += char(orientacao & 0xFF);
    // Two bytes fill the entry's four-byte value field and four zero bytes say that no other
    // directory follows. The block is now 24 + 2 + 6 = 32 bytes long.
    exif += QByteArray(6, '\0');  // value padding and no next IFD
    QByteArray segmento("\xFF\xE1");
    // The segment length counts its own two bytes but not the marker: 32 + 2 = 34, stored as 00
    // 22.
    segmento += char((exif.size() + 2) >> 8);
    segmento += char((exif.size() + 2) & 0xFF);
    segmento += exif;
    // The first two bytes are the start-of-image marker, which must stay in front; everything
    // after it follows the new segment unchanged.
    return jpeg.left(2) + segmento + jpeg.mid(2);
}

// Each channel may be off by up to 39, enough for JPEG loss and smooth scaling yet far from
// confusing the pure colours used here. Alpha is ignored.
bool perto(QRgb a, QColor b) {
    return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40 && qAbs(qBlue(a) - b.blue()) < 40;
}

// What the stubbed chooser gives next (none: cancelled) and what it was asked.
std::optional<ArquivoEscolhido> proximoArquivo;
// One entry per call of the chooser, so a test can check both that it was asked once and that it
// was asked for images.
QList<bool> pedidosDeImagem;
// Never suspends: the request is recorded and the answer ready in one go, so no dialog or event
// loop takes part. The file is read from the global at the moment of the call, so a test sets it
// before clicking.
QCoro::Task<std::optional<ArquivoEscolhido>> escolhaFalsa(QWidget*, bool imagem) {
    pedidosDeImagem << imagem;
    co_return proximoArquivo;
}

}  // namespace

// Holds the fixture that each test, and each data row, gets afresh: server, controller, window and
// tab. Most tests call entrar(), queue the answer of the endpoint under test, then call abrir().
class TstPerfilTab : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> srv_;
    // Tabs are built on a reference to this controller, so it has to outlive the window below.
    std::unique_ptr<AppController> app_;
    std::unique_ptr<QWidget> raiz_;
    // Belongs to the window, not to the fixture; it turns null by itself when the window is
    // destroyed, which salvar() relies on.
    QPointer<PerfilTab> tab_;

    // The login answer must be waiting before the controller connects. Passing another user
    // changes what the fields and the account card start from.
    void entrar(const QByteArray& u = usuario()) {
        srv_->responderJson("POST", "/api/login", 200, login(u));
        app_ = controladorConectado(srv_->baseUrl());
    }
    // Needs a controller, from entrar() or set by the test. The layout makes the window the owner
    // of the tab, so the returned pointer is only borrowed. It is null if the factory returns some
    // other type of widget.
    PerfilTab* abrir(QSize tamanho = QSize(1280, 900)) {
        raiz_ = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(raiz_.get());
        l->setContentsMargins(0, 0, 0, 0);
        QWidget* v = criarPerfilTab(*app_);
        l->addWidget(v);
        raiz_->resize(tamanho);
        raiz_->show();
        tab_ = qobject_cast<PerfilTab*>(v);
        return tab_;
    }
    // Null when no line edit has that object name; most callers use the result unchecked, so a
    // renamed field crashes the test instead of failing a check.
    QLineEdit* campo(const char* nome) const { return tab_->findChild<QLineEdit*>(QLatin1String(nome)); }
    // The box that is shown and hidden is two parents above the line edit. Changing how the field
    // is nested in the tab means changing this too.
    QWidget* caixaSenha() const { return campo("perfil-senha-atual")->parentWidget()->parentWidget(); }
    // Asks whether the box would show inside the tab, so the answer does not depend on the window
    // itself being on screen.
    bool senhaVisivel() const { return caixaSenha()->isVisibleTo(tab_); }
    QAbstractButton* botao(const char* nome) const { return tab_->findChild<QAbstractButton*>(QLatin1String(nome)); }
    // Sets all four fields whatever their state: the password goes in even while its box is
    // hidden.
    void preencher(const QString& nome, const QString& email, const QString& cargo, const QString& senha) {
        campo("perfil-nome")->setText(nome);
        campo("perfil-email")->setText(email);
        campo("perfil-cargo")->setText(cargo);
        campo("perfil-senha-atual")->setText(senha);
    }
    // For tests that only care about the outcome. A form refused by validation may be done at
    // once, and a tab that vanished also ends the wait. A failed check here marks the test as
    // failed but returns only from this helper.
    void salvar() {
        QTest::mouseClick(botao("btn-salvar-perfil"), Qt::LeftButton);
        QVERIFY(esperar([this] { return !tab_ || !tab_->salvando(); }));
    }
    QList<RequisicaoCrua> pedidos(const char* caminho) const { return srv_->requisicoesPara(caminho); }
    // Empty both when the window never had a message bar and when the bar is hidden, so comparing
    // with an empty string means that nothing is shown.
    QString barra() const {
        BarraMensagens* b = BarraMensagens::existente(raiz_.get());
        return b && b->mostrando() ? b->texto() : QString();
    }

private Q_SLOTS:
    // Replaces the chooser for the whole run. seletorDoSistema() is unaffected because it calls
    // the system version by name.
    void initTestCase() { escolherArquivo() = escolhaFalsa; }
    // Runs before each data row too. Emptying the globals makes "cancelled" the default and keeps
    // one test's file from reaching the next.
    void init() {
        srv_ = std::make_unique<FakeServer>();
        proximoArquivo.reset();
        pedidosDeImagem.clear();
    }
    // The reverse of the order of use: widgets go before the controller they refer to, and the
    // controller before the server it talks to. Resetting what a test already destroyed or never
    // created does nothing.
    void cleanup() {
        raiz_.reset();
        app_.reset();
        srv_.reset();
    }

    // The fields start from the session's user; the account card shows what
    // the user and the company have, and nothing for what they lack.
    void dadosDaConta_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("cargo");
        QTest::addColumn<QString>("localidade");  // empty: no line
        QTest::addColumn<QString>("telefone");
        QTest::newRow("completo") << kCompleto << "Nutricionista"
                                  << "Campinas - SP"
                                  << "(19) 3333-0000";
        // With no city the state stands alone, without the " - " that joins the two in the full
        // record. The missing role leaves its field empty.
        QTest::newRow("só o estado") << QByteArray(R"("empresa":{"id":1,"nome":"Tarvo","estado":"SP"})") << ""
                                     << "SP"
                                     << "";
        QTest::newRow("cidade vazia") << QByteArray(R"("empresa":{"id":1,"nome":"Tarvo","cidade":"","estado":"SP"})")
                                      << ""
                                      << "SP"
                                      << "";
        // A null role and an empty telephone must count the same as absent ones.
        QTest::newRow("sem cidade nem estado")
            << QByteArray(R"("cargo":null,"telefone":"","empresa":{"id":1,"nome":"Tarvo"})") << ""
            << ""
            << "";
    }
    void dadosDaConta() {
        QFETCH(QByteArray, extra);
        QFETCH(QString, cargo);
        QFETCH(QString, localidade);
        QFETCH(QString, telefone);
        entrar(usuario("Ana Lima", "ana@tarvo.com", extra));
        abrir();
        QCOMPARE(campo("perfil-nome")->text(), QStringLiteral("Ana Lima"));
        QCOMPARE(campo("perfil-email")->text(), QStringLiteral("ana@tarvo.com"));
        QCOMPARE(campo("perfil-cargo")->text(), cargo);
        QVERIFY(!senhaVisivel());
        // The institution field's object name ends in the company's name, so the name is read from
        // the session to find it.
        const QString empresa = app_->usuario()->empresa.nome;
        QLineEdit* instituicao = campo(qPrintable(QStringLiteral("instituicao-") + empresa));
        QVERIFY(instituicao);
        QCOMPARE(instituicao->text(), empresa);
        QVERIFY(!instituicao->isEnabled());

        auto linha = [this](const char* nome) { return tab_->findChild<LinhaConta*>(QLatin1String(nome)); };
        QVERIFY(linha("linha-perfil")->isVisibleTo(tab_));
        // The server's "admin" is shown with a capital letter.
        QCOMPARE(linha("linha-perfil")->valor(), QStringLiteral("Admin"));
        // A line is visible exactly when it has something to say, and a hidden line must also hold
        // no leftover value.
        QCOMPARE(linha("linha-localidade")->isVisibleTo(tab_), !localidade.isEmpty());
        QCOMPARE(linha("linha-localidade")->valor(), localidade);
        QCOMPARE(linha("linha-telefone")->isVisibleTo(tab_), !telefone.isEmpty());
        QCOMPARE(linha("linha-telefone")->valor(), telefone);
    }

    // No user: nothing to show; the cards come when the user does.
    void semUsuario() {
        // Built by hand instead of through entrar(): the token store is new and empty, so init()
        // has no session to restore.
        AppController::Opcoes o;
        o.tokens = std::make_unique<MemoryTokenStore>();
        app_ = std::make_unique<AppController>(std::move(o));
        aguardar(app_->init());
        abrir();
        QVERIFY(tab_);
        // Both cards already exist and are merely hidden, which is why they can be looked up here.
        QVERIFY(!tab_->findChild<AppCard*>(QStringLiteral("card-informacoes-pessoais"))->isVisibleTo(tab_));
        QVERIFY(!tab_->findChild<AppCard*>(QStringLiteral("card-dados-conta"))->isVisibleTo(tab_));
    }

    // Validation in its order: the first failure is the one shown and nothing is sent.
    void validacao_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("cargo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("erro");  // empty: sent
        const QString ana = QStringLiteral("Ana Lima"), email = QStringLiteral("ana@tarvo.com");
        // The limit is inclusive: 150 characters pass and 151 do not. The e-mail is the session's
        // own, so no password is needed.
        QTest::newRow("nome de 150") << QString(150, u'a') << email << ""
                                     << ""
                                     << "";
        QTest::newRow("nome de 151") << QString(151, u'a') << email << ""
                                     << "" << PerfilTab::kNomeInvalido;
        // Blanks are trimmed before the check, which leaves an empty name.
        QTest::newRow("nome de brancos") << "   " << email << ""
                                         << "" << PerfilTab::kNomeInvalido;
        // Name and e-mail are both wrong; only the name may be reported.
        QTest::newRow("nome antes do e-mail") << ""
                                              << "x"
                                              << ""
                                              << "" << PerfilTab::kNomeInvalido;
        // These rows give a password because the address differs from the session's, so the
        // malformed address is the one thing wrong.
        QTest::newRow("sem ponto após o @") << ana << "ana.lima@tarvo"
                                            << ""
                                            << "s" << PerfilTab::kEmailInvalido;
        QTest::newRow("um caractere em cada parte") << ana << "a@b.c"
                                                    << ""
                                                    << "s"
                                                    << "";
        QTest::newRow("branco no meio") << ana << "ana lima@tarvo.com"
                                        << ""
                                        << "s" << PerfilTab::kEmailInvalido;
        QTest::newRow("dois @") << ana << "ana@x@tarvo.com"
                                << ""
                                << "s" << PerfilTab::kEmailInvalido;
        QTest::newRow("nada antes do @") << ana << "@tarvo.com"
                                         << ""
                                         << "s" << PerfilTab::kEmailInvalido;
        // The address is malformed and the password missing: the address is reported first.
        QTest::newRow("e-mail antes da senha") << ana << "ana@tarvo"
                                               << ""
                                               << "" << PerfilTab::kEmailInvalido;
        // 102 characters as typed, 100 once trimmed: the length is measured after trimming.
        QTest::newRow("cargo de 100 e brancos") << ana << email << QString(100, u'c') + "  "
                                                << ""
                                                << "";
        QTest::newRow("cargo de 101") << ana << email << QString(101, u'c') << "" << PerfilTab::kCargoLongo;
        // A new address without a password would also be refused, so this row fixes the role's
        // place ahead of the password.
        QTest::newRow("cargo antes da senha")
            << ana << "nova@tarvo.com" << QString(101, u'c') << "" << PerfilTab::kCargoLongo;
        QTest::newRow("e-mail novo sem senha") << ana << "nova@tarvo.com"
                                               << ""
                                               << "" << PerfilTab::kSenhaParaEmail;
    }
    void validacao() {
        QFETCH(QString, nome);
        QFETCH(QString, email);
        QFETCH(QString, cargo);
        QFETCH(QString, senha);
        QFETCH(QString, erro);
        entrar();
        // Queued for the refused rows too, so a form sent by mistake would succeed and show up in
        // both the count and the success text.
        srv_->responderJson("POST", "/api/perfil", 200, resultado("Perfil atualizado.", usuario()));
        abrir();
        preencher(nome, email, cargo, senha);
        salvar();
        QCOMPARE(tab_->erro(), erro);
        QCOMPARE(pedidos("/api/perfil").size(), erro.isEmpty() ? 1 : 0);
        QCOMPARE(tab_->sucesso(), erro.isEmpty() ? QStringLiteral("Perfil atualizado.") : QString());
    }

    // The body: trimmed name and role, the e-mail trimmed and in lower case;
    // the current password (as typed) only when the e-mail really changes.
    void corpo_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("pedeSenha");
        QTest::addColumn<QByteArray>("corpo");
        // Trimmed and lowered, this is the session's own address, so it counts as unchanged and no
        // password is asked for.
        QTest::newRow("mesmo e-mail com brancos e maiúsculas")
            << " ANA@Tarvo.com "
            << "" << false << QByteArray(R"({"nome":"Ana Souza","email":"ana@tarvo.com","cargo":"Chefe"})");
        // The address was changed and then put back. The password typed in between stays out of
        // the body.
        QTest::newRow("senha digitada e e-mail devolvido")
            << "ana@tarvo.com"
            << "esquecida" << false << QByteArray(R"({"nome":"Ana Souza","email":"ana@tarvo.com","cargo":"Chefe"})");
        // Blanks around a password are part of it, so they must arrive untouched while those
        // around the address go.
        QTest::newRow("e-mail novo") << "  Nova@Tarvo.COM"
                                     << " s3 nha " << true
                                     << QByteArray(R"({"nome":"Ana Souza","email":"nova@tarvo.com","cargo":"Chefe",)"
                                                   R"("senha_atual":" s3 nha "})");
    }
    void corpo() {
        QFETCH(QString, email);
        QFETCH(QString, senha);
        QFETCH(bool, pedeSenha);
        QFETCH(QByteArray, corpo);
        entrar();
        srv_->responderJson("POST", "/api/perfil", 200, resultado("Ok.", usuario()));
        abrir();
        // The password field follows the typing of the e-mail.
        QTest::keyClicks(campo("perfil-email"), QStringLiteral("x"));
        // The typed letter makes the address differ from the session's, so the box has to be open
        // already.
        QVERIFY(senhaVisivel());
        campo("perfil-senha-atual")->setText(senha);
        // Set after the password on purpose: returning to the old address must close the box
        // although the password is filled in.
        campo("perfil-email")->setText(email);
        QCOMPARE(senhaVisivel(), pedeSenha);
        campo("perfil-nome")->setText(QStringLiteral(" Ana Souza "));
        campo("perfil-cargo")->setText(QStringLiteral("Chefe  "));
        salvar();
        QCOMPARE(tab_->erro(), QString());
        const auto p = pedidos("/api/perfil");
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].metodo(), QByteArray("POST"));
        // Compared byte for byte: the order of the fields counts, and a stray `senha_atual` would
        // fail here.
        QCOMPARE(p[0].corpo, corpo);
    }

    // A save replaces the session's user everywhere; the tab clears the
    // password, takes the stored e-mail and keeps the name as typed.
    void salvarComSucesso() {
        entrar();
        // The address differs from the session's, so the checks below can tell the answer's user
        // from the one signed in.
        const QByteArray novo = usuario("Ana L. Souza", "nova@tarvo.com");
        srv_->responder(
            "POST", "/api/perfil",
            {RespostaFalsa::Modo::Normal, 200, resultado("Perfil atualizado.", novo), "application/json", 200});
        abrir();
        preencher(QStringLiteral("  Ana L. Souza "), QStringLiteral("Nova@Tarvo.com"), QStringLiteral("Chefe"),
                  QStringLiteral("s"));
        QTest::mouseClick(botao("btn-salvar-perfil"), Qt::LeftButton);
        // Checked straight after the click, before the wait below: the tab has to enter its saving
        // state within the click itself.
        QVERIFY(tab_->salvando());
        QVERIFY(tab_->findChild<BotaoEnviar*>(QStringLiteral("btn-salvar-perfil"))->enviando());
        QVERIFY(esperar([this] { return !tab_->salvando(); }));

        QCOMPARE(app_->usuario()->nome, QStringLiteral("Ana L. Souza"));
        QCOMPARE(app_->usuario()->email, QStringLiteral("nova@tarvo.com"));
        QCOMPARE(tab_->sucesso(), QStringLiteral("Perfil atualizado."));
        QCOMPARE(tab_->erro(), QString());
        QCOMPARE(campo("perfil-senha-atual")->text(), QString());
        // The session now holds the new address, so the field no longer differs from it and the
        // box closes.
        QVERIFY(!senhaVisivel());
        QCOMPARE(campo("perfil-email")->text(), QStringLiteral("nova@tarvo.com"));
        // The blanks stay in the field, while the heading below shows the name from the server's
        // answer.
        QCOMPARE(campo("perfil-nome")->text(), QStringLiteral("  Ana L. Souza "));
        QCOMPARE(tab_->findChild<Rotulo*>(QStringLiteral("perfil-nome-topo"))->texto(),
                 QStringLiteral("Ana L. Souza"));
        QVERIFY(!tab_->findChild<BotaoEnviar*>(QStringLiteral("btn-salvar-perfil"))->enviando());

        // A refused save replaces the success notice.
        campo("perfil-nome")->clear();
        salvar();
        QCOMPARE(tab_->erro(), PerfilTab::kNomeInvalido);
        QCOMPARE(tab_->sucesso(), QString());
    }

    // A server refusal shows its text; the session and the typing stay.
    void recusaDoServidor() {
        entrar();
        srv_->responderJson("POST", "/api/perfil", 403, R"({"mensagem":"Senha atual incorreta."})");
        abrir();
        // A new address with a password passes the local checks, so the refusal can come only from
        // the server.
        preencher(QStringLiteral("Ana"), QStringLiteral("nova@tarvo.com"), QString(), QStringLiteral("errada"));
        salvar();
        QCOMPARE(tab_->erro(), QStringLiteral("Senha atual incorreta."));
        QCOMPARE(tab_->sucesso(), QString());
        QCOMPARE(app_->usuario()->email, QStringLiteral("ana@tarvo.com"));
        QCOMPARE(campo("perfil-senha-atual")->text(), QStringLiteral("errada"));
        // The session kept the old address, so the typed one still differs and the password can be
        // corrected in place.
        QVERIFY(senhaVisivel());
    }

    // By keyboard: Tab goes through the fields in order (the password field
    // once the e-mail changes), Enter saves; every control has a name.
    void teclado() {
        entrar();
        srv_->responderJson("POST", "/api/perfil", 200, resultado("Ok.", usuario()));
        abrir();
        // Keyboard focus works only in the active window; without this focusWidget() could be null
        // in the steps below.
        QApplication::setActiveWindow(raiz_.get());
        // Covers what Tab can reach at this moment. The password field is still hidden, so this
        // loop skips it.
        for (auto* w : tab_->findChildren<QWidget*>())
            if (w->isVisibleTo(tab_) && (w->focusPolicy() & Qt::TabFocus))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        campo("perfil-email")->setFocus();
        QTest::keyClicks(campo("perfil-email"), QStringLiteral(".br"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), campo("perfil-cargo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), campo("perfil-senha-atual"));
        QTest::keyClicks(campo("perfil-senha-atual"), QStringLiteral("abc"));
        QTest::keyClick(campo("perfil-senha-atual"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), botao("btn-salvar-perfil"));
        campo("perfil-senha-atual")->setFocus();
        // Enter in a field must do the same as clicking the button; the single request below shows
        // that it saved once.
        QTest::keyClick(campo("perfil-senha-atual"), Qt::Key_Return);
        QVERIFY(esperar([this] { return !tab_->salvando(); }));
        const auto p = pedidos("/api/perfil");
        QCOMPARE(p.size(), 1);
        QVERIFY(p[0].corpo.contains(R"("email":"ana@tarvo.com.br")"));
        QVERIFY(p[0].corpo.contains(R"("senha_atual":"abc")"));
    }

    // An answer that arrives after the tab closed still updates the session.
    void respostaDepoisDeFechar() {
        entrar();
        srv_->responder(
            "POST", "/api/perfil",
            {RespostaFalsa::Modo::Normal, 200, resultado("Ok.", usuario("Ana Nova")), "application/json", 300});
        abrir();
        campo("perfil-nome")->setText(QStringLiteral("Ana Nova"));
        QTest::mouseClick(botao("btn-salvar-perfil"), Qt::LeftButton);
        // Destroys the tab while its request is still under way. From here on tab_ is null, so the
        // wait looks only at the controller, which must stay alive to take the answer.
        raiz_.reset();
        QVERIFY(esperar([this] { return app_->usuario()->nome == QStringLiteral("Ana Nova"); }));
    }

    // The photo: the chosen picture goes as a square PNG; the answer's user
    // and message follow; failures say why in the message bar.
    void foto_data() {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<bool>("enviada");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foto");  // the session's photo afterwards
        QImage retrato(300, 400, QImage::Format_RGB32);
        retrato.fill(Qt::darkGreen);
        // A user with a photo. The rows refused before sending carry it too, so a wrongly sent
        // picture would change the session and be noticed.
        const QByteArray ok = resultado("Foto atualizada.", usuario("Ana Lima", "ana@tarvo.com",
                                                                    R"("foto":"/uploads/ana.png","empresa":{"id":1})"));
        QTest::newRow("enviada") << png(retrato) << 200 << ok << true << "Foto atualizada."
                                 << "/uploads/ana.png";
        QTest::newRow("não é imagem") << QByteArray("nome;cargo\n") << 200 << ok << false << PerfilTab::kImagemInvalida
                                      << "";
        // A valid header that declares 50000 x 50000, which is 2.5 billion pixels, with only one
        // row of data behind it.
        QTest::newRow("bomba de descompressão")
            << pngCompacto(50000, 50000, false) << 200 << ok << false << PerfilTab::kImagemInvalida << "";
        QTest::newRow("recusa do servidor")
            << png(retrato) << 413 << QByteArray(R"({"mensagem":"Imagem muito grande."})") << true
            << "Imagem muito grande."
            << "";
        // A success without a user leaves the session's photo alone, and its text is not shown
        // either.
        QTest::newRow("resposta sem usuário")
            << png(retrato) << 200 << QByteArray(R"({"mensagem":"Ok."})") << true << ""
            << "";
    }
    void foto() {
        QFETCH(QByteArray, arquivo);
        QFETCH(int, status);
        QFETCH(QByteArray, resposta);
        QFETCH(bool, enviada);
        QFETCH(QString, mensagem);
        QFETCH(QString, foto);
        entrar();
        srv_->responder("POST", "/api/perfil/foto",
                        {RespostaFalsa::Modo::Normal, status, resposta, "application/json", 200});
        abrir();
        // Must come before the click, because the stub reads it when called and init() left it
        // empty.
        proximoArquivo = ArquivoEscolhido{arquivo, QStringLiteral("foto.png")};
        QTest::mouseClick(botao("btn-alterar-foto"), Qt::LeftButton);
        QCOMPARE(pedidosDeImagem, QList<bool>{true});
        if (enviada) {  // a picture refused at once may be done before the click returns
            // While the photo travels the button is disabled and a veil covers the picture; both
            // must be undone once it ends, whether it worked or not.
            QVERIFY(tab_->enviandoFoto());
            QVERIFY(!botao("btn-alterar-foto")->isEnabled());
            QVERIFY(tab_->findChild<QWidget*>(QStringLiteral("veu-foto"))->isVisible());
        }
        QVERIFY(esperar([this] { return !tab_->enviandoFoto(); }));
        QVERIFY(botao("btn-alterar-foto")->isEnabled());
        QVERIFY(!tab_->findChild<QWidget*>(QStringLiteral("veu-foto"))->isVisible());

        QCOMPARE(barra(), mensagem);
        // A user without a photo compares as an empty string, which the failing rows expect.
        QCOMPARE(app_->usuario()->foto.value_or(QString()), foto);
        const auto p = pedidos("/api/perfil/foto");
        QCOMPARE(p.size(), enviada ? 1 : 0);
        if (enviada) {
            const QJsonObject corpo = QJsonDocument::fromJson(p[0].corpo).object();
            // The body holds nothing but the picture, as base64 text.
            QCOMPARE(corpo.keys(), QStringList{QStringLiteral("imagem")});
            const QImage enviadaImg =
                decodificar(QByteArray::fromBase64(corpo.value(QStringLiteral("imagem")).toString().toLatin1()));
            // The source is 300 x 400, so the square has the shorter side.
            QCOMPARE(enviadaImg.size(), QSize(300, 300));
        }
    }

    // Cancelling the chooser does nothing at all.
    void fotoCancelada() {
        entrar();
        abrir();
        // init() left the stub without a file, which is how a cancelled chooser answers.
        QTest::mouseClick(botao("btn-alterar-foto"), Qt::LeftButton);
        QVERIFY(!tab_->enviandoFoto());
        // Gives the event loop time to bring out a stray request or message before its absence is
        // checked.
        QTest::qWait(50);
        QCOMPARE(barra(), QString());
        QVERIFY(srv_->requisicoesPara("/api/perfil/foto").isEmpty());
    }

    // The photo's geometry: the largest centred square, at most 512 wide,
    // never enlarged. Each picture marks the rows or columns that must stay.
    void recorte_data() {
        QTest::addColumn<QImage>("original");
        QTest::addColumn<QRect>("mantido");  // the part of the original that must come out
        QTest::addColumn<int>("lado");
        // The square is 2000 wide and starts at (3000 - 2000) / 2 = 500. Red fills the sides to be
        // cut off, and blue marks the top-left quarter of what stays, so a shifted or mirrored
        // result shows.
        QImage paisagem(3000, 2000, QImage::Format_RGB32);
        paisagem.fill(Qt::red);
        QPainter(&paisagem).fillRect(500, 0, 2000, 2000, Qt::green);
        QPainter(&paisagem).fillRect(500, 0, 1000, 1000, Qt::blue);
        QTest::newRow("3000 x 2000") << paisagem << QRect(500, 0, 2000, 2000) << 512;
        QImage retrato(300, 400, QImage::Format_RGB32);
        retrato.fill(Qt::red);
        {
            // The braces end the painter before the image is handed to the data row.
            QPainter p(&retrato);
            // The kept rows run from (400 - 300) / 2 = 50 to 349. The one-pixel lines at both ends
            // make a crop that is off by one row visible.
            p.fillRect(0, 50, 300, 300, Qt::green);
            p.fillRect(0, 50, 300, 1, Qt::yellow);  // first row kept
            p.fillRect(0, 349, 300, 1, Qt::cyan);   // last row kept
            p.fillRect(0, 350, 300, 50, Qt::blue);
        }
        QTest::newRow("300 x 400") << retrato << QRect(0, 50, 300, 300) << 300;
        QImage quadrado(512, 512, QImage::Format_RGB32);
        // A gradient in both directions: a picture already at the limit must come through neither
        // moved nor resampled.
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) quadrado.setPixel(x, y, qRgb(x / 2, y / 2, (x + y) / 4));
        QTest::newRow("512 x 512") << quadrado << QRect(0, 0, 512, 512) << 512;
    }
    void recorte() {
        QFETCH(QImage, original);
        QFETCH(QRect, mantido);
        QFETCH(int, lado);
        const QImage saida = decodificar(aguardar(prepararFotoDePerfil(png(original))));
        QCOMPARE(saida.size(), QSize(lado, lado));
        // Brought to the format decodificar() returns, so that only the pixels can differ.
        const QImage esperado = original.copy(mantido).convertToFormat(QImage::Format_ARGB32);
        // Equal sides mean nothing was scaled, as in the rows of 300 and 512. At 2000 against 512
        // only colours can be compared.
        if (lado == mantido.width()) {
            QCOMPARE(saida, esperado);  // only cropped: every pixel as it was
        } else {
            // Scaled: the quarter marked blue stays the top-left quarter, and
            // nothing of the red sides outside the square comes in.
            QVERIFY(perto(saida.pixel(lado / 4, lado / 4), Qt::blue));
            QVERIFY(perto(saida.pixel(3 * lado / 4, lado / 4), Qt::green));
            for (int y = 0; y < lado; ++y) {
                // The outermost columns are where red from outside the square would bleed in
                // during scaling.
                QVERIFY(qRed(saida.pixel(0, y)) < 40);
                QVERIFY(qRed(saida.pixel(lado - 1, y)) < 40);
            }
        }
    }

    // A file that declares a huge picture is refused before it is decoded.
    void bomba_data() {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::newRow("cabeçalho de 50000 x 50000") << pngCompacto(50000, 50000, false);
        // 64 million pixels in a picture that really decodes, so the refusal cannot be blamed on
        // damaged data.
        QTest::newRow("8000 x 8000 decodável") << pngCompacto(8000, 8000, true);
    }
    void bomba() {
        QFETCH(QByteArray, arquivo);
        QVERIFY(falhaDe<ErroDeImagem>(prepararFotoDePerfil(arquivo)));
    }

    // An odd difference of the sides centres the square on a half pixel:
    // each row comes out as the mean of two neighbours. A long thin strip is
    // read (its pixel count is small whatever its length).
    void meioPixelEFaixaFina() {
        // Four rows against three columns: the square starts at (4 - 3) / 2 = 0.5, halfway into
        // the first row.
        QImage degraus(3, 4, QImage::Format_RGB32);
        const int cinzas[] = {0, 100, 200, 240};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x) degraus.setPixel(x, y, qRgb(cinzas[y], cinzas[y], cinzas[y]));
        QCOMPARE(recorteDaFoto(degraus.size()).origem, QRectF(0, 0.5, 3, 3));
        const QImage saida = decodificar(aguardar(prepararFotoDePerfil(png(degraus))));
        QCOMPARE(saida.size(), QSize(3, 3));
        for (int y = 0; y < 3; ++y) {
            // The means are 50, 150 and 220. Rounding the origin to a whole row would give 0, 100,
            // 200 or 100, 200, 240, well beyond the tolerance of 3.
            const int esperado = (cinzas[y] + cinzas[y + 1]) / 2;
            QVERIFY2(qAbs(qRed(saida.pixel(1, y)) - esperado) <= 3,
                     qPrintable(QStringLiteral("linha %1: %2").arg(y).arg(qRed(saida.pixel(1, y)))));
        }

        // 20,000 and 320,000 pixels: sides this long are accepted because the total is small, and
        // the result takes the shorter side, 1 and 8.
        QCOMPARE(decodificar(aguardar(prepararFotoDePerfil(pngCompacto(1, 20000, true)))).size(), QSize(1, 1));
        QCOMPARE(decodificar(aguardar(prepararFotoDePerfil(pngCompacto(40000, 8, true)))).size(), QSize(8, 8));
    }

    // The system chooser is awaited through its signal (window-modal, no
    // event loop of its own): a chosen file comes back read, a cancel or a
    // window closed under the open dialog ends the wait with nothing.
    void seletorDoSistema_data() {
        QTest::addColumn<QString>("fim");
        QTest::newRow("escolhido") << QStringLiteral("aceitar");
        QTest::newRow("cancelado") << QStringLiteral("cancelar");
        QTest::newRow("janela fechada") << QStringLiteral("fechar");
    }
    void seletorDoSistema() {
        QFETCH(QString, fim);
        // Qt's own dialog can be driven from code, as done below; a native one could not. The
        // attribute stays set for the rest of the run.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("equipe.csv"));
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("nome;cargo\r\nAna;Cozinha\r\n");
        // Closing writes out the buffered bytes before the chooser reads the file.
        arquivo.close();

        auto janela = std::make_unique<QWidget>();
        janela->show();
        // The task is kept, not awaited: it has to run as far as opening the dialog and then stop,
        // so that the test can act on the dialog.
        auto tarefa = escolherArquivoDoSistema(janela.get(), false);
        // A guarded pointer, because in the last row the dialog dies with its window.
        QPointer<QFileDialog> dialogo = janela->findChild<QFileDialog*>(QStringLiteral("dialogo-escolher-arquivo"));
        QVERIFY(dialogo);
        QVERIFY(dialogo->isVisible());
        QCOMPARE(dialogo->windowModality(), Qt::WindowModal);
        if (fim == QLatin1String("aceitar")) {
            dialogo->selectFile(caminho);
            static_cast<QDialog*>(dialogo.data())->accept();  // QFileDialog::accept, through the public base
        } else if (fim == QLatin1String("cancelar")) {
            dialogo->reject();
        } else {
            // Deletes the dialog as a child of the window, so it never gets an ordinary accept or
            // reject; the waiting task must still end.
            janela.reset();
        }
        const std::optional<ArquivoEscolhido> escolha = aguardar(std::move(tarefa));
        QCOMPARE(escolha.has_value(), fim == QLatin1String("aceitar"));
        if (escolha) {
            // The name comes without its folder, and the bytes with their line endings unchanged.
            QCOMPARE(escolha->nome, QStringLiteral("equipe.csv"));
            QCOMPARE(escolha->bytes, QByteArray("nome;cargo\r\nAna;Cozinha\r\n"));
        }
    }

    // The chooser offers only what this build decodes, never a vector format.
    void filtroDaFoto() {
        const QString filtro = filtroDeImagens();
        const QList<QByteArray> legiveis = QImageReader::supportedImageFormats();
        // Checked both ways: a readable format must be offered and an unreadable one must not, so
        // the test holds whichever image plugins are installed.
        for (const char* ext : {"bmp", "gif", "jpeg", "jpg", "png", "webp"})
            QCOMPARE(filtro.contains(QStringLiteral("*.") + QLatin1String(ext)), legiveis.contains(ext));
        QVERIFY(filtro.contains(QStringLiteral("*.png")));
        // Holds even where an installed plugin could read SVG.
        QVERIFY(!filtro.contains(QStringLiteral("svg")));
    }

    // The camera's orientation tag is applied: a photo taken sideways comes
    // out upright.
    void orientacao_data() {
        QTest::addColumn<int>("orientacao");
        QTest::addColumn<QPoint>("vermelho");
        QTest::addColumn<QPoint>("azul");
        // The source is 64 x 32, so the square keeps columns 16 to 47: 16 red and 16 blue. The
        // points lie well inside each half.
        QTest::newRow("normal") << 1 << QPoint(4, 16) << QPoint(28, 16);
        // Tag 6 asks for a quarter turn clockwise, which carries the left half to the top: red
        // above, blue below.
        QTest::newRow("girada 90°") << 6 << QPoint(16, 4) << QPoint(16, 28);
        // Tag 3 is a half turn, so the two halves change places.
        QTest::newRow("de cabeça para baixo") << 3 << QPoint(28, 16) << QPoint(4, 16);
    }
    void orientacao() {
        QFETCH(int, orientacao);
        QFETCH(QPoint, vermelho);
        QFETCH(QPoint, azul);
        const QImage saida =
            decodificar(aguardar(prepararFotoDePerfil(jpegComOrientacao(static_cast<quint16>(orientacao)))));
        // The square is 32 wide whether the crop sees 64 x 32 or, after a quarter turn, 32 x 64,
        // so only the colours below tell whether the tag was applied.
        QCOMPARE(saida.size(), QSize(32, 32));
        QVERIFY(perto(saida.pixel(vermelho), Qt::red));
        QVERIFY(perto(saida.pixel(azul), Qt::blue));
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc include must follow
// the class, because Q_OBJECT is used in a source file and the generated code needs the full
// definition.
QTEST_MAIN(TstPerfilTab)
#include "tst_perfil_tab.moc"
