#pragma once
// Finding and reading a layout file (.frx, TOML) with the pieces it includes.
#include "report/definition.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zop::report {

// Looks for a layout by name, in any letter case, in each folder in turn and then among the layouts
// that come with the program; so a copy in the data folder or in common/ takes the place of a shipped one.
class Finder {
public:
    explicit Finder(QStringList folders = {});
    // The file of the layout, or nothing. A name with a folder in it is taken as a path.
    std::optional<QString> find(const QString& name) const;
    // Where the shipped layouts lie.
    static QString shipped();

    // Asked for a layout that is nowhere (a file dialog); no answer, or none set, refuses the print.
    std::function<std::optional<QString>(const QString& name)> ask;

private:
    QStringList folders_;
};

// Reads the layout named `name`; a fault is an Error whose message names the file and the line.
std::unique_ptr<Definition> loadLayout(const QString& name, const Finder& finder);
// The same over a text in memory, as if it were the file `path`.
std::unique_ptr<Definition> parseLayout(const QByteArray& text, const QString& path, const Finder& finder);

} // namespace zop::report
