#pragma once
// The text journal of the receipts: TRAK.TXT holds the last one, the settings record's memo
// `racun` the same text, and the day file (the date as eight digits, ".txt") every receipt of
// that day from every station, in the order printed.
#include <QDate>
#include <QString>

namespace zop::books {
class SettingsRecord;
}

namespace zop::books::retail {

QString dayFileName(const QDate& day);
// Writes `text` into the three places. A file that cannot be written is an Error; what was
// written before it stands.
void writeTextJournal(const QString& dataFolder, SettingsRecord& poda, const QString& text, const QDate& day);

} // namespace zop::books::retail
