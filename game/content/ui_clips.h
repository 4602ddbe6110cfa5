#pragma once
// The interface's clips and state machines, made here and added to the asset registry (call
// before scenes load; calling again adds only what is missing). They key only scale, which an
// interface element applies about its pivot (its place is the layout's).
//   clips        "ui/pop_in" (0.35 s, grows into view), "ui/pop_out" (0.3 s, shrinks away),
//                "ui/claim_pop" (0.45 s, a mark stamped on), "ui/coin_burst" (1.2 s: the
//                children "Coin1" to "Coin8" pop up in turn, then all vanish)
//   controllers  "ui/promotion": bool close; "show" plays pop_in, "hide" pop_out while close
//                is true; "ui/claim": "claim" plays claim_pop once
#include <string>
#include <vector>

namespace sj {

void RegisterUiClips();
inline constexpr int kCoinBurstCoins = 8;

}  // namespace sj
