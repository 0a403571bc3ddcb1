/*
 * Shows modal message boxes at a chosen place on the screen. Both public functions build a box on
 * the stack, give it the shared text and title, add their buttons and run it until it is closed.
 * The box settles its own position while it is being shown, because centring and keeping it on the
 * screen both need its finished size.
 */
#include "toolkit/widgets/messagebox.h"

#include "toolkit/desktop/application.h"
#include "toolkit/desktop/screen.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace toolkit {

BoxPlace placeByCentre(const QWidget* owner, int dx, int dy)
{
    const QRect frame = owner->frameGeometry();
    // Half of an odd width or height drops its half pixel.
    return { frame.left() + frame.width() / 2 + dx, frame.top() + frame.height() / 2 + dy };
}

namespace {
    // A box that goes to its place once it has its final size, just before it is mapped.
    class PlacedBox : public QMessageBox {
    public:
        PlacedBox(QWidget* owner, int x, int y)
            : QMessageBox(owner)
            , m_x(x)
            , m_y(y)
        {
        }

    protected:
        void showEvent(QShowEvent* event) override
        {
            // The base class goes first, as the frame size read below has to be the final one.
            QMessageBox::showEvent(event);
            const QScreen* screen = parentWidget() && parentWidget()->screen()
                ? parentWidget()->screen()
                : QGuiApplication::primaryScreen();
            const QRect area = screen ? screen->geometry() : QRect();
            const QSize size = frameGeometry().size();
            // Each axis is decided by itself, and 0 counts as a real coordinate. With x negative,
            // a box 400 wide on a screen 1920 wide that starts at 0 goes to 760.
            const QPoint designed(m_x >= 0 ? m_x : area.left() + (area.width() - size.width()) / 2,
                m_y >= 0 ? m_y : area.top() + (area.height() - size.height()) / 2);
            // Wholly on the screen, however large the scale makes the box.
            const QRect available = screen ? screen->availableGeometry() : QRect();
            move(available.isValid() ? keepInside(QRect(designed, size), available) : designed);
        }

    private:
        int m_x;
        int m_y;
    };

    void prepare(QMessageBox& box, const QString& text)
    {
        box.setObjectName(QString::fromLatin1(messageBoxName));
        // Keeps the text before its carriage returns are replaced, so the property can differ from
        // what the box displays.
        box.setProperty(messageTextProperty, text);
        box.setIcon(QMessageBox::NoIcon);
        box.setWindowTitle(QGuiApplication::applicationDisplayName());
        // Plain text keeps Qt from reading a caption with angle brackets in it as rich text.
        box.setTextFormat(Qt::PlainText);
        box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        box.setAccessibleName(box.windowTitle());
        box.setAccessibleDescription(box.text());
    }
}

void showMessagePos(const QString& text, int x, int y, QWidget* owner)
{
    PlacedBox box(owner, x, y);
    prepare(box, text);
    box.setStandardButtons(QMessageBox::Ok);
    execKept(box);
}

int askMessagePos(const QString& text, const QStringList& buttons, int x, int y, QWidget* owner,
    const QString& checkText, bool* checked)
{
    PlacedBox box(owner, x, y);
    prepare(box, text);
    // Holds the buttons in the caller's order. The platform may lay them out in another order, so
    // the result is looked up here and not by position in the box.
    QList<QPushButton*> pressable;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        pressable << box.addButton(
            buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole : QMessageBox::ActionRole);
    if (!pressable.isEmpty()) {
        box.setEscapeButton(pressable.constLast());
        // Enter presses the last button too, until the player moves the focus to another.
        box.setDefaultButton(pressable.constLast());
    }
    if (!checkText.isEmpty()) {
        auto* check = new QCheckBox(checkText, &box);
        // Without a checked pointer the box starts unticked, and its final state is not reported.
        check->setChecked(checked && *checked);
        box.setCheckBox(check);
    }
    execKept(box);
    if (!checkText.isEmpty() && checked)
        *checked = box.checkBox()->isChecked();
    // If no button of the list was pressed, this finds -1 and the last index is returned instead:
    // 2 for three buttons, and -1 for an empty list.
    const auto pressed = pressable.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return pressed >= 0 ? static_cast<int>(pressed) : static_cast<int>(pressable.size()) - 1;
}

} // namespace toolkit
