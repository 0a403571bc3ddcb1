// The game on the desktops players use: a dark desktop palette, given before the window is made or
// while it runs, changes nothing the player sees; hover hints name the shortcuts; windows of fixed
// size are neither maximised nor left grown.
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/desktop/application.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "ui/form1.h"

#include <QAbstractScrollArea>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>

namespace {

// A desktop's dark scheme as GNOME's Adwaita:dark and KDE's Breeze Dark hand it to Qt.
class DarkTheme : public QPlatformTheme {
public:
    DarkTheme()
    {
        const QColor window(0x35, 0x35, 0x35), base(0x24, 0x24, 0x24), text(0xee, 0xee, 0xee);
        m_palette = QPalette(
            text, window, window.lighter(), window.darker(), window, text, Qt::white, base, window);
        m_palette.setColor(QPalette::ToolTipBase, base);
        m_palette.setColor(QPalette::ToolTipText, text);
        m_palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    }
    const QPalette* palette(Palette type) const override
    {
        return type == SystemPalette ? &m_palette : nullptr;
    }
    // GNOME's Adwaita:dark says so too, and Qt's Fusion then makes its own colours dark.
    Appearance appearance() const override { return Appearance::Dark; }

private:
    QPalette m_palette;
};

// The desktop switches its scheme: Qt hears of it from the platform, as it does on a real one.
class DesktopScheme {
public:
    ~DesktopScheme() { set(m_light); }
    void goDark() { set(&m_dark); }

private:
    void set(QPlatformTheme* theme)
    {
        QGuiApplicationPrivate::platform_theme = theme;
        QWindowSystemInterface::handleThemeChange(nullptr);
        QCoreApplication::processEvents();
    }

    QPlatformTheme* m_light = QGuiApplicationPrivate::platform_theme;
    DarkTheme m_dark;
};

// The contrast ratio of two colours as the accessibility guidelines measure it, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The help text's first character colour, a tile's caption and HELP's, each on what it is drawn on.
struct Contrasts {
    double help, tile, helpButton;
};

Contrasts contrastsOf(const TForm1& form)
{
    QColor helpText;
    for (QTextBlock block = form.RichEdit1->document()->begin(); block.isValid() && !helpText.isValid();
         block = block.next())
        for (auto run = block.begin(); !run.atEnd() && !helpText.isValid(); ++run)
            if (run.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush))
                helpText = run.fragment().charFormat().foreground().color();
    const QColor helpBack = form.RichEdit1->viewport()->palette().color(QPalette::Base);
    const QPalette tile = form.BitBtn(1)->palette();
    const QPalette helpButton = form.BitBtn52->palette();
    return { contrast(helpText, helpBack),
        contrast(tile.color(QPalette::ButtonText), tile.color(QPalette::Button)),
        contrast(helpButton.color(QPalette::ButtonText), helpButton.color(QPalette::Button)) };
}

// The window with its help page shown, as the screen has it.
QImage helpPage(TForm1& form)
{
    if (form.Panel51->isHidden())
        QTest::mouseClick(form.BitBtn52, Qt::LeftButton);
    return form.grab().toImage();
}

} // namespace

class tst_desktop : public QObject {
    Q_OBJECT
private slots:
    void darkDesktopChangesNothing_data();
    void darkDesktopChangesNothing();
    void boxesKeepTheGamesPalette();
    void hintsNameTheShortcuts();
    void styleIsFusionUnlessNamed();
    void fixedWindowsAreNeverMaximised();
    void fixedWindowsTakeTheirSizeBack_data();
    void fixedWindowsTakeTheirSizeBack();
};

void tst_desktop::darkDesktopChangesNothing_data()
{
    QTest::addColumn<bool>("beforeTheWindow");
    QTest::newRow("dark before the window is made") << true;
    QTest::newRow("dark while it runs") << false;
}

void tst_desktop::darkDesktopChangesNothing()
{
    QFETCH(bool, beforeTheWindow);
    UnshuffledDraws draws;
    auto form = shownWindow();
    const QImage light = helpPage(*form);
    const Contrasts was = contrastsOf(*form);
    // The help text is navy on white, and no design colour drowns in its background.
    QVERIFY2(was.help > 12, qPrintable(QString::number(was.help)));
    QVERIFY(was.tile > 3 && was.helpButton > 3);

    DesktopScheme desktop;
    if (beforeTheWindow) {
        form.reset();
        desktop.goDark();
        form = shownWindow();
    } else {
        desktop.goDark();
    }
    QCOMPARE(QGuiApplication::palette().color(QPalette::Base), QColor(Qt::white));
    // A game that starts on the dark desktop takes the same colours.
    QVERIFY(toolkit::lightPalette(*QApplication::style()) == QGuiApplication::palette());
    const QImage dark = helpPage(*form);
    const Contrasts is = contrastsOf(*form);
    QCOMPARE(is.help, was.help);
    QCOMPARE(is.tile, was.tile);
    QCOMPARE(is.helpButton, was.helpButton);
    QVERIFY(dark == light);
}

