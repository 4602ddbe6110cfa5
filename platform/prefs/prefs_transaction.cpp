/*
 * Ties one group of Prefs writes to the object's lifetime.
 */
#include "platform/prefs/prefs_transaction.h"

#include "platform/prefs/prefs.h"

namespace sj {

PrefsTransaction::PrefsTransaction() { Prefs::BeginGroup(); }
PrefsTransaction::~PrefsTransaction() { Prefs::EndGroup(); }

}  // namespace sj
