#include "books/transfers/code_replacement.h"

#include "books/line_tables.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "store/ddl.h"
#include "store/row.h"
#include "store/sqlite.h"
#include "store/table_lock.h"

#include <vector>

namespace zop::books::transfers {

namespace {

constexpr int codeWidth = 13;
const QString documents = QStringLiteral("main");
const QString codeLists = QStringLiteral("sifranti");

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Every table whose sif_ar the replacement renames, after the article list: the line tables and the
// service order's header, which names the article repaired.
std::vector<QString> renamed() {
    std::vector<QString> names;
    for (const LineTable& t : lineTables())
        names.push_back(qs(t.def.name));
    names.push_back(qs(tables::servpart.name));
    return names;
}

// Shared use of every renamed table, or of none: a station that holds one exclusively (re-indexing,
// the year transfer) would see its table change under it.
class SharedUse {
public:
    SharedUse(store::Connection& c, const std::vector<QString>& tables) {
        for (const QString& t : tables) {
            auto lock = std::make_unique<store::TableLock>(c.file(documents), t);
            if (!lock->tryUse(store::Use::Shared)) {
                refused = QStringLiteral("Tabelo %1 ima v izključni rabi druga postaja ali okno. Nič ni "
                                         "zamenjano.")
                              .arg(t);
                return; // the locks taken so far go with this object
            }
            locks_.push_back(std::move(lock));
        }
    }
    QString refused;

private:
    std::vector<std::unique_ptr<store::TableLock>> locks_;
};

bool articleExists(store::Connection& c, const QString& code) {
    return c.prepare("SELECT 1 FROM sifranti.arti WHERE sif_ar = ?1").bind(1, code).step();
}

} // namespace

CodeReplacement::CodeReplacement(store::Connection& c)
    : c_(c)
    , articles_(std::make_unique<store::TableLock>(c.file(codeLists), qs(tables::arti.name))) {
    if (!articles_->tryUse(store::Use::Exclusive))
        throw Error(ErrorCode::InUse,
                    QStringLiteral("Tabelo artiklov arti ima odprto druga postaja ali okno. Zamenjava šifer "
                                   "ni mogoča, dokler je ne zapre."),
                    {}, qs(tables::arti.name));
}

CodeReplacement::~CodeReplacement() = default;

QString CodeReplacement::refusal(const QString& oldCode, const QString& newCode) {
    const QString from = store::withoutTrailingBlanks(oldCode), to = store::withoutTrailingBlanks(newCode);
    if (store::characterCount(from) > codeWidth || store::characterCount(to) > codeWidth)
        return QStringLiteral("Šifra artikla ima največ 13 znakov.");
    if (to.isEmpty()) return QStringLiteral("Nova šifra je prazna. Nič ni zamenjano.");
    if (from == to) return QStringLiteral("Šifri sta enaki. Nič ni zamenjano.");
    if (!articleExists(c_, from))
        return (from.isEmpty() ? QStringLiteral("Artikla s prazno šifro ni.")
                               : QStringLiteral("Artikla s šifro %1 ni.").arg(from)) +
               QStringLiteral(" Nič ni zamenjano.");
    return {};
}

CodeReplacement::Replaced CodeReplacement::replace(const QString& oldCode, const QString& newCode) {
    const QString from = store::withoutTrailingBlanks(oldCode), to = store::withoutTrailingBlanks(newCode);
    const std::vector<QString> targets = renamed();
    SharedUse use(c_, targets);
    if (!use.refused.isEmpty()) return {use.refused};
    store::Transaction tx(c_);
    // Decided again under the write lock: another station may have changed the list since it was asked.
    if (QString no = refusal(oldCode, newCode); !no.isEmpty()) return {no};
    c_.prepare("DELETE FROM sifranti.arti WHERE sif_ar = ?1").bind(1, to).run();
    c_.prepare("UPDATE sifranti.arti SET sif_ar = ?1 WHERE sif_ar = ?2").bind(1, to).bind(2, from).run();
    Replaced done;
    for (const QString& t : targets) {
        if (!store::tableExists(c_, documents, t)) continue; // an older year without this document
        QByteArray sql = ("UPDATE main." + store::quoted(t) + " SET sif_ar = ?1 WHERE sif_ar = ?2").toUtf8();
        c_.prepare({sql.constData(), size_t(sql.size())}).bind(1, to).bind(2, from).run();
        done.lines += c_.changes();
    }
    tx.commit();
    return done;
}

} // namespace zop::books::transfers
