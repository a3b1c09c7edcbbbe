#pragma once
// The movement table while a run builds it: each row's bytes as TEMP stores them, in the order
// gathered, and beside them what the costing pass needs. Private to the engine.
#include "core/codepage.h"
#include "dbf/field.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zop {
class Decimal;
}

namespace zop::books::stock::detail {

// What the pass reads and writes of one row.
struct Movement {
    std::uint32_t article;       // in Articles
    std::uint32_t date;          // YYYYMMDD; 0 for none, which sorts first as blanks do
    std::int64_t prejem, izdaja; // thousandths
    std::int64_t cena;           // hundredths: the entry value, the cost after the pass
};

struct Article {
    QByteArray code; // as TEMP stores it: code page, padded; the pass sorts by these bytes
    QByteArray group;
    bool exists = false;
    bool stocked = false;
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The article list by code, and the codes the documents name that it lacks.
class Articles {
public:
    std::uint32_t add(std::string_view code, const QByteArray& encoded, Article a);
    // The article of a code, a missing one added on first sight.
    std::uint32_t find(std::string_view code, CodePage cp);
    // Without adding: for the readers that run side by side.
    std::optional<std::uint32_t> lookup(std::string_view code) const;
    Article& operator[](std::uint32_t i) { return all_[i]; }
    const Article& at(std::uint32_t i) const { return all_[i]; }
    std::size_t size() const { return all_.size(); }

private:
    std::vector<Article> all_;
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> byCode_;
};

// TEMP's columns, each with its place in a row.
struct TempColumns {
    explicit TempColumns(const QList<dbf::Field>& fields);
    dbf::Field tip_dok, sif_dok, sif_sm, sif_pp, sif_ar, naz_ar, cena, pcena, prejem, izdaja, datum_dok,
        stopnja_da, sif_gr;
    int recordLength = 1;
};

class Rows {
public:
    explicit Rows(int recordLength);
    // A new row of blanks, to be filled; its movement is filled by the caller too.
    char* add(Movement*& movement);
    std::size_t size() const { return moves_.size(); }
    void reserve(std::size_t rows) { moves_.reserve(rows); } // a piece's rows at once, not by doubling
    char* bytes(std::size_t i) { return blocks_[i / perBlock].get() + (i % perBlock) * std::size_t(length_); }
    Movement& move(std::size_t i) { return moves_[i]; }
    const Movement& move(std::size_t i) const { return moves_[i]; }

private:
    static constexpr std::size_t perBlock = 8192;
    // Blocks are mapped from the system and given back whole: blocks freed into the malloc arenas of
    // the gathering threads would stay resident after the run.
    struct Unmap {
        std::size_t bytes;
        void operator()(char* p) const;
    };
    int length_;
    std::vector<std::unique_ptr<char[], Unmap>> blocks_;
    std::vector<Movement> moves_;
};

// The rows of every source, in the order gathered: a row's number says its part and its place there,
// so the numbers sort in that order.
class AllRows {
public:
    static constexpr int partShift = 24; // parts of up to 16,777,216 rows
    std::vector<Rows> parts;

    static std::uint32_t number(std::size_t part, std::size_t i) {
        return std::uint32_t(part << partShift | i);
    }
    Movement& move(std::uint32_t n) { return parts[n >> partShift].move(n & mask); }
    char* bytes(std::uint32_t n) { return parts[n >> partShift].bytes(n & mask); }
    std::size_t size() const {
        std::size_t all = 0;
        for (const Rows& p : parts)
            all += p.size();
        return all;
    }

private:
    static constexpr std::uint32_t mask = (1u << partShift) - 1;
};

// Field writers for the rows' bytes. Text comes as SQLite stores it (UTF-8, no trailing blanks).
void putText(const dbf::Field& f, std::string_view utf8, CodePage cp, char* row, const QString& file);
void putBytes(const dbf::Field& f, const QByteArray& encoded, char* row);
// The name of a line: mostly the one the article's last line had, encoded then.
struct NameCache {
    std::string utf8;
    QByteArray stored;
};
void putName(const dbf::Field& f, std::string_view utf8, NameCache& last, CodePage cp, char* row,
             const QString& file);
void putScaled(const dbf::Field& f, std::int64_t scaled, char* row, const QString& file);
void putDecimal(const dbf::Field& f, const Decimal& d, char* row, const QString& file);
// d × 10^places, rounded; at once when it is held at those places.
std::int64_t scaledTo(const Decimal& d, int places);
// "YYYY-MM-DD" or "" to the field's YYYYMMDD or blanks; returns the date's sort key.
std::uint32_t putDate(const dbf::Field& f, std::string_view stored, char* row);

std::string_view trimmed(std::string_view s); // trailing blanks off

} // namespace zop::books::stock::detail
