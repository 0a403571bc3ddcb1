#include "toolkit/desktop/application.h"

#include "toolkit/desktop/fonts.h"

#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace toolkit {

namespace {
    struct HeldMessage {
        QtMsgType type;
        QString text;
    };

    // Files a Qt program on the desktop keeps open beyond those it inherits: about seven while it
    // runs (display, buses, event wake-ups) and a few more at a time while it loads fonts and
    // plugins, writes a file or starts a helper program.
    constexpr int FilesNeeded = 13;

    // Whether the limit on open files refuses one of FilesNeeded more files. With too few, GLib
    // aborts at its first event loop instead of saying why.
    bool tooFewFiles()
    {
        std::vector<int> opened;
        bool refused = false;
        while (!refused && opened.size() < FilesNeeded) {
            // O_PATH: the root folder opens whatever the rights and the chroot.
            const int fd = ::open("/", O_PATH | O_CLOEXEC);
            if (fd >= 0)
                opened.push_back(fd);
            else if (errno == EMFILE)
                refused = true;
            else
                break;
        }
        for (int fd : opened)
            ::close(fd);
        return refused;
    }

    // The lowest limit on open files under which FilesNeeded more can be opened. A new file takes
    // the lowest free number below the limit, so files inherited above it count for nothing there
    // and those below it take places: the number is found by looking at each, not by adding up.
    unsigned long long filesLimitNeeded()
    {
        int free = 0;
        int number = 0;
        for (; free < FilesNeeded; ++number)
            if (::fcntl(number, F_GETFD) == -1 && errno == EBADF)
                ++free;
        return static_cast<unsigned long long>(number);
    }

    QtMessageHandler previousHandler = nullptr;
    // Qt's threads (the X event reader, D-Bus) may warn while the window's thread holds or hands on.
    std::mutex heldLock;
    QList<HeldMessage>* held = nullptr;
    QString programName;
    bool styleNamed = false;
    bool platformChosen = false;
    // Set on a window that was made anew to undo a maximise.
    const char* const remadeProperty = "toolkitRemade";
    // Set on a box while execKept runs it: the box is shown again by its next run.
    const char* const keptProperty = "toolkitKept";

    // QWidget::destroy() is protected; reached through a class of our own, it drops the native
    // window of any widget, and with it the buffers its content was drawn in.
    struct NativeWindow : QWidget {
        static void drop(QWidget& widget)
        {
            constexpr auto destroy = &NativeWindow::destroy;
            (widget.*destroy)(true, true);
        }
    };

    // The window comes back at its own size on a native window, and with buffers, of its own. The
    // compositor goes on showing the buffers of the window it was, as it fades out, and Qt keeps
    // five: a few makings anew in half a second would use up every one, and Qt would wait for
    // one within a paint, read the compositor's next maximise there and acknowledge it just
    // before it hands over the frame, which ends the connection.
    void makeAnew(QWidget& window)
    {
        NativeWindow::drop(window);
        window.show();
    }

    // Whether the player names a style, as Qt reads one: -style NAME, -style=NAME (with one dash
    // or two) or QT_STYLE_OVERRIDE.
    bool namesStyle(int argc, char** argv)
    {
        if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
            return true;
        for (int i = 1; i < argc; ++i) {
            QByteArray arg(argv[i]);
            if (arg.startsWith("--"))
                arg.remove(0, 1);
            if ((arg == "-style" && i + 1 < argc) || (arg.startsWith("-style=") && arg.size() > 7))
                return true;
        }
        return false;
    }

    // Whether the player names a platform, as Qt reads one: -platform NAME (with one dash or two)
    // or QT_QPA_PLATFORM.
    bool namesPlatform(int argc, char** argv)
    {
        if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            return true;
        for (int i = 1; i + 1 < argc; ++i)
            if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
                return true;
        return false;
    }

    // A Wayland compositor may maximise any window, and xdg-shell then makes the window take the
    // size it was given; a window of fixed size cannot, and the compositor ends the connection.
    // Under XWayland the compositor frames the window and a maximise it cannot refuse is only a
    // request. So on a Wayland desktop with an X server beside it, the game runs on X, and on
    // Wayland when that X server cannot be reached.
    bool choosePlatform(int argc, char** argv)
    {
        const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
        if (!wayland || qEnvironmentVariableIsEmpty("DISPLAY") || namesPlatform(argc, argv))
            return false;
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
        return true;
    }

