#ifndef ZINDLETS_TOOLKIT_DESKTOP_APPLICATION_H
#define ZINDLETS_TOOLKIT_DESKTOP_APPLICATION_H

#include <QApplication>

#include <stdexcept>
#include <type_traits>

class QDialog;
class QStyle;

namespace toolkit {

// An error that a handler raises for the event loop to report.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The application object: the classic look on every desktop, Fusion unless the player names
// another style, with that style's light palette whatever the desktop's. Windows of fixed size
// are never maximised, and take their own size back from a compositor that grows them anyway;
// on a Wayland desktop the game runs through XWayland when it can, unless the player names a
// platform. When no display can be opened it says so in one line on stderr and ends the program
// with status 1, instead of Qt's abort. Screen readers find the program on the desktop's
// accessibility bus whenever they start, before it or after it.
class Application : public QApplication {
    Q_OBJECT
public:
    // name stands for the program in its messages when it was started without one.
    Application(int& argc, char** argv, const char* name);
    ~Application() override;

    // Processes every pending event and returns at once when none is left.
    static void processMessages();
    // Sleeps until at least one event is pending, then processes what is pending.
    static void waitForMessages();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Holds Qt's messages back while the platform starts; returns argc.
    static int& watchStart(int& argc, char** argv, const char* name);
    static void endWatch();
};

// Runs a modal box until it is answered: a box whose window was made anew to undo a maximise
// (see Application) is closed by it without an answer, and goes on. A message box shows its text
// whole, the accents above capitals included, at the price of its text not being selectable.
void execKept(QDialog& box);

// The style's own light palette, whatever the desktop's, with every colour set.
QPalette lightPalette(const QStyle& style);

// The standard error box: the message with a full stop added, an error icon, one OK button,
// and the application's name as its title. It belongs to owner's window, as a box of the
// program's and not a window with a taskbar entry of its own; with no owner, to the active window.
void showErrorBox(const QString& message, QWidget* owner = nullptr);

// Connects an event handler of a form, Handler(Sender), to a control's signal. An Error that
// the handler raises is reported in the standard error box, as the event loop reports it;
// nothing is thrown through Qt.
template <typename Control, typename Signal, typename Form>
void connectHandler(Control* control, Signal signal, Form* form, void (Form::*handler)(QObject*))
{
    QObject::connect(control, signal, form, [control, form, handler] {
        try {
            (form->*handler)(control);
        } catch (const Error& error) {
            QWidget* owner = nullptr;
            if constexpr (std::is_base_of_v<QWidget, Form>)
                owner = form;
            showErrorBox(QString::fromUtf8(error.what()), owner);
        }
    });
}

} // namespace toolkit

#endif
