// Pictures from outside: only JPEG, PNG, GIF, BMP (and WebP) are decoded,
// decided by their content before a decoder looks; an SVG under any name, a
// decompression bomb and a picture too slow to decode are refused. The
// crafted files are the fuzz corpus of the photo paths (fuzz/corpus/fuzz_imagens).
#include "core/api_client.h"
#include "fake_server.h"
#include "screens/configuracoes/foto_perfil.h"
#include "shell/user_avatar.h"
#include "test_helpers.h"
#include "widgets/imagem_segura.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace portiva;
using namespace portiva::testes;
using namespace std::chrono_literals;

namespace {

QByteArray amostra(const char* nome) {
    QFile f(QStringLiteral(PORTIVA_SOURCE_DIR "/fuzz/corpus/fuzz_imagens/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray codificada(const char* formato, QSize tamanho = {40, 30}) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return bytes;
}

}  // namespace

class TstImagens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    }

    void formatos_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("formato");  // empty: refused
        QTest::newRow("png") << codificada("png") << QByteArray("png");
        QTest::newRow("jpeg") << codificada("jpg") << QByteArray("jpeg");
        QTest::newRow("bmp") << codificada("bmp") << QByteArray("bmp");
        QTest::newRow("gif") << amostra("pequena.gif") << QByteArray("gif");
        QTest::newRow("bmp do corpus") << amostra("pequena.bmp") << QByteArray("bmp");
        QTest::newRow("svg chamado .png") << amostra("svg_disfarcado.png") << QByteArray();
        QTest::newRow("svg com brancos") << amostra("svg_disfarcado.jpg") << QByteArray();
        QTest::newRow("svgz") << amostra("svgz_disfarcado.png") << QByteArray();
        QTest::newRow("assinatura png e svg") << amostra("svg_com_assinatura.png") << QByteArray("png");
        QTest::newRow("ico") << codificada("ico", {16, 16}) << QByteArray();
        QTest::newRow("vazio") << QByteArray() << QByteArray();
        QTest::newRow("texto") << QByteArray("BM") << QByteArray();
    }

    // The format is told by the first bytes; what decodes is what was told.
    void formatos() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, formato);
        QCOMPARE(formatoRaster(bytes), formato);
        const QImage img = decodificarImagem(bytes);
        // A PNG signature in front of SVG text still fails as a PNG.
        const bool decodifica = !formato.isEmpty() && !bytes.contains("<svg");
        QCOMPARE(!img.isNull(), decodifica);
        if (!decodifica) QVERIFY_THROWS_EXCEPTION(ErroDeImagem, lerImagem(bytes));
    }

    // A picture that claims (or holds) too many pixels is refused before its
    // pixels are decoded; one that takes longer than its time is refused too.
    void limites() {
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(decodificarImagem(amostra("bomba_declarada.png")).isNull());
        QVERIFY(decodificarImagem(amostra("bomba_megapixels.png")).isNull());
        qInfo() << "bombs refused in" << relogio.elapsed() << "ms";

        const QByteArray lento = amostra("jpeg_progressivo_lento.jpg");
        QVERIFY(!lento.isEmpty());
        LimitesImagem curto;
        curto.prazo = 30ms;
        relogio.restart();
        QVERIFY(decodificarImagem(lento, curto).isNull());
        qInfo() << "36-megapixel progressive JPEG refused after" << relogio.elapsed() << "ms (limit 30 ms)";
        relogio.restart();
        QCOMPARE(decodificarImagem(lento).size(), QSize(6000, 6000));
        qInfo() << "and decoded whole in" << relogio.elapsed() << "ms";

        // The picked photo: refused with the image text, not sent.
        QVERIFY(falhaDe<ErroDeImagem>(prepararFotoDePerfil(lento, 30ms)));
        QVERIFY(falhaDe<ErroDeImagem>(prepararFotoDePerfil(amostra("svg_disfarcado.png"))));
        QVERIFY(!aguardar(prepararFotoDePerfil(amostra("pequena.png"))).isEmpty());
    }

    // The avatar decodes off the window's thread and keeps what it got on
    // disk by address: a good photo shows again without the network, a bad
    // one is not fetched again.
    void avatarGuardadoPorEndereco() {
        FakeServer srv;
        srv.responder("GET", "/media/boa.png", {RespostaFalsa::Modo::Normal, 200, codificada("png", {600, 400}), "image/png"});
        srv.responder("GET", "/media/ruim.png", {RespostaFalsa::Modo::Normal, 200, amostra("svg_disfarcado.png"), "image/png"});
        srv.responderJson("GET", "/api/ping", 200, "{}");
        const ApiClient api(srv.baseUrl());
        const QString boa = srv.baseUrl() + QStringLiteral("/media/boa.png");
        const QString ruim = srv.baseUrl() + QStringLiteral("/media/ruim.png");

        UserAvatar a(QStringLiteral("Ana"), std::nullopt, 20);
        QSignalSpy carregada(&a, &UserAvatar::fotoCarregada);
        a.setUsuario(QStringLiteral("Ana"), boa, api);
        QVERIFY(carregada.wait(5000));
        QVERIFY(a.mostraFoto());

        const QString pasta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/avatares/");
        auto arquivo = [&](const QString& endereco, const char* ext) {
            return pasta + QString::fromLatin1(QCryptographicHash::hash(endereco.toUtf8(), QCryptographicHash::Sha256).toHex()) +
                   QLatin1String(ext);
        };
        QImageReader guardada(arquivo(boa, ".png"));
        QCOMPARE(guardada.size(), QSize(360, 240));  // kept at the size it is drawn, not as sent

        UserAvatar b(QStringLiteral("Bia"), std::nullopt, 20);
        b.setUsuario(QStringLiteral("Bia"), ruim, api);
        QVERIFY(esperar([&] { return QFile::exists(arquivo(ruim, ".recusada")); }));
        QVERIFY(!b.mostraFoto());
        QCOMPARE(srv.requisicoesPara("/media/ruim.png").size(), 1);

        // Another avatar (the next sign-in) on the bad address asks nothing.
        UserAvatar c(QStringLiteral("Bia"), std::nullopt, 20);
        c.setUsuario(QStringLiteral("Bia"), ruim, api);
        aguardar(api.get(QStringLiteral("/ping")));
        QCOMPARE(srv.requisicoesPara("/media/ruim.png").size(), 1);
        QVERIFY(!c.mostraFoto());
    }
};

QTEST_MAIN(TstImagens)
#include "tst_imagens.moc"
