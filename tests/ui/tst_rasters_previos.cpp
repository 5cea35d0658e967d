// The icons and wordmark stored rasterised (app/assets/rasters) against their
// SVG: each stored picture must still be what its SVG draws, and the first
// frame's pictures must all be stored at the usual screen scales. With
// PORTIVA_REGERAR_RASTERS=1 this writes them into the source tree instead
// (then build again).
#include "widgets/icones.h"
#include "widgets/portiva_logo.h"
#include "widgets/raster_previo.h"
#include "widgets/tema_aplicacao.h"

#include <QFile>
#include <QSvgRenderer>
#include <QTemporaryFile>
#include <QTest>

#include <cstdlib>

using namespace portiva;

namespace {

// What the login and the splash show in their first frame: its icons at their
// logical sizes and the wordmark at its widths (login 300, splash 260).
struct IconeDoInicio {
    const char* nome;
    int lado;
};
constexpr IconeDoInicio kIcones[] = {{"mail_outline_rounded", 20},
                                     {"lock_outline_rounded", 20},
                                     {"visibility_off_rounded", 20},
                                     {"bolt_rounded", 18},
                                     {"dns_rounded", 16}};
constexpr int kLarguras[] = {300, 260};
// Windows' display scales from 100 to 200 %, and Linux' 1× and 2×.
constexpr double kEscalas[] = {1.0, 1.25, 1.5, 1.75, 2.0};

QSize pxDoLogo(int largura, double escala) {
    const QSize alvo(largura, qRound(largura * PortivaLogo::proporcao()));
    return (QSizeF(alvo) * escala).toSize();
}

QList<RasterGuardado> rastersDe(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    static QList<QByteArray> guardados;  // the pictures point into the bytes read
    guardados.append(f.readAll());
    return lerPacoteDeRasters(guardados.last());
}

QByteArray bytesSemPreenchimento(const QImage& img, int bytesPorPixel) {
    QByteArray d;
    for (int y = 0; y < img.height(); ++y)
        d.append(reinterpret_cast<const char*>(img.constScanLine(y)), qsizetype(img.width()) * bytesPorPixel);
    return d;
}

// Largest difference of any byte (a channel of a pixel).
int diferenca(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return 256;
    const int bytes = a.format() == QImage::Format_Alpha8 ? 1 : 4;
    int pior = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * bytes; ++x)
            pior = qMax(pior, std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]));
    return pior;
}

}  // namespace

