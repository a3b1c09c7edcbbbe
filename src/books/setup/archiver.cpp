/*
 * Holds a shell script as text and writes it out as an executable file. When run, the script
 * collects the matching files in a temporary list, zips them into a .part file and renames that
 * over the archive. A folder that does not exist is skipped, and when nothing matches it exits
 * with 3 and leaves an earlier archive alone.
 */
#include "books/setup/archiver.h"

#include "core/error.h"

#include <QFile>

namespace zop::books::setup {

namespace {

// Written aside and renamed into place, so that an archive is whole or not there at all.
constexpr char script[] = R"zip(#!/bin/sh
# zop-zip -a ARCHIVE PATTERN...: ARCHIVE.zip of the files that match, under their bare names.
set -eu
if [ "$#" -lt 3 ] || [ "$1" != "-a" ]; then
  echo "uporaba: zop-zip -a ARHIV VZOREC..." >&2
  exit 2
fi
archive=$2
shift 2
command -v zip >/dev/null 2>&1 || { echo "zop-zip: programa zip ni" >&2; exit 127; }
list=$(mktemp)
trap 'rm -f "$list" "$archive.zip.part"' EXIT
for pattern in "$@"; do
  dir=$(dirname -- "$pattern")
  [ -d "$dir" ] || continue
  find "$dir" -maxdepth 1 -type f -iname "$(basename -- "$pattern")" >>"$list"
done
if [ ! -s "$list" ]; then
  echo "zop-zip: nobena datoteka se ne ujema" >&2
  exit 3
fi
rm -f "$archive.zip.part"
zip -q -j -X "$archive.zip.part" -@ <"$list"
mv -f "$archive.zip.part" "$archive.zip"
)zip";

} // namespace

void installArchiver(const QString& file) {
    QFile f(file);
    // The size less one leaves out the literal's closing zero byte, which does not belong in a
    // script.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(script, sizeof script - 1) < 0)
        throw Error(ErrorCode::File, QStringLiteral("Ne morem zapisati %1").arg(file), {}, {});
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther |
                     QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace zop::books::setup
