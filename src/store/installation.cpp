/*
 * Turns paths as the tables store them into real ones under one installation folder, and opens
 * databases and tables through them. Lookups end in walk, which matches one name at a time against
 * the disk, so a path written in another letter case still finds its file. The object keeps
 * nothing but its folder, so the disk is asked anew on each call. connect builds a station's
 * connection in a fixed order: main file, attached databases, free tables, then the views.
 */
#include "store/installation.h"

#include "core/error.h"
#include "store/dbf_table.h"
#include "store/dbf_vtab.h"
#include "store/row.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/views.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zop::store {

namespace {

// The entry of `dir` named `name` in any letter case; `name` itself when there is none.
QString entryOf(const QString& dir, const QString& name) {
    // An exact match wins, so the folder is listed only when the case differs or the entry is
    // missing.
    if (QFileInfo::exists(dir + '/' + name)) return name;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return name;
}

// `base` must already be a real path. With "common" on disk, walking "COMMON/new.dbf" from /z
// gives /z/common/new.dbf: a name not found stays as written, so files still to be made can be
// named too.
QString walk(QString base, const QString& rest) {
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            base = QFileInfo(base).path();
            continue;
        }
        QString name = entryOf(base, part);
        // The root already ends in a slash; adding another would give "//srv" for "/srv".
        base = base.endsWith(QLatin1Char('/')) ? base + name : base + '/' + name;
    }
    return QDir::cleanPath(base);
}

} // namespace

// Made absolute at once, so a later change of the working directory does not matter and toStored
// can compare against it.
Installation::Installation(const QString& folder)
    : folder_(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {}

QString Installation::zop(const QString& dataFolder) const {
    return walk(resolve(dataFolder), QStringLiteral("zop.dbc"));
}

QString Installation::resolve(const QString& stored) const {
    QString path = stored.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):(.*)$"));
    // Tested before the other forms, since "C:/x" would otherwise pass for a relative path with a
    // folder named "C:".
    if (auto m = drive.match(path); m.hasMatch()) {
        QString letter = m.captured(1).toLower();
        if (letter != QLatin1String("a"))
            throw Error(ErrorCode::File, QStringLiteral("Enote %1: tu ni").arg(letter.toUpper()), stored);
        QString diskette = walk(folder_, QStringLiteral("naprave/a"));
        if (!QFileInfo(diskette).isDir())
            throw Error(ErrorCode::File, QStringLiteral("V enoti A: ni diskete"), stored);
        // walk skips empty parts, so "A:\x.dbf" and "A:x.dbf" are the same file.
        return walk(diskette, m.captured(2));
    }
    if (path.startsWith(QLatin1Char('/'))) return walk(QStringLiteral("/"), path);
    return walk(folder_, path);
}

// Only the folder may carry a drive or be absolute; a leading slash in `name` is dropped by walk,
// so the name stays relative to the folder.
QString Installation::resolve(const QString& storedFolder, const QString& name) const {
    return walk(resolve(storedFolder), QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QString Installation::serialPort(int n) const {
    QString forwarded = walk(folder_, QStringLiteral("naprave/com%1").arg(n));
    if (QFileInfo::exists(forwarded)) return forwarded;
    // The system counts from zero: port 2 is /dev/ttyS1.
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

QString Installation::serialPort(const QString& stored) const {
    static const QRegularExpression port(QStringLiteral(R"(^\s*(?:com)?\s*(\d+)\s*:?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (auto m = port.match(stored); m.hasMatch()) return serialPort(m.captured(1).toInt());
    return resolve(stored);
}

QString Installation::toStored(const QString& real, int width, const QString& column) const {
    QString absolute = QDir::cleanPath(QFileInfo(real).absoluteFilePath());
    QString relative = QDir(folder_).relativeFilePath(absolute);
    // An absolute path begins with a slash, which resolve takes from the root, so both forms read
    // back.
    QString stored = relative.startsWith(QLatin1String("..")) ? absolute : relative;
    if (characterCount(stored) > width)
        throw Error(ErrorCode::PathTooLong,
                    QStringLiteral("Pot %1 je predolga za stolpec %2 (največ %3 znakov)")
                        .arg(stored, column)
                        .arg(width),
                    {}, column);
    return stored;
}

QString Installation::freeTable(const TableDef& def, const QString& dataFolder) const {
    QString file = QString::fromUtf8(def.file.data(), qsizetype(def.file.size()));
    // The prefix is five characters, hence mid(5): "year/x.dbf" with data folder "2024" becomes
    // 2024/x.dbf in the installation.
    if (file.startsWith(QLatin1String("year/"), Qt::CaseInsensitive))
        return walk(resolve(dataFolder), file.mid(5));
    return resolve(file);
}

std::unique_ptr<Connection> Installation::connect(const QString& dataFolder,
                                                  std::span<const TableDef* const> freeTables) const {
    auto c = std::make_unique<Connection>(zop(dataFolder));
    const std::pair<QString, QString> others[] = {{sifranti(), QStringLiteral("sifranti")},
                                                  {jt(), QStringLiteral("jt")},
                                                  {ulb(), QStringLiteral("ulb")}};
    // A missing file is skipped without error, and its schema name is then unknown to the
    // connection.
    for (const auto& [file, schema] : others)
        if (QFileInfo::exists(file)) c->attach(file, schema);
    for (const TableDef* def : freeTables) {
        QString file = freeTable(*def, dataFolder);
        if (def->home == Home::Free && QFileInfo::exists(file))
            attachFreeTable(*c, QString::fromUtf8(def->name.data(), qsizetype(def->name.size())), file);
    }
    makeViewsTemporary(*c);
    return c;
}

std::unique_ptr<Table> Installation::open(Connection& c, const QString& dataFolder,
                                          const TableDef& def) const {
    if (def.home != Home::Free) return std::make_unique<SqliteTable>(c, def);
    return std::make_unique<DbfTable>(freeTable(def, dataFolder), &def);
}

} // namespace zop::store
