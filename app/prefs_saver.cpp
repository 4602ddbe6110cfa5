/*
 * Hands each frame's end to Prefs::Flush and keeps no timer here.
 */
#include "app/prefs_saver.h"

#include "platform/prefs/prefs.h"

namespace sj {

void PrefsSaver::EndOfFrame() { Prefs::Flush(); }

}  // namespace sj
