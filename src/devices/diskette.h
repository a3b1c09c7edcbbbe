#pragma once
// A step that needs a diskette in drive a: asks for one when it is missing.
#include "core/prompt.h"

namespace zop::devices {

// "Vstavi disketo " (title "Ni diskete", OK and Cancel, stop sign): true to try the step again,
// false when the user gave up, so that the caller stops.
bool check(Prompter& prompter);

} // namespace zop::devices
