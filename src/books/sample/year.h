#pragma once
// A year of trade for the sample firm, day by day: the documents as the windows would leave them,
// each line moving the articles' live stock as it is written.
#include "books/sample/firm.h"
#include "books/sample/writer.h"

#include <deque>
#include <map>

namespace zop::books::sample {

class Year {
public:
    Year(store::Connection& c, Random& random, Firm& firm, std::int64_t movements);
    void run();
    std::int64_t movements() const { return moved_; }
    // The last number given of each document type.
    const std::map<QString, std::int64_t>& counters() const { return numbers_; }

private:
    struct OpenLine { // a line that a later document changes
        store::Row row;
        int article;
        int partner;
    };
    struct PendingOrder {
        std::int64_t number;
        int supplier;
        QDate due;
        std::vector<OpenLine> lines;
    };
    struct Note { // a delivery note not yet invoiced
        store::Row header;
    };
    struct Delivered { // a delivered line a credit note may take
        store::Row line;
        int partner;
        QString costCentre;
    };

    // calendar and shared steps
    bool isHoliday(const QDate& d) const;
    bool isWorkday(const QDate& d) const;
    bool isShopDay(const QDate& d) const;
    std::int64_t next(const char* type);
    int pickArticle();
    Decimal salesQuantity(int article, bool wholesale);
    const store::Row& partner(int i) const { return firm_.partners[size_t(i)]; }
    store::Row& article(int i) { return firm_.articles[size_t(i)]; }
    Decimal rate(int i) const { return firm_.rateOf(firm_.articles[size_t(i)]); }
    bool isVatPayer(int partner) const;
    void count(std::int64_t lines) { moved_ += lines; }

    // purchasing
    void openingBalance();
    void placeOrders(const QDate& day);
    void receiveOrders(const QDate& day);
    void directReceipt(const QDate& day);
    void consignmentReceipt(const QDate& day);
    void takeOverConsignment(const QDate& day);
    void levelPrices(const QDate& day);
    store::Row receiptHeader(const QDate& day, int supplier);
    store::Row receiptLine(const store::Row& header, int articleIndex, const Decimal& quantity,
                           const Decimal& price, const Decimal& discount, int supplier);

    // sales
    void deliveryNote(const QDate& day);
    void deliverFromLoan(const QDate& day);
    void invoiceNotes(const QDate& day);
    void creditNote(const QDate& day);
    void loan(const QDate& day);
    void serviceOrder(const QDate& day);
    void workOrders(const QDate& day);
    void inventoryCount(const QDate& day);
    store::Row deliveryHeader(const QDate& day, int customer);
    store::Row deliveryLine(std::int64_t note, const QDate& day, int customer, int articleIndex,
                            const Decimal& quantity);
    void writeDeliveryNote(store::Row& header, std::vector<store::Row>& lines, int customer);

    // retail
    void retailReceipt(const QDate& day);
    void closeDay(const QDate& day);

    store::Connection& c_;
    Random& random_;
    Firm& firm_;
    std::int64_t target_, moved_ = 0;
    std::map<QString, std::int64_t> numbers_;
    std::vector<std::int64_t> cumulativeWeights_;

    Appender zacearti_, naropart_, naroarti_, prevpart_, prevarti_, konspart_, konsarti_;
    Appender dobapart_, dobaarti_, racu_, dobrpart_, dobrarti_, revepart_, revearti_;
    Appender dobaproi_, prevproi_, servpart_, servarti_, invepart_, invearti_, malodnev_, malopolo_;
    Updater orderReceived_, consignmentLeft_, loanLeft_, noteInvoiced_;

    std::vector<PendingOrder> orders_;
    std::vector<OpenLine> consignment_, loans_;
    std::map<int, std::vector<Note>> uninvoiced_; // by customer
    std::deque<Delivered> delivered_;
    std::vector<store::Row> dayJournal_;
    int countedGroup_ = 0;
};

} // namespace zop::books::sample
