/*
 * Installs those of the two Qt catalogs that load and sets LANGUAGE for the C library; a catalog
 * that fails to load is dropped silently and does not hold up the other.
 */
#include "SystemTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void useChineseSystemTexts(QCoreApplication& application)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& catalog : {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qtserialport_zh_CN")}) {
        // installTranslator() takes no ownership, so the application as parent keeps the
        // translator alive and deletes it.
        auto* translator = new QTranslator(&application);
        if (translator->load(catalog, folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    // The C library looks LANGUAGE up at every message it translates.
    qputenv("LANGUAGE", "zh_CN");
}
