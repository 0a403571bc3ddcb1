// Makes the hicolor PNG icons at build time. Below 32 px they are the ring picture itself, pixel
// for pixel, centred: its pixel art reads best there. From 32 px up the same three rings are
// drawn smooth, as in the hand-written scalable icon: a black edge outside the aqua and a white
// one inside the blue keep them apart from a light or a dark panel alike.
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

// The picture's opaque part, centred on a transparent ground.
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
    return icon;
}

// Radii on a 256-px square, as in the scalable icon: the rings are the picture's, 16 px of 256
// for each of its pixels.
constexpr double Edge = 6, Aqua = 112, Red = 96, Blue = 80, Hole = 64;

QImage smoothIcon(const QImage& ring, int size)
{
    const QColor aqua = ring.pixelColor(1, 5), red = ring.pixelColor(2, 5), blue = ring.pixelColor(3, 5);
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double scale = size / 256.0;
    // The edges stay at least a pixel wide.
    const double edge = std::max(1.0, Edge * scale);
    const QPointF centre(size / 2.0, size / 2.0);
    auto disc = [&](double radius, const QColor& colour) {
        p.setBrush(colour);
        p.drawEllipse(centre, radius, radius);
    };
    disc(Aqua * scale + edge, Qt::black);
    disc(Aqua * scale, aqua);
    disc(Red * scale, red);
    disc(Blue * scale, blue);
    disc(Hole * scale, Qt::white);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    disc(Hole * scale - edge, Qt::transparent);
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
        const QImage icon = size < 32 ? pixelIcon(ring, size) : smoothIcon(ring, size);
        const QString name = out.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!icon.save(name, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
