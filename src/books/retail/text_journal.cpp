/*
 * Writes one receipt's text to TRAK.TXT, then into the settings record, then to the end of the day
 * file, in that order. The text is encoded once, so both files get the same bytes. A failure of
 * either file throws through cannot() and skips the steps after it.
 */
#include "books/retail/text_journal.h"

#include "books/settings.h"
#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zop::books::retail {

namespace {

[[noreturn]] void cannot(const QString& path, const QString& why) {
    throw Error(ErrorCode::File, QStringLiteral("Datoteke %1 ni mogoče zapisati: %2").arg(path, why),
                QStringLiteral("writeTextJournal"), path);
}

} // namespace

QString dayFileName(const QDate& day) {
    return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

void writeTextJournal(const QString& dataFolder, SettingsRecord& poda, const QString& text,
                      const QDate& day) {
    const QByteArray bytes = text.toUtf8();
    const QString trak = QDir(dataFolder).filePath(QStringLiteral("TRAK.TXT"));
    QSaveFile last(trak); // replaced whole or not at all
    if (!last.open(QIODevice::WriteOnly) || last.write(bytes) != bytes.size() || !last.commit())
        cannot(trak, last.errorString());
    // A record without the column racun is passed over without an error, and the day file is still
    // written.
    if (int racun = poda.indexOf(QStringLiteral("racun")); racun >= 0) poda.write(racun, text);
    const QString dayPath = QDir(dataFolder).filePath(dayFileName(day));
    QFile dayFile(dayPath);
    // Appended in one write: receipts of two stations do not interleave.
    if (!dayFile.open(QIODevice::WriteOnly | QIODevice::Append) || dayFile.write(bytes) != bytes.size())
        cannot(dayPath, dayFile.errorString());
}

} // namespace zop::books::retail
