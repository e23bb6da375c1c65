// The currency book and its JSON form.
#include "profile/EconomyLedger.h"

#include <nlohmann/json.hpp>

namespace lanebound {

// Opening 100, 50 credited by one source and 30 debited by another give 120.
long long EconomyLedger::Book::Closing() const {
    long long total = opening;
    for (const auto& [source, totals] : bySource) total += totals.credited - totals.debited;
    return total;
}

// Puts the new name in the shared ledger and keeps the old one for the destructor, so scopes can
// nest. They must end in reverse order of creation, as local objects do.
EconomyLedger::Source::Source(std::string name) : _previous(std::move(Shared()._source)) { Shared()._source = std::move(name); }

EconomyLedger::Source::~Source() { Shared()._source = std::move(_previous); }

EconomyLedger& EconomyLedger::Shared() {
    static EconomyLedger ledger;
    return ledger;
}

// Starts fresh books and an empty purchase list. Until the first call, Record and RecordPurchase
// ignore what they are given.
void EconomyLedger::Open(long long coins, long long keys, long long fragments) {
    _open = true;
    _purchases.clear();
    // Record indexes the books by the numeric value of Currency, so this order must match the
    // enum.
    const long long openings[3] = {coins, keys, fragments};
    for (int i = 0; i < 3; ++i) _books[i] = Book{openings[i], {}};
}

void EconomyLedger::Record(Currency currency, long long before, long long after) {
    // Leaving early on an unchanged amount also avoids an empty entry, since the lookup below
    // creates the source when it is new.
    if (!_open || before == after) return;
    Totals& totals = _books[static_cast<int>(currency)].bySource[_source];
    // Both totals grow as positive numbers: a fall from 80 to 50 adds 30 to debited.
    if (after > before) totals.credited += after - before;
    else totals.debited += before - after;
}

void EconomyLedger::RecordPurchase(std::string item, std::string currency, int price) {
    // Only lists the purchase; the books change through Record alone.
    if (_open) _purchases.push_back({std::move(item), std::move(currency), price});
}

const char* EconomyLedger::Name(Currency currency) {
    switch (currency) {
    case Currency::coins: return "coins";
    case Currency::keys: return "keys";
    case Currency::fragments: return "fragments";
    }
    return "?";
}

std::string EconomyLedger::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (Currency currency : {Currency::coins, Currency::keys, Currency::fragments}) {
        const Book& book = Of(currency);
        nlohmann::ordered_json credits = nlohmann::ordered_json::object();
        nlohmann::ordered_json debits = nlohmann::ordered_json::object();
        for (const auto& [source, totals] : book.bySource) {
            // Zero totals are left out, so a source that only paid in does not appear among the
            // debits.
            if (totals.credited) credits[source] = totals.credited;
            if (totals.debited) debits[source] = totals.debited;
        }
        out[Name(currency)] = {{"opening", book.opening}, {"credits", credits}, {"debits", debits}, {"closing", book.Closing()}};
    }
    return out.dump();
}

std::string EconomyLedger::PurchasesJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Purchase& purchase : _purchases) {
        out.push_back({{"item", purchase.item}, {"currency", purchase.currency}, {"price", purchase.price}});
    }
    return out.dump();
}

} // namespace lanebound
