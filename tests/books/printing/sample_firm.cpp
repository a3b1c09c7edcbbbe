/*
 * Builds the firm and opens its connection on the first call, then hands out the same static
 * object, so the tests of one process share one database.
 */
#include "sample_firm.h"

#include "books/sample/sample.h"
#include "books/schema/tables.h"
#include "books/setup/installation.h"

namespace zop::books::printing::test {

SampleFirm& sampleFirm() {
    // Members go in reverse order of declaration: the connection closes before the folder is
    // deleted.
    static SampleFirm firm;
    if (!firm.installation) {
        SampleFirm* f = &firm;
        books::setup::Options o;
        o.year = books::sample::defaultDataFolder();
        o.password = QStringLiteral("geslo");
        o.report = [](const QString&) {};
        books::setup::createInstallation(f->dir.path(), o);
        f->installation = std::make_unique<store::Installation>(f->dir.path());
        books::sample::addSample(*f->installation, o.year, 1500);
        f->data = o.year;
        static const TableDef* const movements[] = {&tables::temp}; // for MALOTRDE, as a station has it
        f->connection = f->installation->connect(o.year, movements);
    }
    return firm;
}

} // namespace zop::books::printing::test
