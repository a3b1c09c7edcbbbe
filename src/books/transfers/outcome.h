#pragma once
// What one hand-over of an invoice came to, and what the user is to be told of it afterwards.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zop::books::transfers {

struct HandOver {
    enum Status {
        Done,      // rows written and the invoice marked, together
        Already,   // marked already, maybe by another station a moment ago: nothing written
        NoLines,   // its delivery notes have no lines: nothing written, left unmarked
        NoInvoice, // not stored (deleted, or never saved)
        NoTarget,  // the ledger's or the register's files are missing: nothing done
    };
    Status status = NoInvoice;
    std::int64_t invoice = 0;
    int leftOut = 0;           // lines whose tax code (or rate) no column takes
    bool byRate = false;       // lines were classed by their rate, not their tax code
    QStringList emptyAccounts; // settings columns left empty while their amount is not 0
    QString target;            // for NoTarget: the whole message, naming what is missing
};

// Sentences for the user, one for each thing worth telling: a target missing, lines left out,
// a posting out of balance. None for a plain success, nor for what was not handed over at all.
QStringList notes(const HandOver& h);

} // namespace zop::books::transfers