class TstRastersPrevios : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        iniciarRecursos();
        if (!qEnvironmentVariableIsSet("PORTIVA_REGERAR_RASTERS")) return;
        // Grouped by scale, the icons before the wordmarks: what one scale's
        // first frame reads lies together.
        QList<RasterGuardado> novos;
        for (double escala : kEscalas) {
            for (const IconeDoInicio& i : kIcones) {
                const int px = qMax(1, qRound(i.lado * escala));
                novos.append({QStringLiteral("icone.") + QLatin1String(i.nome), QSize(px, px), 1,
                              bytesSemPreenchimento(renderizarIcone(QLatin1String(i.nome), px), 1)});
            }
            for (int largura : kLarguras) {
                const QSize px = pxDoLogo(largura, escala);
                novos.append({QStringLiteral("logo"), px, 4, bytesSemPreenchimento(renderizarLogo(px), 4)});
            }
        }
        QFile f(QStringLiteral(PORTIVA_SOURCE_DIR "/app/assets/rasters/rasters.bin"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray pacote = empacotarRasters(novos);
        QCOMPARE(f.write(pacote), pacote.size());
        QSKIP("app/assets/rasters/rasters.bin rewritten: build again and run the test");
    }

    // Every stored picture is what its SVG draws today (an SVG edited
    // without rewriting them fails here), within one level in 255.
    void guardadosBatemComOSvg() {
        const QList<RasterGuardado> guardados = rastersGuardados();
        QVERIFY(!guardados.isEmpty());
        for (const RasterGuardado& r : guardados) {
            const QString nome = QStringLiteral("%1 %2x%3").arg(r.nome).arg(r.px.width()).arg(r.px.height());
            if (r.nome.startsWith(QLatin1String("icone."))) {
                const QString icone = r.nome.mid(6);
                QCOMPARE(r.px.width(), r.px.height());
                const QImage guardado = iconePrevio(icone, r.px.width());
                QVERIFY2(!guardado.isNull(), qPrintable(nome));
                QVERIFY2(diferenca(guardado, renderizarIcone(icone, r.px.width())) <= 1, qPrintable(nome));
            } else {
                QCOMPARE(r.nome, QStringLiteral("logo"));
                const QImage guardado = logoPrevio(r.px);
                QVERIFY2(!guardado.isNull(), qPrintable(nome));
                QVERIFY2(diferenca(guardado, renderizarLogo(r.px)) <= 1, qPrintable(nome));
            }
        }
    }

    // A damaged index is no pictures at all (each is then drawn from its SVG).
    void pacoteDanificado() {
        const RasterGuardado um{QStringLiteral("logo"), QSize(2, 1), 4, QByteArray(8, '\x7f')};
        QByteArray bom = empacotarRasters({um});
        QVERIFY(bom.startsWith("PORTIVA-RASTERS 1\nlogo 2 1 4 "));
        const qsizetype desde = bom.mid(bom.indexOf("logo 2 1 4 ") + 11).split('\n')[0].toLongLong();
        const QByteArray curto = bom.left(desde + 4);  // the pixels end before the index says
        QByteArray semFim = bom;
        semFim.replace("fim\n", "xyz\n");
        for (const QByteArray& ruim : {curto, semFim, QByteArray("PORTIVA-RASTERS 2\n"), QByteArray()}) {
            QTemporaryFile f;
            QVERIFY(f.open());
            f.write(ruim);
            f.close();
            QVERIFY(rastersDe(f.fileName()).isEmpty());
        }
        QTemporaryFile f;
        QVERIFY(f.open());
        f.write(bom);
        f.close();
        const QList<RasterGuardado> lidos = rastersDe(f.fileName());
        QCOMPARE(lidos.size(), 1);
        QCOMPARE(lidos[0].pixels, um.pixels);
    }

    // The first frame finds all of its pictures stored, at every usual scale;
    // an odd size or scale falls back to drawing the SVG, tinted the same.
    void oPrimeiroQuadroTemTudo() {
        for (double escala : kEscalas) {
            for (const IconeDoInicio& i : kIcones)
                QVERIFY2(!iconePrevio(QLatin1String(i.nome), qMax(1, qRound(i.lado * escala))).isNull(), i.nome);
            for (int largura : kLarguras) QVERIFY(!logoPrevio(pxDoLogo(largura, escala)).isNull());
        }
        QVERIFY(iconePrevio(QStringLiteral("mail_outline_rounded"), 23).isNull());
        // The wordmark is read where it is stored, not copied (also once given its scale).
        QImage logo = logoPrevio(pxDoLogo(300, 1.25));
        const uchar* bytes = logo.constBits();
        QCOMPARE(logoPrevio(pxDoLogo(300, 1.25)).constBits(), bytes);
        logo.setDevicePixelRatio(1.25);
        QCOMPARE(logo.constBits(), bytes);
        QVERIFY(logoPrevio(QSize(301, 81)).isNull());

        const QColor cor(0x12, 0x80, 0xF0);
        const QImage guardado = pixmapIcone(QStringLiteral("mail_outline_rounded"), cor, 20, 1.0).toImage();
        const QImage desenhado = pixmapIcone(QStringLiteral("mail_outline_rounded"), cor, 23, 1.0).toImage();
        QCOMPARE(guardado.size(), QSize(20, 20));
        QCOMPARE(desenhado.size(), QSize(23, 23));
        // Both tinted: the opaque middle of a stroke has the colour itself.
        auto temACor = [&](const QImage& img) {
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y) == cor) return true;
            return false;
        };
        QVERIFY(temACor(guardado));
        QVERIFY(temACor(desenhado));
    }

    void proporcaoDoArquivo() {
        QSvgRenderer r(QStringLiteral(":/logo/portiva_logo.svg"));
        QVERIFY(r.isValid());
        QCOMPARE(PortivaLogo::proporcao(), double(r.viewBoxF().height() / r.viewBoxF().width()));
    }
};

QTEST_MAIN(TstRastersPrevios)
#include "tst_rasters_previos.moc"
