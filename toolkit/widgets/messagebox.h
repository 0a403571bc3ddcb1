#ifndef ZINDLETS_TOOLKIT_WIDGETS_MESSAGEBOX_H
#define ZINDLETS_TOOLKIT_WIDGETS_MESSAGEBOX_H

#include <QString>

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

// The object name that placed boxes carry, and the property holding their text as given.
inline constexpr const char* messageBoxName = "MessageBox";
inline constexpr const char* messageTextProperty = "messageText";

} // namespace toolkit

#endif
