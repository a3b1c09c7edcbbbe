/*
 * Prints article labels through a vendor library that is loaded for one call of printOnCitoh and
 * unloaded on each way out of it. load finds the library, Ez495::bind fills the function pointers,
 * and the printer is asked once whether it is ready before the first label goes out. The outcome
 * comes back as a CitohResult, which citohMessage turns into the text for the user.
 */
#include "devices/citoh.h"

#include "core/codepage.h"

#include <QDir>
#include <QLibrary>
#include <memory>

namespace zop::devices {

namespace {

// The library's functions as its maker declares them.
struct Ez495 {
    using Str1 = void (*)(const char*);
    using Int6 = void (*)(int, int, int, int, int, int);
    using Text = void (*)(int, int, const char*, const char*);
    using None = void (*)();
    using Str4 = void (*)(const char*, const char*, const char*, const char*);
    using Str7 = void (*)(const char*, const char*, const char*, const char*, const char*, const char*,
                          const char*);
    using Ready = int (*)();

    // Null until bind fills them, and valid just as long as the library stays loaded.
    Str1 openport = nullptr;
    Int6 setup = nullptr;
    Text ecTextOut = nullptr;
    None formfeed = nullptr;
    None closeport = nullptr;
    Str4 printfont = nullptr;
    Str1 forward = nullptr;
    Str1 backward = nullptr;
    Str7 printbar = nullptr;
    Ready isready = nullptr;

    // Every function bound, or false.
    bool bind(QLibrary& lib) {
        // The cast takes its type from the member passed in. resolve returns an untyped address,
        // so a signature declared wrongly above would compile and fail only when called.
        auto get = [&lib](auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(lib.resolve(name));
            return f != nullptr;
        };
        // All ten are asked for, whichever fails first.
        const bool bound[] = {get(openport, "openport"),   get(setup, "setup"),
                              get(ecTextOut, "ecTextOut"), get(formfeed, "formfeed"),
                              get(closeport, "closeport"), get(printfont, "printfont"),
                              get(forward, "forward"),     get(backward, "backward"),
                              get(printbar, "printbar"),   get(isready, "isready")};
        for (bool b : bound)
            if (!b) return false;
        return true;
    }
};

// In the device folder, else by name where the system finds libraries.
bool load(QLibrary& lib, const QString& devicesFolder) {
    if (!devicesFolder.isEmpty()) {
        // The name has no suffix; QLibrary tries the platform's own. A failed load here falls
        // through to the search by bare name.
        lib.setFileName(QDir(devicesFolder).filePath(QString::fromLatin1(citohLibrary)));
        if (lib.load()) return true;
    }
    lib.setFileName(QString::fromLatin1(citohLibrary));
    return lib.load();
}

// Pads or cuts to exactly `width` characters before encoding: at width 5, "ABC" gets two spaces
// and "ABCDEFG" becomes "ABCDE".
QByteArray padded(const QString& text, int width) {
    return encode(text.leftJustified(width, u' ', true), CodePage::Cp1250);
}

// 1234.5 becomes "1234.50", is padded on the left to 10 characters and ends as 14 with the
// currency. A longer price is not cut.
QByteArray price(const Decimal& d) {
    return QByteArray::fromStdString(d.rounded(2).toString(2)).rightJustified(10, ' ') + " SIT";
}

} // namespace

CitohResult printOnCitoh(const QString& devicesFolder, const std::vector<CitohLabel>& labels) {
    QLibrary lib;
    Ez495 f;
    if (!load(lib, devicesFolder) || !f.bind(lib)) {
        lib.unload();
        return CitohResult::NoLibrary;
    }
    // Only 1 counts as ready. With no labels this is still asked, and the result is then Printed.
    if (f.isready() != 1) {
        lib.unload();
        return CitohResult::NotReady;
    }
    // The arrays are named so that the pointers from constData() stay valid through the calls
    // below.
    for (const CitohLabel& l : labels) {
        const QByteArray code = padded(l.sif_ar, 13), name = padded(l.naz_ar, 30),
                         amount = price(l.mpcena_ar);
        f.openport("0");
        f.setup(12, 5, 2, 0, 3, 0);
        f.forward("5");
        f.printbar("39", "E", "1", "2", "1", code.constData(), "1");
        f.ecTextOut(300, 20, "Arial CE", name.constData());
        f.ecTextOut(320, 20, "Arial CE", amount.constData());
        f.forward("40");
    }
    // After this the pointers in `f` must not be called.
    lib.unload();
    return CitohResult::Printed;
}

QString citohMessage(CitohResult result) {
    switch (result) {
    case CitohResult::Printed:
        return {};
    case CitohResult::NoLibrary:
        return QStringLiteral("FAILURE!!");
    case CitohResult::NotReady:
        return QStringLiteral("PRINTER ERROR");
    }
    // Reached only by a value outside the enumerators; with no default above, a compiler can warn
    // when a new one is not handled.
    return {};
}

} // namespace zop::devices
