#include "toolkit/widgets/captionbutton.h"

#include <QFocusEvent>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyle>

namespace toolkit {

namespace {
    const QColor greyedCaption(128, 128, 128);

    // One palette for each caption colour on each base palette, shared by every button of that
    // colour. The style keeps a button's drawn face by its palette's key: a palette of each
    // button's own, made anew at every move, would fill that cache with copies of the same faces.
    QPalette captionPalette(const QPalette& base, const QColor& color)
    {
        // By colour, then by the base's colours: buttons of windows alike share, whatever their
        // palettes' keys.
        struct Made {
            QPalette base;
            QPalette palette;
        };
        static QHash<QRgb, QList<Made>> palettes;
        QList<Made>& made = palettes[color.rgba()];
        for (const Made& m : std::as_const(made))
            if (m.base == base)
                return m.palette;
        QPalette pal = base;
        pal.setColor(QPalette::Active, QPalette::ButtonText, color);
        pal.setColor(QPalette::Inactive, QPalette::ButtonText, color);
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, greyedCaption);
        // Every brush of every group set, so that a button takes the palette as it is, shared, and
        // does not copy it to fill in from its window's (a resolve mask of all ones is not taken
        // for that).
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                pal.setBrush(g, r, pal.brush(g, r));
            }
        made.append({ base, pal });
        return pal;
    }
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void CaptionButton::setCaptionColor(const QColor& color)
{
    // A new palette costs a propagation: only on a change.
    if (m_hasPalette && color == m_captionColor)
        return;
    if (!m_hasPalette)
        m_basePalette = palette();
    m_hasPalette = true;
    m_captionColor = color;
    setPalette(captionPalette(m_basePalette, color));
}

void CaptionButton::setMarks(MarkFor markFor)
{
    if (markFor == m_markFor)
        return;
    m_markFor = markFor;
    update();
}

void CaptionButton::setOutlined(bool outlined)
{
    if (outlined == m_outlined)
        return;
    m_outlined = outlined;
    update();
}

void CaptionButton::setFocusRing(bool ring)
{
    if (ring == m_focusRing)
        return;
    m_focusRing = ring;
    update();
}

void CaptionButton::hideFocusRing()
{
    if (!m_focusShown)
        return;
    m_focusShown = false;
    update();
}

void CaptionButton::showFocusRing()
{
    if (m_focusShown || !hasFocus())
        return;
    m_focusShown = true;
    update();
}

namespace {
    // The focus goes to another window and back: the button keeps it all along, as it showed it.
    bool awayAndBack(const QFocusEvent* event)
    {
        return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    }
}

void CaptionButton::focusInEvent(QFocusEvent* event)
{
    // A click shows where the pointer is already; a ring on every clicked button would be noise.
    if (!awayAndBack(event))
        m_focusShown = event->reason() != Qt::MouseFocusReason;
    QPushButton::focusInEvent(event);
    update();
}

void CaptionButton::focusOutEvent(QFocusEvent* event)
{
    if (!awayAndBack(event))
        m_focusShown = false;
    QPushButton::focusOutEvent(event);
    update();
}

void CaptionButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (m_outlined) {
        QPainter painter(this);
        const QRectF edge = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(edge);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawRect(edge.adjusted(3, 3, -3, -3));
    }
    if (showsFocusRing()) {
        QPainter painter(this);
        const QRectF ring = QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5);
        if (m_outlined) {
            // A white dotted line along the middle of the outline's black band.
            QPen dots(Qt::white, 1);
            dots.setDashPattern({ 2, 2 });
            painter.setPen(dots);
        } else {
            // Black and white dashes inside the style's edge.
            painter.setPen(QPen(Qt::white, 2));
            painter.drawRect(ring);
            QPen dashes(Qt::black, 2);
            dashes.setDashPattern({ 1.5, 1.5 });
            painter.setPen(dashes);
        }
        painter.drawRect(ring);
    }
    if (!m_markFor)
        return;
    const Mark mark = m_markFor(m_captionColor);
    if (mark == Mark::None)
        return;
    QPainter painter(this);
    QRectF box(0, 0, MarkSize, MarkSize);
    box.moveCenter(QRectF(rect()).center());
    const bool enabled = isEnabled();
    paintMark(painter, mark, box, enabled ? m_captionColor : greyedCaption,
        enabled ? QColor(Qt::black) : greyedCaption);
}

namespace {
    // Qt's own close glyph, the one its styles draw where the desktop has no icon theme: a
    // desktop's theme would change the button from desktop to desktop. Read as PNG alone: a
    // reader left to guess would load an image plugin to ask it first. The sizes a button shows
    // at 1x and 2x.
    QIcon closeGlyph(const QStyle& style)
    {
        QIcon glyph;
        for (int size : { 16, 32 }) {
            QImageReader reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-%1.png")
                    .arg(size),
                "png");
            reader.setAutoDetectImageFormat(false);
            if (const QImage image = reader.read(); !image.isNull())
                glyph.addPixmap(QPixmap::fromImage(image));
        }
        return glyph.isNull() ? style.standardIcon(QStyle::SP_DialogCloseButton) : glyph;
    }
}

CloseButton::CloseButton(QWidget* parent)
    : CaptionButton(tr("&Close"), parent)
{
    setIcon(closeGlyph(*style()));
    connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
}

} // namespace toolkit
