#pragma once
// "Shranjevanje": the data folder's tables, memo files and databases into a dated archive, made by
// the outside archiver from a copy of them as they stood at one moment.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace zop::books::tools {

// The archive's path without its extension: the target folder and the day as eight digits.
QString archiveName(const QString& targetFolder, const QDate& day);

// The files of a data folder that go into the archive, in any letter case.
QStringList backupPatterns();

// Copies each database with SQLite's backup, and each free table with its memo file under a
// shared lock, into a private folder, then runs `archiver` with "-a", `archive` and the patterns
// over that folder. An Error when the archiver is missing, cannot start or fails, naming it.
// `keepPainted` is called while the archiver runs.
void backUp(const QString& archiver, const QString& dataFolder, const QString& archive,
            const std::function<void()>& keepPainted = {});

} // namespace zop::books::tools
