/*
 * Routes each open request to a replaceable process-wide function, or to QDesktopServices while
 * that is empty.
 */
#include "toolkit/desktop/shell.h"

#include <QDesktopServices>

namespace toolkit {

namespace {
    Opener& opener()
    {
        // Built at first use, so initialisation order cannot matter.
        static Opener current;
        return current;
    }
}

bool shellOpen(const QUrl& address)
{
    if (opener())
        return opener()(address);
    return QDesktopServices::openUrl(address);
}

void setOpener(Opener replacement)
{
    opener() = std::move(replacement);
}

} // namespace toolkit
