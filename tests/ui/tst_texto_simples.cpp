// Texts from the server are never markup: a name, a refusal or an access
// notice holding "<img>", "<b>" or a link is shown as it stands, and the image
// it names is never read.
#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "entry/portiva_app.h"
#include "fake_server.h"
#include "models/usuario.h"
#include "screens/abas.h"
#include "screens/login/login_screen.h"
#include "sessao_teste.h"
#include "shell/app_shell.h"
#include "tela_teste.h"
#include "test_helpers.h"
#include "widgets/barra_mensagens.h"
#include "widgets/loading_state.h"
#include "widgets/tema_aplicacao.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

// A picture big enough that a label showing it as an image could not stay one line high.
QString imagemArmadilha() {
    static const QString caminho = [] {
        const QString c = pastaTemporaria() + QStringLiteral("/armadilha.png");
        QImage img(400, 400, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(c);
        return c;
    }();
    return caminho;
}

// The markup cases: an image from a local file, bold text, a link to a network share.
QStringList casos() {
    return {QStringLiteral("Carla <img src=\"%1\">").arg(imagemArmadilha()), QStringLiteral("<b>Negrito</b> Silva"),
            QStringLiteral("Ana <a href=\"//host/share/x\">Link</a>")};
}

// What a tooltip shows: Qt renders it as rich text when it looks like markup.
QString dicaVisivel(const QString& dica) {
    if (!Qt::mightBeRichText(dica)) return dica;
    QTextDocument d;
    d.setHtml(dica);
    return d.toPlainText();
}

// Every label and tooltip under `raiz` holding `texto` shows it literally;
// gives how many places showed it (labels, tooltips and accessible names).
int verificarLiteral(QWidget* raiz, const QString& texto) {
    int vistos = 0;
    QList<QWidget*> todos = raiz->findChildren<QWidget*>();
    todos.prepend(raiz);
    for (QWidget* w : todos) {
        const QString quem = w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
                             QLatin1Char(')');
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(QLatin1Char('<'))) {
            // A rich label's markup is the app's own (its server texts escaped, so no raw "<" of theirs).
            const bool simples = l->textFormat() == Qt::PlainText ||
                                 (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text()));
            if (l->text().contains(texto)) {
                ++vistos;
                if (!simples) qWarning() << "markup in" << quem << l->text();
                if (!simples) return -1;
                // The image is not laid out (and so not read).
                if (l->sizeHint().height() >= 200) return -1;
            }
        }
        if (!w->toolTip().isEmpty()) {
            const QString visivel = dicaVisivel(w->toolTip());
            if (w->toolTip().contains(texto) || w->toolTip().contains(texto.toHtmlEscaped())) {
                ++vistos;
                if (visivel.trimmed() != texto || visivel.contains(QChar::ObjectReplacementCharacter)) {
                    qWarning() << "tooltip of" << quem << "shows" << visivel;
                    return -1;
                }
            }
        }
        if (w->accessibleName().contains(texto)) ++vistos;
    }
    return vistos;
}

}  // namespace

class TstTextoSimples : public QObject {
    Q_OBJECT

    SimuladorTeste simulador_;

private Q_SLOTS:
    void initTestCase() {
        prepararTelas();
        if (!SimuladorTeste::construido()) QSKIP("simulador not built");
        QVERIFY2(simulador_.iniciar(), simulador_.saida().constData());
    }

    void recusaDoLogin_data() {
        QTest::addColumn<QString>("texto");
        for (const QString& c : casos()) QTest::newRow(qPrintable(c.left(12))) << c;
    }

    // The refusal's text on the login banner.
    void recusaDoLogin() {
        QFETCH(QString, texto);
        FakeServer srv;
        QSettings("Tarvo", "PORTIVA").clear();
        QSettings("Tarvo", "PORTIVA").setValue("base_url", srv.baseUrl());
        srv.responderJson("POST", "/api/login", 401,
                          QByteArray(R"({"sucesso":false,"mensagem":)") +
                              QByteArray::fromStdString(Json(texto.toStdString()).dump()) + '}');
        AppController::Opcoes op;
        op.tokens = std::make_unique<MemoryTokenStore>();
        AppController app(std::move(op));
        PortivaApp raiz(app);
        raiz.resize(1280, 720);
        raiz.show();
        aguardar(app.init());
        auto* tela = qobject_cast<LoginScreen*>(raiz.paginaAtual());
        QVERIFY(tela);
        tela->findChild<QLineEdit*>("campo-email")->setText("ana@tarvo.com");
        tela->findChild<QLineEdit*>("campo-senha")->setText("errada");
        QTest::mouseClick(tela->findChild<QAbstractButton*>("btn-entrar"), Qt::LeftButton);
        QTRY_VERIFY(!tela->carregando());
        auto* mensagem = tela->findChild<QLabel*>("erro-login-mensagem");
        QCOMPARE(mensagem->text(), texto);
        QVERIFY(mensagem->isVisible());
        QVERIFY(verificarLiteral(&raiz, texto) > 0);
    }

