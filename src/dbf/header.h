#pragma once
// The table header: parsed with every length checked against the file, and built for our variants.
#include "dbf/field.h"

#include <QByteArray>

namespace zop::dbf {

struct Header {
    Format format;
    QDate updated;
    std::uint32_t records = 0;
    int headerLength = 0;
    int recordLength = 0;
    std::uint8_t language = 0; // language-driver byte at offset 29
    QList<Field> fields;       // system columns included
    int nullFlagsField = -1;   // index of _NullFlags in fields
};

constexpr std::uint8_t languageCp1250 = 0xC8;
constexpr std::uint8_t languageCp852 = 0x64;
constexpr int fixedHeaderLength = 32;
constexpr int backlinkLength = 263;

// Reads the whole header from `bytes` (at least the first `headerLength` bytes of the file, or
// all of a shorter file). Throws Error (FileFormat) naming `path` for anything inconsistent.
Header parseHeader(QByteArrayView bytes, std::int64_t fileSize, const QString& path);
// The number of bytes to read to parse the header (from its first 32 bytes).
int headerLengthOf(QByteArrayView first32);

std::uint8_t languageByte(CodePage cp);
// 1250 for 0xC8 and for an unmarked or unknown byte, 852 for 0x64.
CodePage codePageOf(std::uint8_t language);

// Checks names, types and widths and lays the fields out. Throws Error (Schema) naming `path`.
QList<Field> layOut(const QList<FieldSpec>& fieldSpecs, const QString& path);
QByteArray buildHeader(Variant variant, CodePage cp, const QList<Field>& fields, std::uint32_t records);
std::uint8_t versionByte(Variant variant, bool hasMemo);
void putCount(char* header, std::uint32_t records, QDate today);

} // namespace zop::dbf
