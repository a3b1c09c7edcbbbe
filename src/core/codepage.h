#pragma once
// The single-byte code pages of DBF files: Windows Central European (1250), the default of free
// tables, and DOS Latin 2 (852), which an outside label program reads.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zop {

enum class CodePage { Cp1250 = 1250, Cp852 = 852 };

// One byte of the code page as a UTF-16 unit. The five bytes that 1250 leaves undefined read as
// the C1 controls of the same number, so that a foreign file still round-trips byte for byte.
char16_t decodeByte(unsigned char byte, CodePage cp);
std::optional<unsigned char> encodeChar(char16_t ch, CodePage cp);

QString decode(QByteArrayView bytes, CodePage cp);
// Throws Error (Value) naming the first character the code page lacks and, when given, the column
// and file; never puts '?' in its place.
QByteArray encode(QStringView text, CodePage cp, const QString& column = {}, const QString& file = {});

QString codePageName(CodePage cp);

} // namespace zop
