/*
 * Turns a layout's name into the path of an existing .frx file, ignoring case even where the file
 * system doesn't. A name with a slash is taken as a path; any other is sought in each folder in
 * turn, the shipped one last.
 */
#include "report/layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ZOP_LAYOUTS_DIR
#define ZOP_LAYOUTS_DIR ""
#endif

namespace zop::report {

Finder::Finder(QStringList folders)
    : folders_(std::move(folders)) {}

QString Finder::shipped() {
    // Without an application object app stays empty, both candidates are passed over and the
    // folder set at build time is returned, which may be empty.
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    for (const QString& d :
         {app + QStringLiteral("/../share/zop/layouts"), app + QStringLiteral("/../layouts")})
        if (!app.isEmpty() && QFileInfo(d).isDir()) return QDir::cleanPath(d);
    return QStringLiteral(ZOP_LAYOUTS_DIR);
}

std::optional<QString> Finder::find(const QString& name) const {
    QString file = name.trimmed();
    if (file.isEmpty()) return std::nullopt;
    if (!file.endsWith(QLatin1String(".frx"), Qt::CaseInsensitive)) file += QLatin1String(".frx");
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))) {
        file.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QFileInfo fi(file);
        if (fi.isFile()) return fi.absoluteFilePath();
        const QDir dir = fi.absoluteDir();
        for (const QString& e : dir.entryList(QDir::Files))
            if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(e);
        return std::nullopt;
    }
    QStringList where = folders_;
    where << shipped();
    for (const QString& folder : where) {
        // QDir takes an empty path for the current directory, which must not be searched.
        if (folder.isEmpty()) continue;
        const QDir dir(folder);
        for (const QString& e : dir.entryList(QDir::Files))
            if (e.compare(file, Qt::CaseInsensitive) == 0)
                return QFileInfo(dir.filePath(e)).absoluteFilePath();
    }
    return std::nullopt;
}

} // namespace zop::report
