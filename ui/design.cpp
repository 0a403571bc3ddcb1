#include "ui/design.h"

#include <QImage>

namespace design {

namespace {
#include "resources/ring.xpm"
}

QString ForumAddress()
{
    return QStringLiteral("https://%1/forum").arg(QLatin1String(MakerAddress));
}

QPixmap RingPicture()
{
    // Built from a QImage each time: a static QPixmap would outlive the application object.
    static const QImage picture(ring_xpm);
    return QPixmap::fromImage(picture);
}

QIcon RingIcon()
{
    const QPixmap ring = RingPicture();
    QIcon icon(ring);
    for (int factor : { 2, 3, 4 })
        icon.addPixmap(ring.scaled(ring.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return icon;
}

} // namespace design