    // While the platform starts, its warnings are held: if it fails, they would only repeat the
    // one line that tells why; if it starts, they are passed on as they came.
    // A message as it came, to the handler in place now.
    void pass(QtMsgType type, const QString& text)
    {
        switch (type) {
        case QtDebugMsg:
            qDebug("%s", qPrintable(text));
            break;
        case QtInfoMsg:
            qInfo("%s", qPrintable(text));
            break;
        case QtWarningMsg:
            qWarning("%s", qPrintable(text));
            break;
        default:
            qCritical("%s", qPrintable(text));
            break;
        }
    }

    void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        std::unique_lock lock(heldLock);
        // Handed on already, and this handler was still in reach of a thread of Qt's.
        if (!held) {
            lock.unlock();
            pass(type, text);
            return;
        }
        if (type != QtFatalMsg) {
            held->push_back({ type, text });
            return;
        }
        Q_UNUSED(context);
        QString reason = text.section(QLatin1Char('\n'), 0, 0);
        const char* what = "cannot start";
        for (const HeldMessage& m : *held)
            if (m.text.contains(QLatin1String("display"), Qt::CaseInsensitive)) {
                reason = m.text.section(QLatin1Char('\n'), 0, 0);
                what = "cannot open a display";
            }
        // Qt names the display it tried after its words, nothing when none is set.
        reason = reason.trimmed();
        if (reason.endsWith(QLatin1String("display"))) {
            const QString display = qEnvironmentVariable("DISPLAY");
            reason += display.isEmpty() ? QStringLiteral(": none is set (DISPLAY is empty)")
                                        : QLatin1Char(' ') + display;
        }
        std::fprintf(stderr, "%s: %s: %s\n", qPrintable(programName), what, qPrintable(reason));
        std::_Exit(1);
    }
}

Application::Application(int& argc, char** argv, const char* name)
    : QApplication(watchStart(argc, argv, name), argv)
{
    endWatch();
    // The choice is the game's own: what it starts, such as the browser, chooses for itself.
    if (platformChosen)
        qunsetenv("QT_QPA_PLATFORM");
    if (!styleNamed)
        setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The design's colours are drawn on the style's own light palette, on a dark desktop too; set
    // whole, it stays when the desktop's palette changes.
    setPalette(lightPalette(*style()));
    installEventFilter(this);
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // A window of fixed size is never maximised. Where the desktop leaves the title bar to Qt
    // (Wayland without server-side frames) Qt draws a maximise button on every window; this
    // makes it do nothing.
    if (event->type() == QEvent::WindowStateChange)
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
            constexpr Qt::WindowStates grown = Qt::WindowMaximized | Qt::WindowFullScreen;
            if ((window->windowState() & grown) && window->minimumSize() == window->maximumSize()) {
                window->setWindowState(window->windowState() & ~grown);
                // On Wayland the maximised state has been acknowledged by now, and the next frame
                // must fill the screen. Qt hands it over before that frame: the window's surface
                // goes, unframed, and a new one of the window's own size takes its place.
                if (platformName() == QLatin1String("wayland") && window->isVisible()) {
                    window->setProperty(remadeProperty, true);
                    window->hide();
                    // Its native window is still handling this event: it goes once Qt is done.
                    if (!window->property(keptProperty).toBool())
                        QMetaObject::invokeMethod(
                            window,
                            [window] {
                                if (!window->isVisible())
                                    makeAnew(*window);
                            },
                            Qt::QueuedConnection);
                }
            }
        }
    // Under XWayland the compositor may give a maximised X window the screen's size without
    // marking it maximised, hints of a fixed size or not: the window asks for its own size back.
    if (event->type() == QEvent::Resize)
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
            // The window's size, not the event's: a resize event held back while the window was
            // first laid out arrives with the size of then, after the compositor's has been taken.
            const QSize own = window->minimumSize();
            if (own == window->maximumSize() && window->size() != own)
                QMetaObject::invokeMethod(
                    window,
                    [window] {
                        const QSize size = window->minimumSize();
                        if (size == window->maximumSize() && window->size() != size)
                            window->resize(size);
                    },
                    Qt::QueuedConnection);
        }
    return QApplication::eventFilter(watched, event);
}

Application::~Application() = default;

