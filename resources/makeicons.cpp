// Makes the hicolor PNG icons at build time. At 16 px the icon is the ring picture itself, pixel
// for pixel, centred, with a white edge inside its blue ring: its pixel art reads best there, and
// the edge keeps the blue apart from a dark panel. From 22 px up the same three rings are drawn to
// fill the square, as in the hand-written scalable icon: a black edge outside the aqua and a white
// one inside the blue keep them apart from a light or a dark panel alike. At 22 and 24 px each band
// is a whole number of pixels wide, so that the rings stay crisp.
// Usage: makeicons OUTDIR SIZE...                writes OUTDIR/SIZExSIZE.png
//        makeicons --sheet OUT.png DIR SIZE...   each icon of DIR on a light and on a dark ground
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {
#include "ring.xpm"

QImage ringPicture()
{
    return QImage(ring_xpm).convertToFormat(QImage::Format_ARGB32);
}

// The picture's opaque part, centred on a transparent ground, and white where its hole meets the
// blue ring.
QImage pixelIcon(const QImage& ring, int size)
{
    QRect used;
    for (int y = 0; y < ring.height(); ++y)
        for (int x = 0; x < ring.width(); ++x)
            if (qAlpha(ring.pixel(x, y)) > 0)
                used |= QRect(x, y, 1, 1);
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.drawImage(QPoint((size - used.width()) / 2, (size - used.height()) / 2), ring, used);
    p.end();
    // The hole is what is clear between the blue pixels of its row.
    const QRgb blue = ring.pixel(3, 5);
    QImage edged = icon;
    for (int y = 0; y < size; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < size; ++x)
            if (icon.pixel(x, y) == blue)
                (first < 0 ? first : last) = x;
        for (int x = first + 1; last > first && x < last; ++x) {
            const bool touches = icon.pixel(x - 1, y) == blue || icon.pixel(x + 1, y) == blue
                || (y > 0 && icon.pixel(x, y - 1) == blue) || (y + 1 < size && icon.pixel(x, y + 1) == blue);
            if (qAlpha(icon.pixel(x, y)) == 0 && touches)
                edged.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return edged;
}

// Where each band of the rings ends, from the centre out, in pixels.
struct Radii {
    double hole, white, blue, red, aqua, black;
};

// As on the 256-px scalable icon: the rings are the picture's, 16 px of 256 for each of its
// pixels, and the edges at least a pixel wide.
Radii scaledRadii(int size)
{
    const double scale = size / 256.0;
    const double edge = std::max(1.0, 6 * scale);
    return { 64 * scale - edge, 64 * scale, 80 * scale, 96 * scale, 112 * scale, 112 * scale + edge };
}

// Small squares: bands of whole pixels that fill the square, a pixel for each edge and two for
// each ring.
Radii pixelRadii(int size)
{
    const double black = size / 2.0;
    return { black - 8, black - 7, black - 5, black - 3, black - 1, black };
}

QImage smoothIcon(const QImage& ring, int size, const Radii& radii)
{
    const QColor aqua = ring.pixelColor(1, 5), red = ring.pixelColor(2, 5), blue = ring.pixelColor(3, 5);
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(size / 2.0, size / 2.0);
    auto disc = [&](double radius, const QColor& colour) {
        p.setBrush(colour);
        p.drawEllipse(centre, radius, radius);
    };
    disc(radii.black, Qt::black);
    disc(radii.aqua, aqua);
    disc(radii.red, red);
    disc(radii.blue, blue);
    disc(radii.white, Qt::white);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    disc(radii.hole, Qt::transparent);
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

int sheet(const QString& out, const QDir& dir, const QList<int>& sizes)
{
    const int gap = 12;
    int width = gap;
    int height = 0;
    for (int size : sizes) {
        width += size + gap;
        height = std::max(height, size);
    }
    const int row = height + 2 * gap;
    QImage image(width, 2 * row, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width, row, QColor(0xf2, 0xf2, 0xf2));
    p.fillRect(0, row, width, row, QColor(0x2b, 0x2b, 0x2b));
    int x = gap;
    for (int size : sizes) {
        const QImage icon(dir.filePath(QStringLiteral("%1x%1.png").arg(size)));
        if (icon.isNull()) {
            std::fprintf(stderr, "makeicons: no %dx%d.png in %s\n", size, size, qPrintable(dir.path()));
            return 1;
        }
        for (int y : { gap, row + gap })
            p.drawImage(x, y + height - size, icon);
        x += size + gap;
    }
    p.end();
    return image.save(out, "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // QPainter's text-free drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool sheetWanted = argc > 1 && QByteArray(argv[1]) == "--sheet";
    const int first = sheetWanted ? 4 : 2;
    if (argc <= first) {
        std::fprintf(
            stderr, "usage: makeicons OUTDIR SIZE...\n       makeicons --sheet OUT.png DIR SIZE...\n");
        return 2;
    }
    QList<int> sizes;
    for (int i = first; i < argc; ++i)
        sizes << QByteArray(argv[i]).toInt();
    if (sheetWanted)
        return sheet(QString::fromLocal8Bit(argv[2]), QDir(QString::fromLocal8Bit(argv[3])), sizes);

    const QImage ring = ringPicture();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : sizes) {
        if (size < ring.width()) {
            std::fprintf(stderr, "makeicons: %d px is smaller than the picture\n", size);
            return 1;
        }
        const QImage icon = size < 22
            ? pixelIcon(ring, size)
            : smoothIcon(ring, size, size < 32 ? pixelRadii(size) : scaledRadii(size));
        const QString name = out.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!icon.save(name, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
