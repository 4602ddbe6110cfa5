#pragma once
// One action's writes to the saved progress, all on disk or none of it: every Prefs write made
// while one of these lives reaches the file in a single commit when the outermost one ends. A
// scope inside another joins it. Reads see each write at once, as always.
//
//   void Shop::Buy() {
//       const PrefsTransaction purchase;
//       AddToBalance(keys::Cash, -price);
//       Prefs::SetInt(keys::PlayerOwned(animal), 1);
//   }  // both values on disk here, or neither
namespace sj {

class PrefsTransaction {
public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;
};

}  // namespace sj
