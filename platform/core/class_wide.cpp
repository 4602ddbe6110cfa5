/*
 * Keeps a list of the living class-wide values so that one call resets them.
 */
#include "platform/core/class_wide.h"

#include <algorithm>
#include <vector>

namespace sj {
namespace {
std::vector<ClassWideBase*>& All() {
    // Built on first use, so values constructed during static initialization in any file can
    // register.
    static std::vector<ClassWideBase*> all;
    return all;
}
}  // namespace

ClassWideBase::ClassWideBase() { All().push_back(this); }
ClassWideBase::~ClassWideBase() { std::erase(All(), this); }

void ClassWideBase::ResetAll() {
    for (ClassWideBase* v : All()) v->Reset();
}

}  // namespace sj
