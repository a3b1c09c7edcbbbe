#pragma once
// The parts of a layout's TOML, read into a Definition.
#include "report/definition.h"
#include "report/toml_view.h"

namespace zop::report {

void readDefinition(const Node& root, Definition& def);
void readPage(const Node& n, Definition& def);
void readLabels(const Node& n, Definition& def);
// A band: one line as a text, a list of lines, or a table with `lines` and its switches.
Band readBand(const Node& n, const Definition& def, const char* name);
Template parseTemplate(const QString& text, const Where& where);
ExprPtr expression(const Node& n, const char* key);

} // namespace zop::report
