#pragma once
// What a record needs of its table: the layout, the code page and the memo file.
#include "dbf/field.h"
#include "dbf/memo.h"

#include <QHash>
#include <memory>

namespace zop::dbf::detail {

struct Shape {
    QString path;
    Format format;
    CodePage codePage = CodePage::Cp1250;
    QList<Field> stored; // every column in the file, system ones included
    QList<int> visible;  // indexes into `stored` of the columns a caller sees
    QList<Field> fields; // the visible columns
    QHash<QString, int> byName;
    int nullFlags = -1; // index into `stored`
    int recordLength = 0;
    std::shared_ptr<MemoFile> memo;

    int indexOf(QStringView name) const { return byName.value(name.toString().toLower(), -1); }
};

std::shared_ptr<Shape> makeShape(const QString& path, const Format& format, CodePage cp, QList<Field> stored,
                                 int nullFlags, int recordLength, std::shared_ptr<MemoFile> memo);

} // namespace zop::dbf::detail
