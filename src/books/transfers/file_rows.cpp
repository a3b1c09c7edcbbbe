#include "books/transfers/file_rows.h"

#include "books/schema/tables.h"
#include "core/error.h"
#include "store/dbf_table.h"
#include "store/sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zop::books::transfers {

namespace {

QString journalOf(const QString& firstFile) {
    const QFileInfo f(firstFile);
    return f.absolutePath() + QStringLiteral("/.") + f.fileName().toLower() + QStringLiteral(".odprto");
}

QString nameOf(const TableDef& def) {
    return QString::fromUtf8(def.name.data(), qsizetype(def.name.size()));
}

// Only the documents that leave by file; a journal is outside input like any file.
const TableDef* documentTable(const QString& name) {
    for (const TableDef* def : {&tables::racu, &tables::dobaproi})
        if (nameOf(*def) == name) return def;
    return nullptr;
}

bool isMarked(store::Connection& c, const TableDef& def, std::int64_t number) {
    store::Statement st(
        c, QStringLiteral("SELECT prenos_jt FROM %1 WHERE sif_dok = ?1").arg(nameOf(def)).toStdString());
    st.bind(1, number);
    while (st.step())
        if (st.integer(0) != 0) return true;
    return false;
}

struct Journal {
    const TableDef* table = nullptr;
    std::int64_t number = 0;
    std::vector<std::pair<std::int64_t, QString>> lengths; // records before the append, file name
};

std::optional<Journal> readJournal(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    Journal j;
    bool ok = !lines.isEmpty();
    for (qsizetype i = 0; ok && i < lines.size(); ++i) {
        const QString head = lines[i].section(' ', 0, 0), rest = lines[i].section(' ', 1);
        if (i == 0) {
            j.table = documentTable(head);
            j.number = rest.toLongLong(&ok);
            ok = ok && j.table;
        } else {
            const std::int64_t n = head.toLongLong(&ok);
            ok = ok && n >= 0 && !rest.isEmpty() && !rest.contains('/');
            j.lengths.emplace_back(n, rest);
        }
    }
    if (!ok) return std::nullopt;
    return j;
}

} // namespace

bool leftBehind(const QString& firstFile) {
    return QFileInfo::exists(journalOf(firstFile));
}

bool fileReady(const QString& path, const TableDef& def) {
    try {
        return store::createMissingFreeTable(path, def);
    } catch (const Error&) {
        return false;
    }
}

namespace {

// Settles the journal beside the first of the files, when there is one.
void settle(store::Connection& c, const std::vector<store::DbfTable*>& files) {
    const QString path = journalOf(files.front()->path());
    if (!QFileInfo::exists(path)) return;
    // A journal is renamed into place whole, so one that does not read was never ours to act on.
    if (std::optional<Journal> j = readJournal(path); j && !isMarked(c, *j->table, j->number))
        for (const auto& [length, name] : j->lengths)
            for (store::DbfTable* f : files)
                if (QFileInfo(f->path()).fileName() == name) f->cutBack(length);
    QFile::remove(path);
}

} // namespace

FileRows::FileRows(store::Connection& c, std::vector<store::DbfTable*> files)
    : c_(c)
    , files_(std::move(files)) {
    for (store::DbfTable* f : files_)
        f->use(store::Use::Exclusive);
    settle(c_, files_);
}

void FileRows::begin(const Marked& doc) {
    QString text = nameOf(*doc.table) + ' ' + QString::number(doc.number) + '\n';
    for (store::DbfTable* f : files_)
        text += QString::number(f->records()) + ' ' + QFileInfo(f->path()).fileName() + '\n';
    const QString path = journalOf(files_.front()->path());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
        throw Error(ErrorCode::File, QStringLiteral("Ne morem pisati v %1").arg(path),
                    QStringLiteral("prenos"), path);
    journal_ = path;
}

void FileRows::kept() {
    if (journal_.isEmpty()) return;
    QFile::remove(journal_);
    journal_.clear();
}

FileRows::~FileRows() {
    // Decided by the flag as stored, not by what failed: a commit that reported an error yet
    // went through keeps its rows.
    if (!journal_.isEmpty()) try {
            settle(c_, files_);
        } catch (const Error&) {
            // The journal stays, and the next run settles it.
        }
    for (store::DbfTable* f : files_)
        f->release();
}

} // namespace zop::books::transfers
