// The launcher's icons as makeicons writes them: the design's pixel art at 16 px, rings with a
// dark outer and a light inner edge that fill the square from 22 px up, in whole pixels at 22 and
// 24 px and smooth from 32 px up.
#include "support/testmain.h"
#include "ui/design.h"

#include <QImage>

class tst_icons : public QObject {
    Q_OBJECT
private slots:
    void smallestIsThePictureWithALightEdge();
    void smallSizesAreCrispRings_data();
    void smallSizesAreCrispRings();
    void largeSizesAreSmoothRings_data();
    void largeSizesAreSmoothRings();
};

namespace {

QImage icon(int size)
{
    return QImage(QStringLiteral(ZINDLETS_ICON_DIR "/%1x%1.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

// Within what antialiasing lends a band's middle at 32 px from its neighbours.
bool near(QRgb got, QRgb want)
{
    return qAbs(qRed(got) - qRed(want)) < 32 && qAbs(qGreen(got) - qGreen(want)) < 32
        && qAbs(qBlue(got) - qBlue(want)) < 32 && qAlpha(got) == 255;
}

} // namespace

void tst_icons::smallestIsThePictureWithALightEdge()
{
    // The ring picture, with white (W) where its hole touches the blue.
    const char* const want[] = {
        "................",
        ".....AAAAAA.....",
        "....ARRRRRRA....",
        "...AkBBBBBBkA...",
        "..AkBWWWWWWBkA..",
        ".ARBW......WBRA.",
        ".ARBW......WBRA.",
        ".ARBW......WBRA.",
        ".ARBW......WBRA.",
        ".ARBW......WBRA.",
        "..AkBWWWWWWBkA..",
        "...AkBBBBBBkA...",
        "....ARRRRRRA....",
        ".....AAAAAA.....",
        "................",
        "................",
    };
    const QImage made = icon(16);
    QCOMPARE(made.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb got = made.pixel(x, y);
            QRgb expected = 0;
            switch (want[y][x]) {
            case 'A':
                expected = qRgb(0x00, 0xff, 0xff);
                break;
            case 'R':
                expected = qRgb(0xff, 0x00, 0x00);
                break;
            case 'B':
                expected = qRgb(0x00, 0x00, 0xff);
                break;
            case 'k':
                expected = qRgb(0x00, 0x00, 0x00);
                break;
            case 'W':
                expected = qRgb(0xff, 0xff, 0xff);
                break;
            default:
                break;
            }
            if (qAlpha(expected) == 0 ? qAlpha(got) != 0 : got != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got, 8, 16, QLatin1Char('0'))
                                     .arg(expected, 8, 16, QLatin1Char('0'))));
        }
}

void tst_icons::smallSizesAreCrispRings_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("22") << 22;
    QTest::newRow("24") << 24;
}

void tst_icons::smallSizesAreCrispRings()
{
    QFETCH(int, size);
    const QImage made = icon(size);
    QCOMPARE(made.size(), QSize(size, size));
    // Along the row below the centre, from the square's side in: the black edge a pixel, the aqua,
    // red and blue two each, the white edge a pixel, then the hole.
    const QList<QRgb> bands { qRgb(0, 0, 0), qRgb(0x00, 0xff, 0xff), qRgb(0x00, 0xff, 0xff),
        qRgb(0xff, 0x00, 0x00), qRgb(0xff, 0x00, 0x00), qRgb(0x00, 0x00, 0xff), qRgb(0x00, 0x00, 0xff),
        qRgb(0xff, 0xff, 0xff) };
    const int row = size / 2;
    for (int i = 0; i < bands.size(); ++i) {
        const QRgb got = made.pixel(size - 1 - i, row);
        const QRgb want = bands[i];
        QVERIFY2(qAbs(qRed(got) - qRed(want)) < 32 && qAbs(qGreen(got) - qGreen(want)) < 32
                && qAbs(qBlue(got) - qBlue(want)) < 32 && qAlpha(got) > 224,
            qPrintable(QStringLiteral("pixel %1 of the row is %2").arg(size - 1 - i).arg(got, 8, 16)));
    }
    // The hole: clear but for a touch of the white edge's curve.
    QVERIFY(qAlpha(made.pixel(size - 1 - bands.size(), row)) < 64);
    QCOMPARE(qAlpha(made.pixel(row, row)), 0);
    QCOMPARE(qAlpha(made.pixel(0, 0)), 0);
    // The same on the column, and from the other side: round, and centred.
    QCOMPARE(made.pixel(row, size - 3), made.pixel(size - 3, row));
    QCOMPARE(made.pixel(2, row), made.pixel(size - 3, row));
}

void tst_icons::largeSizesAreSmoothRings_data()
{
    QTest::addColumn<int>("size");
    for (int size : { 32, 48, 64, 128, 256 })
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void tst_icons::largeSizesAreSmoothRings()
{
    QFETCH(int, size);
    const QImage made = icon(size);
    QCOMPARE(made.size(), QSize(size, size));
    // Radii as on the 256-px scalable icon: black to 118, aqua to 112, red to 96, blue to 80,
    // white to 64, the hole within 58.
    const double scale = size / 256.0;
    const int centre = size / 2;
    auto at = [&](double radius) { return made.pixel(centre + int(radius * scale), centre); };
    QVERIFY(near(at(104), qRgb(0x00, 0xff, 0xff)));
    QVERIFY(near(at(88), qRgb(0xff, 0x00, 0x00)));
    QVERIFY(near(at(72), qRgb(0x00, 0x00, 0xff)));
    QCOMPARE(qAlpha(at(20)), 0);
    QCOMPARE(qAlpha(made.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(made.pixel(size - 1, centre)), 0);
    // The edges: the darkest pixel outside the aqua is black, the lightest inside the blue white,
    // each opaque enough to show on a panel of the other kind.
    int darkest = 255, lightest = 0;
    for (int x = centre + int(112 * scale); x < size; ++x)
        if (qAlpha(made.pixel(x, centre)) > 200)
            darkest = std::min(darkest, qGray(made.pixel(x, centre)));
    for (int x = centre + int(50 * scale); x <= centre + int(66 * scale); ++x)
        if (qAlpha(made.pixel(x, centre)) > 200)
            lightest = std::max(lightest, qGray(made.pixel(x, centre)));
    QVERIFY2(darkest < 40, qPrintable(QStringLiteral("darkest outside: %1").arg(darkest)));
    QVERIFY2(lightest > 215, qPrintable(QStringLiteral("lightest inside: %1").arg(lightest)));
    // Smooth: the outer edge has pixels neither clear nor opaque.
    int partial = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            partial += qAlpha(made.pixel(x, y)) > 0 && qAlpha(made.pixel(x, y)) < 255;
    QVERIFY2(partial > size, qPrintable(QStringLiteral("%1 partly clear pixels").arg(partial)));
}

ZINDLETS_TEST_MAIN(tst_icons)
#include "tst_icons.moc"
