/*
 * Puts an Error into one line of text and shows it in a stop box with only an OK button.
 */
#include "core/errhand.h"

namespace zop {

// The first "Vrstica" carries what was attempted, the second the source line number.
QString errhandText(const Error& e) {
    return QStringLiteral("Napaka: ") + QString::number(e.number()) + u' ' + e.message() +
           QStringLiteral(" Vrstica: ") + e.attempted() + QStringLiteral(" Vrstica: ") +
           QString::number(e.where().line()) + QStringLiteral(" Procedura: ") +
           QString::fromUtf8(e.where().function_name()) + QStringLiteral(" Baza: ") + e.table();
}

void ERRHAND(Prompter& prompter, const Error& e) {
    if (e.code() == ErrorCode::Cancelled) return; // the clerk said no to a question; nothing failed
    prompter.message(QStringLiteral("Napaka"), errhandText(e), Buttons::Ok, Answer::Ok, Icon::Stop);
}

} // namespace zop
