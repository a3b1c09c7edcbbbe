#pragma once
// The columns of a DBF table and the file variants this codec writes and reads.
#include "core/codepage.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <variant>

namespace zop {
class Decimal;
}

namespace zop::dbf {

// What this codec writes. FoxPro: version 0x03, or 0xF5 with an .fpt memo file.
// DBase3: 0x03, or 0x83 with a .dbt memo file; the format outside label programs read.
enum class Variant { FoxPro, DBase3 };

enum class MemoKind { None, Fpt, Dbt3, Dbt4 };

struct Format {
    std::uint8_t version = 0x03;
    MemoKind memo = MemoKind::None;
    bool visual = false; // Visual FoxPro: 263-byte backlink, binary memo pointers, B is a double
    // Our own variants: restructure and new memos are written only to these.
    bool writable() const { return !visual && memo != MemoKind::Dbt4; }
};

// A column as it stands in a file. Types other than C N F D L M are read for import:
// I integer, Y currency, B double (Visual FoxPro) or binary memo, T date-time,
// G P W binary memos, V Q variable-length text and bytes; any other type reads as raw bytes.
struct Field {
    QString name; // lower case
    char type = 'C';
    int width = 0;
    int decimals = 0;
    int offset = 0;             // in the record, the deletion mark being byte 0
    std::uint8_t flags = 0;     // Visual FoxPro: 1 system column, 2 nullable, 4 binary
    int nullBit = -1;           // bit in _NullFlags telling the value is null
    int lengthBit = -1;         // V, Q: bit telling the value is shorter than the width
    bool binaryPointer = false; // memo pointer as a 4-byte integer instead of ten digits

    bool isSystem() const { return (flags & 1) != 0 || type == '0'; }
    bool isMemo() const;
    bool isText() const { return type == 'C' || type == 'M' || type == 'V'; }
    bool isNumber() const;
    bool isKnown() const;
};

// A column to create. Width is implied for D (8), L (1) and M (10).
struct FieldSpec {
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

} // namespace zop::dbf
