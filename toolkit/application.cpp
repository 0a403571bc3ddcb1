#include "toolkit/application.h"

#include "toolkit/fonts.h"

#include <QFileInfo>
#include <QMessageBox>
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
        std::fprintf(stderr, "%s: %s: %s\n", qPrintable(programName), what, qPrintable(reason));
        std::_Exit(1);
    }
}

Application::Application(int& argc, char** argv)
    : QApplication(watchStart(argc, argv), argv)
{
    endWatch();
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFontSubstitutes();
}

Application::~Application() = default;

int& Application::watchStart(int& argc, char** argv)
{
    programName = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
    if (programName.isEmpty())
        programName = QStringLiteral("zindlets");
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
