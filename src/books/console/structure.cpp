/*
 * Changes a table's columns to a wanted list, either in a free DBF file or in the SQLite store. A
 * wanted column names in `from` the old column it continues; an empty `from` makes it new, and an
 * old column that no entry names is removed. The usual path checks the list, scans the rows for
 * values that would be lost, asks about each loss and only then restructures, with a second check
 * before the first write. A list that cannot be carried out is refused with an exception, while a
 * declined question returns false and changes nothing.
 */
#include "books/console/structure.h"

#include "books/console/table_file.h"
#include "core/error.h"
#include "dbf/table.h"
#include "store/dbf_table.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/table.h"
#include "store/table_lock.h"

#include <QRegularExpression>
#include <QSet>
#include <map>
#include <string>

namespace zop::books::console {

namespace {

// Throws, so the code after a call can rely on the condition that was tested: a pointer checked
// for null this way may be used on the next line.
[[noreturn]] void refuse(const QString& message, const QString& table = {}) {
    throw Error(ErrorCode::Schema, message, QStringLiteral("sprememba zgradbe"), table);
}

int fixedWidth(Kind k) {
    switch (k) {
    case Kind::Date:
        return 8;
    case Kind::Logical:
        return 1;
    case Kind::Memo:
        return 10;
    default:
        return 0;
    }
}

const store::Column* columnNamed(const store::Layout& l, const QString& name) {
    int i = l.indexOf(name.toLower());
    return i < 0 ? nullptr : &l.column(i);
}

bool resized(const NewColumn& n, const store::Column& old) {
    return n.width != old.width || n.decimals != old.decimals;
}

// Every row of the table, a page at a time.
void forEachRow(store::Table& t, const std::function<void(const store::Row&)>& visit) {
    std::optional<store::Row> last;
    for (;;) {
        store::Select s;
        s.limit = 2000;
        // `last` is a copy because `rows` ends with each turn, while s.after holds a pointer that
        // must stay valid during the select. A table of exactly 4000 rows takes three selects, and
        // the empty third one returns before rows.back() is reached.
        if (last) s.after = &*last;
        std::vector<store::Row> rows = t.select(s);
        for (const store::Row& r : rows)
            visit(r);
        if (rows.size() < 2000) return;
        last = rows.back();
    }
}

QString rowsText(qint64 n) {
    return QStringLiteral("vrstic: %1").arg(n);
}

} // namespace

QString Loss::question() const {
    switch (what) {
    case Cut:
        return QStringLiteral(
                   "Stolpec %1 bo ožji od besedila, ki ga hrani (%2). Konec besedila se izgubi. Nadaljujem?")
            .arg(column, rowsText(rows));
    case Rounded:
        return QStringLiteral(
                   "Stolpec %1 bo imel manj decimalk, kot jih imajo njegove vrednosti (%2). Vrednosti se "
                   "zaokrožijo. Nadaljujem?")
            .arg(column, rowsText(rows));
    case Removed:
        break;
    }
    return QStringLiteral("Stolpec %1 ima vrednosti (%2), ki se z njim izgubijo. Ga res odstranim?")
        .arg(column, rowsText(rows));
}

// The present layout as a wanted list: `name` and `from` are equal everywhere, so the list handed
// back as it is asks for no change.
std::vector<NewColumn> columnsOf(const store::Layout& layout) {
    std::vector<NewColumn> out;
    for (const store::Column& c : layout.columns())
        out.push_back({c.name, c.name, c.kind, c.width, c.decimals, c.foreign});
    return out;
}

// Throws at the first rule that is broken. It looks at the layout alone and reads no rows, so
// whether the values fit the new sizes is left to losses.
void check(const std::vector<NewColumn>& columns, const store::Layout& now, bool free) {
    const QString& table = now.table();
    if (columns.empty()) refuse(QStringLiteral("Tabela mora imeti vsaj en stolpec"), table);
    static const QRegularExpression dbfName(QStringLiteral("^[a-z_][a-z0-9_]{0,9}$")),
        sqlName(QStringLiteral("^[a-z_][a-z0-9_]{0,63}$"));
    // A free table is held to ten characters for a name, a stored one to 64. Names are matched and
    // compared in lower case, so Name and NAME in one list count as the same column twice.
    const QRegularExpression& valid = free ? dbfName : sqlName;
    QSet<QString> names, sources;
    for (const NewColumn& c : columns) {
        QString name = c.name.toLower();
        if (!valid.match(name).hasMatch())
            refuse(QStringLiteral("Ime stolpca »%1« ni dobro: črke, številke ali _, najprej črka%2")
                       .arg(c.name, free ? QStringLiteral(", največ deset") : QString()),
                   table);
        if (names.contains(name)) refuse(QStringLiteral("Stolpec %1 je dvakrat").arg(name), table);
        names.insert(name);
        if (!c.from.isEmpty()) {
            const store::Column* old = columnNamed(now, c.from);
            if (!old) refuse(QStringLiteral("Tabela %1 nima stolpca %2").arg(table, c.from), table);
            // Two wanted columns cannot both continue one old column; the steps that carry the
            // change out look for a single successor of each.
            if (sources.contains(old->name))
                refuse(QStringLiteral("Stolpec %1 je dvakrat").arg(old->name), table);
            sources.insert(old->name);
            if (old->kind != c.kind || old->foreign != c.foreign)
                refuse(QStringLiteral("Stolpcu %1 vrste ni mogoče spremeniti").arg(old->name), table);
            if (old->foreign && resized(c, *old))
                refuse(QStringLiteral("Stolpcu %1 širine ni mogoče spremeniti").arg(old->name), table);
            // A foreign column has just been held to its old kind and size, so the width rules
            // below, meant for the kinds made here, are not applied to it.
            if (old->foreign) continue;
        }
        switch (c.kind) {
        case Kind::Char:
            if (c.width < 1 || c.width > 254)
                refuse(QStringLiteral("Stolpec %1: širina mora biti od 1 do 254").arg(name), table);
            if (c.decimals != 0)
                refuse(QStringLiteral("Stolpec %1: besedilo nima decimalk").arg(name), table);
            break;
        case Kind::Numeric:
            // With decimals, two places of the width go to the decimal point and a digit before
            // it: width 8 allows 6 decimals but not 7. Without decimals the whole width is free
            // for digits, so width 1 is enough.
            if (c.width < 1 || c.width > 20 || c.decimals < 0 || c.decimals > 15 ||
                (c.decimals > 0 && c.decimals > c.width - 2))
                refuse(QStringLiteral("Stolpec %1: širina %2 z %3 decimalkami ni mogoča")
                           .arg(name)
                           .arg(c.width)
                           .arg(c.decimals),
                       table);
            break;
        default:
            if (c.width != fixedWidth(c.kind) || c.decimals != 0)
                refuse(QStringLiteral("Stolpec %1: ta vrsta ima stalno širino %2")
                           .arg(name)
                           .arg(fixedWidth(c.kind)),
                       table);
        }
    }
}

// Counts for each column the rows that would lose something, in one pass and without writing. A
// number that would not fit its new width at all is no loss to ask about: it throws and ends the
// change.
std::vector<Loss> losses(TableFile& file, const std::vector<NewColumn>& columns) {
    store::LayoutPtr now = file.table().layout();
    check(columns, *now, file.isFree());
    struct Watch {
        int index;
        const NewColumn* to; // null: removed
        std::optional<store::Layout> shape;
        qint64 cut = 0, rounded = 0, removed = 0;
    };
    std::vector<Watch> watched;
    for (int i = 0; i < now->size(); ++i) {
        const store::Column& old = now->column(i);
        const NewColumn* to = nullptr;
        for (const NewColumn& c : columns)
            if (c.from.compare(old.name, Qt::CaseInsensitive) == 0) to = &c;
        // Only columns that are removed or get another size are watched. When none is, the rows
        // are not read at all, so a mere renaming costs no scan of the table.
        if (to && (old.foreign || !resized(*to, old))) continue;
        if (to && old.kind != Kind::Char && old.kind != Kind::Numeric) continue;
        Watch w{i, to, std::nullopt};
        // A layout of one column in the new size, so that fitted can try a value against column 0
        // while the table itself is still as it was.
        if (to && old.kind == Kind::Numeric)
            w.shape.emplace(now->table(),
                            std::vector<store::Column>{{to->name, Kind::Numeric, to->width, to->decimals}});
        watched.push_back(std::move(w));
    }
    if (watched.empty()) return {};
    forEachRow(file.table(), [&](const store::Row& r) {
        for (Watch& w : watched) {
            const store::Value& v = r.value(w.index);
            if (!w.to) {
                w.removed += store::isEmpty(v) ? 0 : 1;
            } else if (auto* text = std::get_if<QString>(&v)) {
                w.cut += store::characterCount(*text) > w.to->width ? 1 : 0;
            } else if (auto* d = std::get_if<Decimal>(&v)) {
                // Counts only when rounding alters the value: 1.25 going to one decimal does.
                if (d->rounded(w.to->decimals) != *d) ++w.rounded;
                try {
                    // Called for the exception it throws when the value does not fit; the result
                    // is not needed.
                    store::fitted(*w.shape, 0, *d);
                } catch (const Error&) {
                    refuse(
                        QStringLiteral("Vrednost %1 stolpca %2 ne gre v širino %3,%4; zgradba ostane, kot je")
                            .arg(QString::fromStdString(d->toString()), now->column(w.index).name)
                            .arg(w.to->width)
                            .arg(w.to->decimals),
                        now->table());
                }
            }
        }
    });
    std::vector<Loss> out;
    for (const Watch& w : watched) {
        const QString& name = now->column(w.index).name;
        // A count of zero gives no entry, so an empty result means that there is nothing to ask
        // the user.
        if (w.cut) out.push_back({Loss::Cut, name, w.cut});
        if (w.rounded) out.push_back({Loss::Rounded, name, w.rounded});
        if (w.removed) out.push_back({Loss::Removed, name, w.removed});
    }
    return out;
}

namespace {

void restructureFree(TableFile& file, const std::vector<NewColumn>& columns) {
    // The file gives up its own use of the table before it is opened exclusively. It is reopened
    // on success and on failure alike, so the caller gets back an open file even when an error
    // passes through. `t` lives inside the try block and is gone before either reopen.
    file.close();
    try {
        dbf::Table t = dbf::Table::open(file.path(), {.access = dbf::Access::Exclusive});
        QList<dbf::Column> list;
        for (const NewColumn& c : columns) {
            dbf::FieldSpec fieldSpec{c.name.toLower(), store::fieldTypeOf(c.kind), c.width, c.decimals};
            if (!c.from.isEmpty()) {
                // The lookup relies on check having found every `from` in the layout; the index is
                // used without another test.
                const dbf::Field& f = t.fields()[t.indexOf(c.from)];
                fieldSpec.type = f.type; // F stays F, and a type this program does not write stays too
                // For a foreign column the width and decimals come from the file's own field, not
                // from the wanted list.
                if (c.foreign) fieldSpec.width = f.width, fieldSpec.decimals = f.decimals;
            }
            list.append({fieldSpec, c.from.toLower(), true});
        }
        t.restructure(list);
    } catch (...) {
        file.reopen();
        throw;
    }
    file.reopen();
}

// A declaration for the store's DDL, kept alive with its texts.
struct Declared {
    std::string name, defaultValue;
    ColumnDef def() const { return {name, kind, width, decimals, defaultValue, false, false}; }
    Kind kind;
    int width, decimals;
};

// A stored DEFAULT clause as a declaration writes it.
std::string declaredDefault(const QString& stored, const store::Column& old) {
    // Turns SQL text into the plain form a declaration takes: 'it''s' becomes it's, a call of
    // date( becomes today, and a logical 1 becomes true. Empty text means that the column has no
    // default.
    QString s = stored.trimmed();
    if (s.isEmpty()) return {};
    if (s.contains(QLatin1String("date("), Qt::CaseInsensitive)) return "today";
    if (s.startsWith(QLatin1Char('\'')))
        return s.mid(1, s.size() - 2).replace(QLatin1String("''"), QLatin1String("'")).toStdString();
    switch (old.kind) {
    case Kind::Numeric:
        // The stored number gets its meaning from the column's old decimals, so the new count must
        // not be used here.
        return Decimal::fromStored(s.toLongLong(), old.decimals).toString();
    case Kind::Logical:
        return s == QLatin1String("1") ? "true" : "false";
    default:
        return s.toStdString();
    }
}

// Takes the table exclusively, reads what the old columns were, then changes them in a fixed order
// inside one WriteScope, which is committed only after the last step. The order matters because
// the early steps address columns by their old names and the later ones by their new names.
void restructureStored(TableFile& file, const std::vector<NewColumn>& columns) {
    store::Connection& c = file.connection();
    const QString& schema = file.schema();
    const QString table = file.name();
    store::TableLock lock(c.file(schema), table);
    if (!lock.tryUse(store::Use::Exclusive))
        throw Error(ErrorCode::InUse,
                    QStringLiteral("Tabelo %1 ima odprto druga postaja ali okno").arg(table), {}, table);
    // Read once the table is held exclusively, so the steps below go by the layout as it stands
    // under the lock.
    store::LayoutPtr now = file.table().layout();
    // Defaults by old name in lower case. They are collected before any column is dropped or
    // renamed, because afterwards the table no longer lists them under these names.
    std::map<QString, QString> defaults;
    {
        store::Statement st = c.prepare("SELECT name, dflt_value FROM pragma_table_xinfo(?1, ?2)");
        st.bind(1, table).bind(2, schema);
        while (st.step())
            defaults[st.text(0).toLower()] = st.isNull(1) ? QString() : st.text(1);
    }
    auto run = [&](const QString& sql) {
        QByteArray b = sql.toUtf8();
        c.exec({b.constData(), size_t(b.size())});
    };
    const QString qualified = store::quoted(schema) + '.' + store::quoted(table);
    // The wanted column that continues an old one, or null when the old one is to go. The pointer
    // leads into `columns` and is not owned.
    auto kept = [&](const store::Column& old) -> const NewColumn* {
        for (const NewColumn& n : columns)
            if (n.from.compare(old.name, Qt::CaseInsensitive) == 0) return &n;
        return nullptr;
    };

    store::WriteScope scope(c);
    // Text is cut first, while the old names still hold and before the column is declared
    // narrower. With a new width of 5, 'abcd efg' is cut to 'abcd ' and rtrim leaves 'abcd'. Rows
    // that already fit are not touched.
    for (const store::Column& old : now->columns()) {
        const NewColumn* n = kept(old);
        if (n && old.kind == Kind::Char && n->width < old.width)
            run(QStringLiteral("UPDATE %1 SET %2 = rtrim(substr(%2, 1, %3)) WHERE length(%2) > %3")
                    .arg(qualified, store::quoted(old.name))
                    .arg(n->width));
    }
    // Dropping comes before renaming, so that a kept column can take the name of a removed one.
    for (const store::Column& old : now->columns())
        if (!kept(old))
            run(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(qualified, store::quoted(old.name)));
    for (const store::Column& old : now->columns())
        if (const NewColumn* n = kept(old); n && n->name.toLower() != old.name)
            run(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                    .arg(qualified, store::quoted(old.name), store::quoted(n->name.toLower())));
    // Sizes change after the renames, since changeColumn is given the new name, whereas the
    // default is still looked up by the old one. The default is passed along so that the new
    // declaration carries it on.
    for (const store::Column& old : now->columns()) {
        const NewColumn* n = kept(old);
        if (!n || old.foreign || !resized(*n, old)) continue;
        Declared d{n->name.toLower().toStdString(), declaredDefault(defaults[old.name], old), n->kind,
                   n->width, n->decimals};
        store::changeColumn(c, schema, table, d.def());
    }
    // New columns come last, so they can take a name that a dropped or renamed column has given
    // up. They are declared without a default.
    for (const NewColumn& n : columns)
        if (n.from.isEmpty()) {
            Declared d{n.name.toLower().toStdString(), {}, n.kind, n.width, n.decimals};
            store::addColumn(c, schema, table, d.def());
        }
    scope.commit();
    file.reopen();
}

} // namespace

// The check stands before either path, so a bad list is refused before the file is closed or
// anything is written, also when a caller comes here without asking about losses.
void restructure(TableFile& file, const std::vector<NewColumn>& columns) {
    check(columns, *file.table().layout(), file.isFree());
    if (file.isFree())
        restructureFree(file, columns);
    else
        restructureStored(file, columns);
}

// The whole table is scanned before the first question appears. Each loss is asked about
// separately, and a single no ends everything with false. True means that the change has been
// carried out, also when there was nothing to ask; errors pass through to the caller.
bool changeStructure(TableFile& file, const std::vector<NewColumn>& columns, Prompter& prompter) {
    for (const Loss& loss : losses(file, columns))
        if (!prompter.yes(QStringLiteral("Spremeni strukturo"), loss.question(), Answer::No, Icon::Warning))
            return false;
    restructure(file, columns);
    return true;
}

} // namespace zop::books::console
