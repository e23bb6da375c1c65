// The book of every change to the three currencies (coins, keys, fragments), by where it came
// from: runs, chests, the daily award, gifts, purchases, revives. The profile's currency setters
// write into it; a caller names the source for the changes it makes with a Source scope (changes
// outside any scope are the run's: pickups and the coins banked at game over). The autoplay
// report prints it, and its opening balance plus every entry gives the balance the profile holds.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lanebound {

class EconomyLedger {
public:
    enum class Currency { coins = 0, keys = 1, fragments = 2 };

    struct Totals {
        long long credited = 0;
        long long debited = 0;
    };
    struct Book {
        long long opening = 0;
        std::map<std::string, Totals> bySource;
        long long Closing() const;
    };
    struct Purchase {
        std::string item;
        // "coins", "keys", "fragments" or the attribute-token kind ("CM", …); "free" for a video.
        std::string currency;
        int price = 0;
    };

    // Names the source of the changes made while it lives (nested scopes: the innermost wins).
    class Source {
    public:
        explicit Source(std::string name);
        ~Source();
        Source(const Source&) = delete;
        Source& operator=(const Source&) = delete;

    private:
        std::string _previous;
    };

    static EconomyLedger& Shared();

    // Starts a new book from these balances (a session begins); until then nothing is recorded.
    void Open(long long coins, long long keys, long long fragments);
    bool IsOpen() const { return _open; }
    // A currency went from `before` to `after` (the profile's setters).
    void Record(Currency currency, long long before, long long after);
    // Something was bought (in addition to the debit its price made).
    void RecordPurchase(std::string item, std::string currency, int price);

    const Book& Of(Currency currency) const { return _books[static_cast<int>(currency)]; }
    const std::vector<Purchase>& Purchases() const { return _purchases; }
    // {"coins": {"opening", "credits": {source: n}, "debits": {source: n}, "closing"}, "keys": …,
    // "fragments": …}
    std::string ToJson() const;
    std::string PurchasesJson() const;
    static const char* Name(Currency currency);

private:
    bool _open = false;
    std::string _source = "run";
    Book _books[3];
    std::vector<Purchase> _purchases;
};

} // namespace lanebound
