#ifndef ZINDLETS_TOOLKIT_WIDGETS_MESSAGEBOX_H
#define ZINDLETS_TOOLKIT_WIDGETS_MESSAGEBOX_H

#include <QString>
#include <QStringList>

class QWidget;

namespace toolkit {

// The top-left corner of a box placed by its owner's centre: Left + Width div 2 + dx,
// Top + Height div 2 + dy of the owner's outer frame on screen.
struct BoxPlace {
    int x;
    int y;
};
BoxPlace placeByCentre(const QWidget* owner, int dx, int dy);

// A modal message box of the custom kind: no icon, one OK button, the application's title.
// Lines of text are separated by carriage returns. The top-left corner goes to (x, y) on the
// screen; a negative coordinate leaves that axis centred on the screen. Returns when closed.
void showMessagePos(const QString& text, int x, int y, QWidget* owner = nullptr);

// A box of the same kind and place with buttons of its own in place of OK, the last of them the
// one that Escape and the window's close press. With a checkText, a check box below the text,
// ticked as *checked is when the box opens, and left in *checked as the player leaves it.
// Returns the index of the button pressed.
int askMessagePos(const QString& text, const QStringList& buttons, int x, int y, QWidget* owner = nullptr,
    const QString& checkText = {}, bool* checked = nullptr);

// The object name that placed boxes carry, and the property holding their text as given.
inline constexpr const char* messageBoxName = "MessageBox";
inline constexpr const char* messageTextProperty = "messageText";

} // namespace toolkit

#endif
