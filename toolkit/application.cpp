#include "toolkit/application.h"

#include "toolkit/fonts.h"

#include <QMessageBox>
#include <QStyleFactory>

namespace toolkit {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFontSubstitutes();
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
