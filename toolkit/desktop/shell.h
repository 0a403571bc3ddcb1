#ifndef ZINDLETS_TOOLKIT_DESKTOP_SHELL_H
#define ZINDLETS_TOOLKIT_DESKTOP_SHELL_H

#include <QUrl>

#include <functional>

namespace toolkit {

// The desktop's "open" action on a web address: true when a browser took it.
bool shellOpen(const QUrl& address);

// Tests put their own opener in place of the desktop's; an empty one restores it.
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);

} // namespace toolkit

#endif
