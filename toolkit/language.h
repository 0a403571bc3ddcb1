#ifndef ZINDLETS_TOOLKIT_LANGUAGE_H
#define ZINDLETS_TOOLKIT_LANGUAGE_H

#include <QString>
#include <QStringList>

namespace toolkit {

// The languages the user asks for, most wanted first, as bare language codes ("de", "fr"):
// from LANGUAGE, else LC_ALL, LC_MESSAGES or LANG, as Qt reads them. The C locale asks for none.
QStringList userLanguages();

// Installs, for the first of the user's languages that has them, Qt's translations of its own
// texts (stock buttons, the text viewer's menu) and the program's, <name>_<language>.qm from
// folder. With no such language, texts stay as written in the source.
void installTranslations(const QString& name, const QString& folder);

// The file <base>.<language><suffix> for the first of the user's languages that has one, else
// <base><suffix>: "help.de.rtf", or "help.rtf".
QString localisedFile(const QString& base, const QString& suffix);

} // namespace toolkit

#endif
