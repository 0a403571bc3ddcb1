/*
 * Builds a splash window of fixed size, with its child widgets at fixed places, and keeps it from
 * closing for two seconds. Whether Timer1 is enabled is the only state: the constructor starts it,
 * the first tick disables it, and FormCloseQuery reads it for closeEvent and for outside callers.
 * The tick does not close the window, so whoever waits for it must call close() afterwards.
 */
#include "startup/unit2.h"

#include "toolkit/desktop/application.h"
#include "toolkit/desktop/fonts.h"
#include "toolkit/desktop/screen.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/picturebox.h"
#include "toolkit/widgets/place.h"
#include "toolkit/widgets/timer.h"
#include "ui/design.h"

#include <QCloseEvent>

using toolkit::place;

TSplash::TSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QLatin1String(design::WindowTitle));
    setFixedSize(342, 113);
    toolkit::moveOnScreen(this, 265, 216);

    Panel1 = new toolkit::BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setBevels(toolkit::Bevel::Raised, toolkit::Bevel::Raised, 2, 6);
    Panel1->setColor(design::PanelColor);
    // The panel covers the whole window from its top left corner, so places given inside it are
    // window coordinates too.
    place(Panel1, 0, 0, 342, 113);

    Image1 = new toolkit::PictureBox(design::RingPicture(), Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    place(Image1, 16, 22, 33, 33);

    Label1 = new toolkit::Label(QStringLiteral("Zindlets "), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(toolkit::designFont(
        QLatin1String(design::Handwriting), 32, toolkit::Bold | toolkit::Italic | toolkit::Underline));
    Label1->setTextColor(design::Yellow);
    place(Label1, 74, 16, 191, 41);

    Label3 = new toolkit::Label(QLatin1String(design::MakerAddress), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(toolkit::designFont(QLatin1String(design::SansSerif), 19, toolkit::Bold));
    Label3->setTextColor(design::Blue);
    place(Label3, 112, 72, 115, 24);

    Image2 = new toolkit::PictureBox(design::RingPicture(), Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    place(Image2, 296, 22, 33, 33);

    Timer1 = new toolkit::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    toolkit::connectHandler(Timer1, &toolkit::Timer::tick, this, &TSplash::Timer1Timer);
    Timer1->setEnabled(true);

    // Visible from its creation on.
    show();
}

// Disabling the timer makes it tick once only, and is also what turns FormCloseQuery true from
// here on.
void TSplash::Timer1Timer(QObject*)
{
    Timer1->setEnabled(false);
}

bool TSplash::FormCloseQuery(QObject*)
{
    return !Timer1->enabled();
}

// A close refused before the tick is not remembered: the window stays open until it is asked to
// close again.
void TSplash::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery(this))
        event->accept();
    else
        event->ignore();
}