    void textosDoServidor_data() {
        QTest::addColumn<QString>("texto");
        for (const QString& c : casos()) QTest::newRow(qPrintable(c.left(12))) << c;
    }

    // The user's name in the side menu and the profile, a person's name and
    // job on every tab, and the access notice on the message bar.
    void textosDoServidor() {
        QFETCH(QString, texto);
        try {
            verificarTextosDoServidor(texto);
        } catch (const ApiException& e) {
            QFAIL(qPrintable(e.mensagem));
        }
    }

private:
    void verificarTextosDoServidor(const QString& texto) {
        static int serie = 0;
        ++serie;
        QSettings(QStringLiteral("Tarvo"), QStringLiteral("PORTIVA")).clear();
        const auto conectado = controladorNoSimulador(simulador_.endereco(), 300ms);
        AppController& app = *conectado;
        QVERIFY(app.isLoggedIn());

        const QString nome = texto + QStringLiteral(" P%1").arg(serie);
        const QString uid = QStringLiteral("AB%1CD").arg(serie, 4, 10, QLatin1Char('0'));
        const Json perfil = aguardar(app.api().post(
            QStringLiteral("/perfil"), Json{{"nome", texto.toStdString()}, {"email", "admin@serraverde.com.br"}, {"cargo", "Gestora"}}));
        aguardar(app.api().post(QStringLiteral("/pessoas/criar"), Json{{"nome", nome.toStdString()},
                                                                       {"cargo", texto.toStdString()},
                                                                       {"uid", uid.toStdString()}}));
        aguardar(app.atualizarUsuario(Usuario::fromJson(perfil["usuario"])));

        QWidget janela;
        auto* shell = abrirShell(janela, app, {1280, 720});
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QVERIFY(esperar([&] { return app.aoVivo().rodando(); }));

        // The person passes a turnstile: the notice names them.
        const Json lista = aguardar(app.api().get(QStringLiteral("/dispositivos")));
        int catraca = 0;
        for (const auto& d : lista["dispositivos"])
            if (d["tipo"] != "balanca") catraca = d["id"].get<int>();
        QVERIFY(catraca);
        aguardar(app.api().post(QStringLiteral("/dispositivos/simular"),
                                Json{{"id", catraca}, {"uid", uid.toStdString()}}));
        shell->select(Aba::relatorios);
        BarraMensagens* barra = nullptr;
        QVERIFY(esperar(
            [&] {
                return (barra = BarraMensagens::existente(&janela)) && barra->mostrando() &&
                       barra->texto().contains(nome);
            },
            15000));

        // The side menu's name (and its tooltip) and the message bar.
        QVERIFY(verificarLiteral(&janela, texto) >= 2);
        for (Aba aba : {Aba::painel, Aba::analise, Aba::pessoas, Aba::relatorios}) {
            shell->select(aba);
            // The page has its data (no loading state left on it).
            QVERIFY(esperar([&] {
                const auto carregando = janela.findChildren<LoadingState*>();
                return std::none_of(carregando.begin(), carregando.end(),
                                    [](LoadingState* c) { return c->isVisible(); });
            }));
            QVERIFY2(verificarLiteral(&janela, texto) >= 0, qPrintable(QString::number(indice(aba))));
        }
        shell->openConfig(AbaConfig::perfil);
        QVERIFY(esperar([&] { return verificarLiteral(&janela, texto) >= 4; }));
        QVERIFY(verificarLiteral(&janela, texto) >= 0);
    }
};

QTEST_MAIN(TstTextoSimples)
#include "tst_texto_simples.moc"
