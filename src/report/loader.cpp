// A layout file and its includes -> Definition. Every value is checked where it is read, so that a
// fault names its own file and line.
#include "core/error.h"
#include "report/layout.h"
#include "report/read.h"
#include "report/toml_view.h"

#include <QFile>
#include <QFileInfo>
#include <list>

namespace zop::report {

namespace {

// Counted in files already open: the outermost file is read at 0, so sixteen levels of include
// below it pass and the seventeenth is refused.
constexpr int deepestInclude = 16;

class Gatherer {
public:
    explicit Gatherer(const Finder& finder)
        : finder_(finder) {}

    // Includes are gathered into the node first and the file's own table is laid over them
    // afterwards; swapping the two would reverse which comes on top. The `include` key is then
    // taken out, so it does not reach `readDefinition`.
    void file(const QByteArray& text, const QString& path, Node& into) {
        if (stack_.size() > deepestInclude) fail({path, 0}, QStringLiteral("preveč gnezdenih vključitev"));
        stack_.push_back(QFileInfo(path).absoluteFilePath());
        const toml::table& doc = parse(text, path);
        if (const toml::node* inc = doc.get("include")) includes(*inc, into);
        into.overlay(doc);
        into.table.erase("include");
        std::erase(into.order, std::string("include"));
        stack_.pop_back();
    }

private:
    const toml::table& parse(const QByteArray& text, const QString& path) {
        const qsizetype nul = text.indexOf('\0');
        if (nul >= 0)
            fail({path, int(text.left(nul).count('\n')) + 1},
                 QStringLiteral("datoteka ni poročilo, ni besedilo"));
        try {
            docs_.push_back(
                toml::parse(std::string_view(text.constData(), size_t(text.size())), path.toStdString()));
        } catch (const toml::parse_error& e) {
            fail({path, int(e.source().begin.line)},
                 QStringLiteral("datoteka ni poročilo v zapisu TOML (%1)")
                     .arg(QString::fromUtf8(e.description().data(), qsizetype(e.description().size()))));
        }
        return docs_.back();
    }

    void includes(const toml::node& inc, Node& into) {
        std::vector<const toml::node*> names;
        if (const toml::array* a = inc.as_array())
            for (const toml::node& n : *a)
                names.push_back(&n);
        else
            names.push_back(&inc);
        // Names are taken in the order listed, each laid over the ones before it. An element that
        // is not a string fails at its own place in the list.
        for (const toml::node* n : names) {
            const Where at = whereOf(*n);
            const auto name = n->value<std::string>();
            if (!name) fail(at, QStringLiteral("include mora biti ime poročila ali seznam imen"));
            // Only `find` is used here; `ask` serves just the outermost layout, in `loadLayout`.
            const auto path = finder_.find(QString::fromStdString(*name));
            if (!path)
                fail(at, QStringLiteral("vključenega poročila »%1« ni").arg(QString::fromStdString(*name)));
            const QString canonical = QFileInfo(*path).absoluteFilePath();
            // The stack holds only files still being read, in the same absolute form as
            // `canonical`. Two pieces may therefore both include a third, which is then read and
            // listed twice; only a file that leads back to itself is refused.
            if (stack_.contains(canonical))
                fail(at,
                     QStringLiteral("poročilo »%1« vključuje samo sebe").arg(QString::fromStdString(*name)));
            included_ << canonical;
            file(readFile(*path), *path, into);
        }
    }

    const Finder& finder_;
    QStringList stack_;
    QStringList included_;
    // A list, because its elements stay where they are: `file` still uses its reference to one
    // document while nested includes append more.
    std::list<toml::table> docs_;

public:
    const QStringList& included() const { return included_; }
    // Static, so that `loadLayout` can read the outermost file before there is a Gatherer.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(ErrorCode::File,
                        QStringLiteral("Poročila %1 ni mogoče brati: %2").arg(path, f.errorString()),
                        QStringLiteral("Branje poročila"));
        return f.readAll();
    }
};

} // namespace

std::unique_ptr<Definition> parseLayout(const QByteArray& text, const QString& path, const Finder& finder) {
    Gatherer g(finder);
    Node root;
    root.where = {path, 1};
    g.file(text, path, root);
    // Tested after the includes are merged and `include` is erased, so a file that only includes
    // others passes if they bring something.
    if (root.table.empty()) fail({path, 1}, QStringLiteral("datoteka ni poročilo, je prazna"));
    auto def = std::make_unique<Definition>();
    def->path = path;
    def->includes = g.included();
    readDefinition(root, *def);
    return def;
}

std::unique_ptr<Definition> loadLayout(const QString& name, const Finder& finder) {
    std::optional<QString> path = finder.find(name);
    // The dialog is tried only after the search finds nothing. Without an answer the error is
    // Cancelled, unlike the File error for a layout that is found but cannot be read.
    if (!path && finder.ask) path = finder.ask(name);
    if (!path)
        throw Error(ErrorCode::Cancelled, QStringLiteral("Poročila %1 ni").arg(name),
                    QStringLiteral("Iskanje poročila"));
    return parseLayout(Gatherer::readFile(*path), *path, finder);
}

} // namespace zop::report
