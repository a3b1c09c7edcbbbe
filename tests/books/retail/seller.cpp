// A till that keeps selling: `seller DIR DATA COUNT SEED` stores COUNT receipts of one to three
// lines on the installation in DIR, as the till stores them, and prints the lines it sold.
#include "books/retail/sale.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <QCoreApplication>
#include <cstdio>
#include <random>

using namespace zop;

// Each receipt is built line by line and stored by recordSale() on this process's own connection.
// The total is printed once at the end, and the starting test compares it with the rows in the
// journal.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) return 2;
    store::Installation installation(QString::fromLocal8Bit(argv[1]));
    auto c = installation.connect(QString::fromLocal8Bit(argv[2]));
    const int count = std::atoi(argv[3]);
    // The seed fixes the sequence of sales, so two tills given different seeds sell different
    // receipts.
    std::mt19937 random(unsigned(std::atoi(argv[4])));
    // codes and rates are read with the same index k and must stay in step: "2" goes with 8,
    // "BREZ" with 0.
    const char* codes[] = {"1", "2", "BREZ"};
    const char* rates[] = {"19", "8", "0"};
    long sold = 0;
    for (int n = 0; n < count; ++n) {
        std::vector<store::Row> lines;
        const int many = 1 + int(random() % 3);
        for (int i = 0; i < many; ++i) {
            const int k = int(random() % 3);
            store::Row l = store::SqliteTable(*c, tables::malodnev).blank(QDate(2026, 3, 11));
            l.set(col::sif_ar, QStringLiteral("A%1").arg(random() % 50));
            l.set(col::kolicina, Decimal(1 + int(random() % 4)));
            l.set(col::mpcena, Decimal::mustParse(std::to_string(1 + random() % 9999) + ".99"));
            l.set(col::rabat, Decimal(int(random() % 4) * 5));
            l.set(col::sif_da, QString::fromLatin1(codes[k]));
            l.set(col::stopnja_da, Decimal::mustParse(rates[k]));
            // The amount is stored before the discount, as recordSale() expects: it takes rabat
            // off itself.
            l.set(col::znesek, l[col::mpcena] * l[col::kolicina]);
            // The price includes the tax, so the tax is a share of 100 plus the rate: 119 at 19 %
            // holds 119 × 19 / 119 = 19.
            l.set(col::davek, (l[col::znesek] * l[col::stopnja_da] / (Decimal(100) + l[col::stopnja_da])));
            lines.push_back(std::move(l));
        }
        books::retail::Payment p;
        p.buyerKind = random() % 4 == 0 ? 2 : 1;
        books::retail::recordSale(*c, lines, p);
        // Counts lines, not receipts, and after the sale is stored.
        sold += many;
    }
    std::printf("%ld\n", sold);
    return 0;
}
