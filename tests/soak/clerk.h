#pragma once
// One station of the soak: a clerk who does at random what clerks do, through the rules the
// windows call, and logs each save before and after it.
#include "soak/acks.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace zop::store {
class Connection;
class Installation;
} // namespace zop::store

namespace zop::soak {

// What the soak's stations and its check share about the installation's folder.
QString dataFolderOf(const QString& folder);
QString logPath(const QString& folder, int station);

class Clerk {
public:
    Clerk(int station, const QString& folder);
    ~Clerk();
    // One thing a clerk does; false when it failed with an error (a full disk), reported as such.
    bool act();

private:
    struct Article {
        QString code;
        Decimal rate;
    };
    struct Partner {
        QString code;
        bool vatPayer = false;
    };
    struct Document {
        QString kind;
        std::int64_t number;
    };

    int pick(int from, int to);
    const Article& article();
    Decimal discountOf(const QString& partner);
    bool receipt();
    bool deliveryNote();
    std::optional<Document> someDocument();
    bool editDocument(bool keep);
    bool deleteHeader();
    bool sale();
    bool deposit();
    bool closeDay();
    bool handOver();
    bool workOrder();
    bool save(const Expected& e, const std::function<bool()>& write, std::int64_t* given = nullptr);
    void load();

    int station_;
    QString folder_;
    QDate today_{2001, 12, 31}; // the sample firm's year
    std::unique_ptr<store::Installation> installation_;
    std::unique_ptr<store::Connection> c_;
    AckLog log_;
    std::int64_t seq_;
    std::mt19937 random_;
    std::vector<Article> articles_;
    std::vector<Partner> partners_;
    QString centre_, user_;
};

} // namespace zop::soak
