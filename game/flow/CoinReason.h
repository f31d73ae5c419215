#pragma once
// Why the coin balance changed: the word each change carries into the analytics log's coin ledger.

namespace Game {

enum class CoinReason {
    Win,    // a won level's cash, paid by the win screen
    Owed,   // a payout an earlier run committed to and did not live to make
    Boost,  // a boost bought on the level menu
    Daily,  // a claimed daily prize
    Sell,   // a donut sold at a sell point during the run
};

constexpr const char* CoinReasonText(CoinReason reason) {
    switch (reason) {
        case CoinReason::Win: return "win";
        case CoinReason::Owed: return "owed";
        case CoinReason::Boost: return "boost";
        case CoinReason::Daily: return "daily";
        case CoinReason::Sell: return "sell";
    }
    return "unknown";
}

}  // namespace Game
