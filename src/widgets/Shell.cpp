#include "widgets/Shell.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

void DesktopShell::open(const QString& target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QUrl url = scheme.match(target).hasMatch() ? QUrl(target) : QUrl::fromLocalFile(target);
    QDesktopServices::openUrl(url);
}
