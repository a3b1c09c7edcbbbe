// One year transfer on an installation, as the window runs it, for a test that kills it anywhere:
//   year-runner FOLDER DATAFOLDER [STEP]
// With STEP the process dies at once when the transfer reports that step (4: just after its commit).
#include "books/station.h"
#include "books/transfers/year_transfer.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <cstdio>
#include <cstdlib>

namespace {

class NoQuestions final : public zop::Prompter {
public:
    zop::Reply ask(const zop::Prompt&) override { std::_Exit(3); } // the rule asks nothing
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    const int dieAt = argc == 4 ? std::atoi(argv[3]) : 0;
    const QString folder = QString::fromLocal8Bit(argv[1]), year = QString::fromLocal8Bit(argv[2]);
    zop::store::Installation installation(folder);
    const QString data = folder + '/' + year;
    auto c = installation.connect(data);
    NoQuestions prompts;
    zop::books::Station station(installation, data, *c, prompts);
    try {
        zop::books::transfers::YearTransfer(station).run([dieAt](int step, int) {
            if (step == dieAt) std::_Exit(9);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
