#include "startup/sequence.h"

#include "startup/unit2.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/language.h"
#include "toolkit/desktop/screen.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QEvent>
#include <QGuiApplication>

namespace startup {

TSplash* Splash = nullptr;

void NameApplication()
{
    QCoreApplication::setApplicationName(QLatin1String(design::ProgramName));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZINDLETS_VERSION));
    // Docks on Wayland and X11 match the window to its desktop entry by this id.
    QGuiApplication::setDesktopFileName(QLatin1String(design::AppId));
    QGuiApplication::setWindowIcon(design::RingIcon());
    toolkit::installTranslations(QLatin1String(design::ProgramName), QStringLiteral(":/i18n"));
    toolkit::installFontSubstitutes(design::FontSubstitutes);
}

namespace {
    // Destroys the splash window on every way out of the wait, errors included.
    struct SplashGuard {
        ~SplashGuard()
        {
            delete Splash;
            Splash = nullptr;
        }
    };

    // Hears the desktop ask the program to quit, as at a logout. Before the event loop runs, Qt
    // takes such a request for nothing, and the splash would refuse it besides.
    class QuitWatch : public QObject {
    public:
        QuitWatch() { QCoreApplication::instance()->installEventFilter(this); }
        bool asked() const { return m_asked; }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
                m_asked = true;
            return false;
        }

    private:
        bool m_asked = false;
    };
}

std::unique_ptr<TForm1> ShowSplashThenCreateMainWindow()
{
    {
        Splash = new TSplash;
        SplashGuard guard;
        const QuitWatch quit;
        Splash->show();
        toolkit::raiseWindow(Splash);
        Splash->repaint();
        // Wait for the splash timer's tick. Between rounds the processor is given back until the
        // next event comes (the tick is one), so the splash stays drawn and responsive without
        // spinning a core.
        for (;;) {
            toolkit::Application::processMessages();
            if (quit.asked())
                return nullptr;
            if (Splash->FormCloseQuery(Splash))
                break;
            toolkit::Application::waitForMessages();
            if (quit.asked())
                return nullptr;
            if (Splash->FormCloseQuery(Splash))
                break;
        }
        Splash->close();
    }
    return std::make_unique<TForm1>();
}

} // namespace startup