int& Application::watchStart(int& argc, char** argv, const char* name)
{
    // Qt 6.4 reads the desktop's accessibility switch once, as its bridge to screen readers
    // starts, and never hears it change: a reader switched on later (Orca by Super+Alt+S) would
    // find no program. Always on, the bridge joins the accessibility bus from the start, where
    // the desktop runs one. Read by the bridge, so it must be set before the platform starts.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    programName = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
    if (programName.isEmpty())
        programName = QString::fromUtf8(name);
    styleNamed = namesStyle(argc, argv);
    if (tooFewFiles()) {
        rlimit files {};
        ::getrlimit(RLIMIT_NOFILE, &files);
        std::fprintf(stderr,
            "%s: cannot start: too few files may be open at once (ulimit -n is %llu; it needs %llu)\n",
            qPrintable(programName), static_cast<unsigned long long>(files.rlim_cur), filesLimitNeeded());
        std::_Exit(1);
    }
    platformChosen = choosePlatform(argc, argv);
    {
        const std::lock_guard lock(heldLock);
        held = new QList<HeldMessage>;
    }
    previousHandler = qInstallMessageHandler(holdMessage);
    return argc;
}

void Application::endWatch()
{
    qInstallMessageHandler(previousHandler);
    std::unique_ptr<QList<HeldMessage>> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.reset(std::exchange(held, nullptr));
    }
    for (const HeldMessage& m : *messages)
        pass(m.type, m.text);
}

void Application::processMessages()
{
    processEvents(QEventLoop::AllEvents);
}

void Application::waitForMessages()
{
    processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

QPalette lightPalette(const QStyle& style)
{
    QPalette light = style.standardPalette();
    // Qt's Fusion goes dark with a dark desktop; its light colours are these.
    if (style.name() == QLatin1String("fusion")) {
        const QColor window(239, 239, 239);
        const QColor mid = window.darker(130);
        const QColor dark = window.darker(150);
        const QColor shadow = dark.darker(135);
        const QColor disabledText(190, 190, 190);
        light = QPalette(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
        light.setColor(QPalette::Midlight, mid.lighter(110));
        light.setColor(QPalette::Button, window);
        light.setColor(QPalette::Shadow, shadow);
        light.setColor(QPalette::HighlightedText, Qt::white);
        light.setColor(QPalette::Disabled, QPalette::Text, disabledText);
        light.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
        light.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
        light.setColor(QPalette::Disabled, QPalette::Base, window);
        light.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
        light.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
        light.setColor(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
        light.setColor(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
        light.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
        light.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    }
    // Every colour of every group counts as set, so that nothing is left for the desktop's palette
    // to fill in.
    light.setResolveMask(~QPalette::ResolveMask(0));
    return light;
}

void showErrorBox(const QString& message, QWidget* owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message + QLatin1Char('.'),
        QMessageBox::Ok, owner ? owner->window() : nullptr);
    box.setObjectName(QStringLiteral("ErrorBox"));
    execKept(box);
}

namespace {
    // A label lays its lines out by its font's ascent and descent, but accents above capitals (the
    // dots of "Ü", the accent of "É") and some glyphs' sides reach beyond them. A label whose text
    // can be selected clips its text to those lines; one that cannot draws it whole, into margins
    // as wide as the ink reaches out.
    void keepInkInside(QLabel& label)
    {
        label.setTextInteractionFlags(
            label.textInteractionFlags() & ~(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
        const QFontMetrics metrics(label.font());
        int above = 0;
        int below = 0;
        int left = 0;
        int right = 0;
        // By word as well as by line: a wrapped line starts and ends with a word.
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        QStringList pieces = lines;
        for (const QString& line : lines)
            pieces += line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& piece : std::as_const(pieces)) {
            const QString ink = piece.trimmed();
            if (ink.isEmpty())
                continue;
            const QRect bounds = metrics.tightBoundingRect(ink);
            above = std::max(above, -bounds.top() - metrics.ascent());
            below = std::max(below, bounds.bottom() + 1 - metrics.descent());
            left = std::max(left, -bounds.left());
            right = std::max(right, bounds.right() + 1 - metrics.horizontalAdvance(ink));
        }
        label.setContentsMargins(left, above, right, below);
    }
}

void execKept(QDialog& box)
{
    // QMessageBox names its text's label so.
    if (qobject_cast<QMessageBox*>(&box))
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            keepInkInside(*label);
    box.setProperty(keptProperty, true);
    for (;;) {
        box.setProperty(remadeProperty, false);
        box.exec();
        if (!box.property(remadeProperty).toBool())
            break;
        NativeWindow::drop(box);
    }
    box.setProperty(keptProperty, false);
}

} // namespace toolkit
