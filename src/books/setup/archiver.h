#pragma once
// The archiver that backups run: a small script over `zip` that takes an archiver's usual
// arguments, "-a", the archive without its extension, then file patterns. It makes <archive>.zip
// of the files that match, under their bare names, the patterns matching in any letter case.
#include <QString>

namespace zop::books::setup {

// Where an installation keeps it, from its folder.
inline constexpr const char* archiverPath = "naprave/zop-zip";

// Writes the script to `file`, executable.
void installArchiver(const QString& file);

} // namespace zop::books::setup
