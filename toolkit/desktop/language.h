#ifndef ZINDLETS_TOOLKIT_DESKTOP_LANGUAGE_H
#define ZINDLETS_TOOLKIT_DESKTOP_LANGUAGE_H

#include <QString>
#include <QStringList>

namespace toolkit {

// The languages the user asks for, most wanted first, as bare language codes ("de", "fr"):
// from LANGUAGE, else LC_ALL, LC_MESSAGES or LANG, as Qt reads them. The C locale asks for none.
QStringList userLanguages();

// Chooses the program's language once: the first of the user's languages that is either the
// one its texts are written in or one with <name>_<language>.qm in folder. For the latter it
// installs that file and Qt's translations of its own texts (stock buttons, the text viewer's
// menu). Returns the language chosen; with none of the user's, texts stay as written. For the
// written language, <name>_<written>.qm is installed where there is one, for its plural forms.
QString installTranslations(
    const QString& name, const QString& folder, const QString& written = QStringLiteral("en"));

// The file <base>.<language><suffix> for the language installTranslations chose, if there is one,
// else <base><suffix>: "help.de.rtf", or "help.rtf".
QString localisedFile(const QString& base, const QString& suffix);

} // namespace toolkit

#endif