void tst_desktop::boxesKeepTheGamesPalette()
{
    auto form = shownWindow();
    const QPalette game = QGuiApplication::palette();
    DesktopScheme desktop;
    desktop.goDark();
    QColor boxWindow, boxText;
    BoxAnswerer answerer([&](QMessageBox* box) {
        boxWindow = box->palette().color(QPalette::Window);
        boxText = box->palette().color(QPalette::WindowText);
    });
    // A tile that is no neighbour of the X is refused in a box.
    QTest::mouseClick(form->BitBtn(1), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(boxWindow, game.color(QPalette::Window));
    QCOMPARE(boxText, game.color(QPalette::WindowText));
    QVERIFY(contrast(boxWindow, boxText) > 12);
}

void tst_desktop::hintsNameTheShortcuts()
{
    auto form = shownWindow();
    QCOMPARE(form->BitBtn51->toolTip(), QStringLiteral("New Game (Ctrl+N); the same deal again: F5"));
    QCOMPARE(form->BitBtn50->toolTip(), QStringLiteral("Undo (Ctrl+Z)"));
    QCOMPARE(form->BitBtn52->toolTip(), QStringLiteral("Help page or board (F1)"));
    QCOMPARE(form->CloseButton->toolTip(), QStringLiteral("Close (Ctrl+Q)"));
    const QString board = form->Panel0->toolTip();
    QVERIFY2(board.contains(QStringLiteral("arrow keys")) && board.contains(QStringLiteral("keypad"))
            && board.contains(QStringLiteral("Ctrl+M"))
            && board.contains(QStringLiteral("Ctrl+H shows the next move.")),
        qPrintable(board));

    // The board's edge shows it; over the help page, nothing of the board's shows.
    QHelpEvent overEdge(QEvent::ToolTip, QPoint(3, 200), form->Panel0->mapToGlobal(QPoint(3, 200)));
    QApplication::sendEvent(form->Panel0, &overEdge);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), board);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QHelpEvent overHelp(QEvent::ToolTip, QPoint(100, 100), form->Panel51->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(form->Panel51, &overHelp);
    QVERIFY(!QToolTip::isVisible());
}

// Qt's own title bar on Wayland asks the compositor for the state, and the compositor's answer
// reaches the window as this report does.
void tst_desktop::fixedWindowsAreNeverMaximised()
{
    auto form = shownWindow();
    const QRect before = form->geometry();
    for (Qt::WindowState grown : { Qt::WindowMaximized, Qt::WindowFullScreen }) {
        QWindowSystemInterface::handleWindowStateChanged(form->windowHandle(), grown);
        QCoreApplication::processEvents();
        QCOMPARE(form->windowState(), Qt::WindowNoState);
        QCOMPARE(form->windowHandle()->windowStates(), Qt::WindowNoState);
        QCOMPARE(form->geometry(), before);
    }
}

void tst_desktop::fixedWindowsTakeTheirSizeBack_data()
{
    QTest::addColumn<bool>("box");
    QTest::newRow("the main window") << false;
    QTest::newRow("the refusal box") << true;
}

// As a compositor maximises an X window under XWayland: the screen's size, and no maximised state.
void tst_desktop::fixedWindowsTakeTheirSizeBack()
{
    QFETCH(bool, box);
    const QSize screen(1268, 959);
    struct Seen {
        QSize own;
        bool grown = false;
        bool back = false;
    };
    const auto maximise = [screen](QWidget& window) {
        Seen seen { window.size() };
        QWindowSystemInterface::handleGeometryChange(window.windowHandle(), QRect(window.pos(), screen));
        QWindowSystemInterface::flushWindowSystemEvents();
        seen.grown = window.size() == screen;
        seen.back = QTest::qWaitFor([&] { return window.size() == seen.own; }, 5000);
        return seen;
    };
    auto form = shownWindow();
    Seen seen;
    if (box) {
        BoxAnswerer answerer([&](QMessageBox* b) { seen = maximise(*b); });
        // A tile that is no neighbour of the X is refused in a box.
        QTest::mouseClick(form->BitBtn(1), Qt::LeftButton);
        QCOMPARE(answerer.seen.size(), 1);
    } else {
        seen = maximise(*form);
        QCOMPARE(seen.own, QSize(545, 433));
    }
    QVERIFY(seen.grown);
    QVERIFY2(seen.back,
        qPrintable(QStringLiteral("left at %1 x %2, not %3 x %4")
                       .arg(screen.width())
                       .arg(screen.height())
                       .arg(seen.own.width())
                       .arg(seen.own.height())));
}

// Run as given, and again with -style windows and with QT_STYLE_OVERRIDE: ZINDLETS_STYLE says
// which style the run must have.
void tst_desktop::styleIsFusionUnlessNamed()
{
    const QString wanted = qEnvironmentVariable("ZINDLETS_STYLE", QStringLiteral("fusion"));
    QCOMPARE(QApplication::style()->name(), wanted);
    // On this light desktop the game's colours are the style's own, every one of them.
    const QPalette standard = QApplication::style()->standardPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            QVERIFY2(QGuiApplication::palette().color(g, r) == standard.color(g, r),
                qPrintable(QStringLiteral("group %1, role %2").arg(group).arg(role)));
        }
}

ZINDLETS_TEST_MAIN(tst_desktop)
#include "tst_desktop.moc"
