#include "toolkit/desktop/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace toolkit {

QStringList userLanguages()
{
    QStringList languages;
    for (const QString& tag : QLocale::system().uiLanguages()) {
        const QString language = tag.section(QLatin1Char('-'), 0, 0).toLower();
        if (language != QLatin1String("c") && !language.isEmpty() && !languages.contains(language))
            languages << language;
    }
    return languages;
}

namespace {
    // The language chosen at start, the one every text of the program is in.
    QString chosen;
}

QString installTranslations(const QString& name, const QString& folder, const QString& written)
{
    // The translators live as long as the application object that owns them.
    QCoreApplication* app = QCoreApplication::instance();
    chosen = written;
    // The texts' own language is one the program has; its file, if any, holds only the plural
    // forms of its counts.
    const auto keepAsWritten = [&] {
        auto own = std::make_unique<QTranslator>();
        if (own->load(QStringLiteral("%1/%2_%3.qm").arg(folder, name, written))) {
            own->setParent(app);
            QCoreApplication::installTranslator(own.release());
        }
        return chosen;
    };
    for (const QString& language : userLanguages()) {
        if (language == written)
            return keepAsWritten();
        auto own = std::make_unique<QTranslator>();
        if (!own->load(QStringLiteral("%1/%2_%3.qm").arg(folder, name, language)))
            continue;
        // Qt's own texts may be missing (its translations are a package of their own): the
        // program's are enough to play.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(
                QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            qt->setParent(app);
            QCoreApplication::installTranslator(qt.release());
        }
        own->setParent(app);
        QCoreApplication::installTranslator(own.release());
        chosen = language;
        return chosen;
    }
    return keepAsWritten();
}

QString localisedFile(const QString& base, const QString& suffix)
{
    if (!chosen.isEmpty()) {
        QString file = QStringLiteral("%1.%2%3").arg(base, chosen, suffix);
        if (QFile::exists(file))
            return file;
    }
    return base + suffix;
}

} // namespace toolkit
