#include "windows/tools/orodpis.h"

#include "books/station.h"
#include "books/tools/write_off.h"
#include "core/errhand.h"

namespace zop::windows::tools {

Orodpis::Orodpis(books::Station& station, QWidget* parent)
    : BatchPicker(QStringLiteral("Odpisovanje"), QStringLiteral("orodpis"),
                  books::tools::notesToWriteOff(station.connection()), {QStringLiteral("Odpiši"), "odpisi"},
                  parent)
    , station_(station) {}

// The window closes after a refusal too: the batch was rolled back whole.
bool Orodpis::act(const std::vector<std::int64_t>& chosen) {
    try {
        const books::tools::WriteOff done = books::tools::writeOff(station_.connection(), chosen);
        if (!done.done) {
            station_.prompter().message(QStringLiteral("Napaka!"),
                                        QStringLiteral("Dobavnica št. ") +
                                            QString::number(done.refused).rightJustified(10));
        }
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
        return false;
    }
    return true;
}

} // namespace zop::windows::tools
