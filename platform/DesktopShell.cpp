#include "DesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopShell::openDocument(const QString& absolutePath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}
