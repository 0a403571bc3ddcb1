// Makes the hicolor icons from the one ring picture at build time, so that no hand-made copy can
// drift from it: whole-number nearest-neighbour scaling keeps the pixel art sharp, and a size
// that is no whole multiple of 16 gets the largest one that fits, centred on a transparent ground.
// Usage: makeicons OUTDIR SIZE...   writes OUTDIR/SIZExSIZE.png and OUTDIR/scalable.svg
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {
#include "ring.xpm"
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: makeicons OUTDIR SIZE...\n");
        return 2;
    }
    const QImage ring = QImage(ring_xpm).convertToFormat(QImage::Format_ARGB32);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const int factor = size / ring.width();
        if (factor < 1) {
            std::fprintf(stderr, "makeicons: %d px is smaller than the picture\n", size);
            return 1;
        }
        QImage icon(size, size, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        const int offset = (size - factor * ring.width()) / 2;
        for (int y = 0; y < ring.height(); ++y)
            for (int x = 0; x < ring.width(); ++x)
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        icon.setPixel(offset + x * factor + dx, offset + y * factor + dy, ring.pixel(x, y));
        const QString name = out.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!icon.save(name, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    // The scalable icon: one square per opaque pixel, edges kept crisp.
    QFile svg(out.filePath(QStringLiteral("scalable.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    QTextStream s(&svg);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\" width=\"256\" height=\"256\" "
         "shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < ring.height(); ++y)
        for (int x = 0; x < ring.width(); ++x) {
            const QColor c = ring.pixelColor(x, y);
            if (c.alpha() > 0)
                s << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"1\" height=\"1\" fill=\"" << c.name()
                  << "\"/>\n";
        }
    s << "</svg>\n";
    return 0;
}
