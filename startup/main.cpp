#include "startup/sequence.h"
#include "toolkit/application.h"
#include "ui/form1.h"

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv);
    startup::NameApplication();
    const auto form = startup::ShowSplashThenCreateMainWindow();
    form->show();
    return toolkit::Application::exec();
}
