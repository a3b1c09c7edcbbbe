/*
 * Decides what a lookup box does with a typed code. checkCode sends articles through the check
 * digit, an exact search and then the scale label, while partners and accounts get one search. The
 * cursor is moved by the search and then handed to the window's hook, so the hook reads the row
 * just found. The answer goes back as a CheckResult, and the control does the rest.
 */
#include "books/lookup.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"

namespace zop::books {

const CodeListInfo& codeList(CodeList list) {
    static const CodeListInfo partners{&tables::part, QStringLiteral("sif_pp"), 10,
                                       QStringLiteral("isci_pp")};
    static const CodeListInfo articles{&tables::arti, QStringLiteral("sif_ar"), 13,
                                       QStringLiteral("isci_ar")};
    static const CodeListInfo accounts{&tables::kopl, QStringLiteral("sif_kon"), 10,
                                       QStringLiteral("isci_kon")};
    switch (list) {
    case CodeList::Partners:
        return partners;
    case CodeList::Articles:
        return articles;
    case CodeList::Accounts:
        break;
    }
    // Accounts leave the switch by break, so every path returns a list.
    return accounts;
}

namespace {

int digitAt(const QString& code, int i) {
    // Past the end the null character stands in, which is no digit and so gives 0; short codes
    // need no length test.
    QChar c = i < code.size() ? code[i] : QChar();
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

bool isWeighed(store::Cursor& table) {
    return !table.atEnd() && table[col::vnos_teze];
}

} // namespace

// Weights alternate 1 and 3 from the left. For 123456789012 the sum is 26 + 22 x 3 = 92, and 1000
// - 92 = 908 gives 8. The sum is at most 216, so the subtraction stays positive.
int codeCheckDigit(const QString& code) {
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digitAt(code, i) * (i % 2 ? 3 : 1);
    return (1000 - sum) % 10;
}

std::optional<int> wrongCheckDigit(const QString& code) {
    QString c = code.trimmed();
    if (c.size() != 13) return std::nullopt;
    int right = codeCheckDigit(c);
    if (digitAt(c, 12) == right) return std::nullopt;
    return right;
}

Decimal scaleQuantity(const QString& label, const Decimal& retailPrice) {
    Decimal price(0);
    // Positions 7 to 11 hold the price; the check digit at 12 is left out. Digits 01250 with a
    // retail price of 5 give 1250 / 50 = 25.
    for (int i = 7; i < 12; ++i)
        price = price * 10 + digitAt(label, i);
    Decimal per = retailPrice * 10;
    return per.isZero() ? Decimal(0) : price / per;
}

QString belowMinimum(const store::Row& article) {
    // With a minimum of 6, a stock of 5 gives no warning and 4 does.
    if (!(article[col::sta_ar] + 1 < article[col::min_ar])) return {};
    const store::Layout& l = *article.layout();
    auto full = [&](TextCol key) {
        return article[key].leftJustified(l.column(l.indexOf(key)).width, QLatin1Char(' '));
    };
    return full(col::sif_ar) + QLatin1Char(' ') + full(col::naz_ar) +
           QStringLiteral(" Zaloga manjša od minimalne !");
}

namespace {

CheckResult checkPartnerOrAccount(CodeList list, store::Cursor& table, const QString& code, bool dodaj,
                                  const Valid& valid) {
    CheckResult r;
    bool found = table.find(code.left(codeList(list).compared));
    if (!found && !dodaj) {
        // The hook is not asked on this path.
        r.pickerNext = true; // accepted as typed: the next Tab or Enter lands on "..."
        return r;
    }
    // A window without a hook accepts everything.
    r.accepted = !valid || valid({found ? Hit::Found : Hit::NotFound, table, code});
    r.refresh = r.accepted;
    return r;
}

// A code shorter than seven characters stands for itself: the seven are that code and blanks.
bool findSeven(store::Cursor& table, const QString& code) {
    return code.size() < 7 ? table.find(code) : table.find(code.left(7), true);
}

CheckResult checkArticle(store::Cursor& table, const QString& code, bool dodaj, Prompter& prompter,
                         const Valid& valid) {
    CheckResult r;
    // Tested before any search, so a mistyped 13-character code never reaches the hook.
    if (auto right = wrongCheckDigit(code)) {
        prompter.error(QStringLiteral("Zadnja številka mora biti ") + QString::number(*right));
        r.accepted = false;
        r.refresh = false;
        return r;
    }
    bool found = table.find(code.left(13));
    if (!found && !dodaj) {
        // The order matters: findSeven places the cursor, isWeighed reads that row, and the hook
        // is asked last. If one fails, the code is treated as not in the list.
        if (findSeven(table, code) && isWeighed(table) && (!valid || valid({Hit::Weighed, table, code}))) {
            // The weighed article's own code, not the label's first seven characters: what the line
            // carries is the code of the row it was priced from.
            r.cutTo = table[col::sif_ar].trimmed();
            r.refresh = false;
            return r;
        }
        r.pickerNext = true;
    } else {
        r.accepted = !valid || valid({found ? Hit::Found : Hit::NotFound, table, code});
        // A refusal also points to the picker, unlike for partners and accounts.
        r.pickerNext = !r.accepted;
        if (!r.accepted) {
            r.refresh = false;
            return r;
        }
    }
    if (!table.atEnd()) r.warning = belowMinimum(table.row());
    return r;
}

} // namespace

CheckResult checkCode(CodeList list, store::Cursor& table, const QString& code, bool dodaj,
                      Prompter& prompter, const Valid& valid) {
    if (list == CodeList::Articles) return checkArticle(table, code, dodaj, prompter, valid);
    return checkPartnerOrAccount(list, table, code, dodaj, valid);
}

} // namespace zop::books
