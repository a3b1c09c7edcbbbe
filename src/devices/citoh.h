#pragma once
// The C.Itoh label printer, driven through its maker's library, which is loaded by name when a print
// starts and released after it. Every call the library gets is listed here, in the order made.
#include "core/decimal.h"

#include <QString>
#include <vector>

namespace zop::devices {

struct CitohLabel {
    QString sif_ar, naz_ar;
    Decimal mpcena_ar;
};

enum class CitohResult {
    Printed,
    NoLibrary, // the library, or one of its ten functions, could not be bound: "FAILURE!!"
    NotReady,  // the printer said it is not ready: "PRINTER ERROR"
};

// The library's name without its suffix, looked for in the installation's device folder first,
// then where the system looks for libraries.
inline constexpr const char* citohLibrary = "EZ495";

// Each label: the port opened, the page set up, a bar code of the article's code and two lines of
// text, its name and its price with " SIT". Texts reach the library in code page 1250.
CitohResult printOnCitoh(const QString& devicesFolder, const std::vector<CitohLabel>& labels);

// "FAILURE!!", "PRINTER ERROR", or empty when printed.
QString citohMessage(CitohResult result);

} // namespace zop::devices
