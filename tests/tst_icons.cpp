// The launcher's icons as makeicons writes them: the design's pixel art below 32 px, smooth
// rings with a dark outer and a light inner edge from 32 px up.
#include "support/testmain.h"
#include "ui/design.h"

#include <QImage>

class tst_icons : public QObject {
    Q_OBJECT
private slots:
    void smallSizesAreThePictureCentred_data();
    void smallSizesAreThePictureCentred();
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

void tst_icons::smallSizesAreThePictureCentred_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // The picture's opaque part is 14 x 13 pixels, from (1, 1) of its 16 x 16.
    QTest::newRow("16") << 16 << 0 << 0;
    QTest::newRow("22") << 22 << 3 << 3;
    QTest::newRow("24") << 24 << 4 << 4;
}

void tst_icons::smallSizesAreThePictureCentred()
{
    QFETCH(int, size);
    QFETCH(int, left);
    QFETCH(int, top);
    const QImage ring = design::RingPicture().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage made = icon(size);
    QCOMPARE(made.size(), QSize(size, size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QPoint at(x - left, y - top);
            const QRgb want = ring.rect().contains(at) ? ring.pixel(at) : 0;
            const QRgb got = made.pixel(x, y);
            if (qAlpha(want) == 0 && qAlpha(got) == 0)
                continue;
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got, 8, 16, QLatin1Char('0'))
                                     .arg(want, 8, 16, QLatin1Char('0'))));
        }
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
