#include "toolkit/application.h"

#include "toolkit/fonts.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace toolkit {

namespace {
    struct HeldMessage {
        QtMsgType type;
        QString text;
    };

    QtMessageHandler previousHandler = nullptr;
    QList<HeldMessage>* held = nullptr;
    QString programName;
    bool styleNamed = false;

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

    // Every colour of every group set, so that nothing is left for the desktop's palette to fill in.
    QPalette wholly(const QPalette& palette)
    {
        QPalette whole = palette;
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                whole.setBrush(g, r, palette.brush(g, r));
            }
        return whole;
    }

    // While the platform starts, its warnings are held: if it fails, they would only repeat the
    // one line that tells why; if it starts, they are passed on as they came.
    void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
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

Application::Application(int& argc, char** argv)
    : QApplication(watchStart(argc, argv), argv)
{
    endWatch();
    if (!styleNamed)
        setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The design's colours are drawn on the style's own light palette, on a dark desktop too; set
    // whole, it stays when the desktop's palette changes.
    setPalette(wholly(style()->standardPalette()));
    installFontSubstitutes();
}

Application::~Application() = default;

int& Application::watchStart(int& argc, char** argv)
{
    programName = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
    if (programName.isEmpty())
        programName = QStringLiteral("zindlets");
    styleNamed = namesStyle(argc, argv);
    held = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdMessage);
    return argc;
}

void Application::endWatch()
{
    qInstallMessageHandler(previousHandler);
    const std::unique_ptr<QList<HeldMessage>> messages(std::exchange(held, nullptr));
    for (const HeldMessage& m : *messages) {
        switch (m.type) {
        case QtDebugMsg:
            qDebug("%s", qPrintable(m.text));
            break;
        case QtInfoMsg:
            qInfo("%s", qPrintable(m.text));
            break;
        case QtWarningMsg:
            qWarning("%s", qPrintable(m.text));
            break;
        default:
            qCritical("%s", qPrintable(m.text));
            break;
        }
    }
}

void Application::processMessages()
{
    processEvents(QEventLoop::AllEvents);
}

void Application::waitForMessages()
{
    processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void showErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message + QLatin1Char('.'),
        QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

} // namespace toolkit
