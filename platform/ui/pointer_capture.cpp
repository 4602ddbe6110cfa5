/*
 * Lets one pointer at a time drive a control, clearing the stored id before calling Released so
 * that held() is already false inside it.
 */
#include "platform/ui/pointer_capture.h"

namespace sj {

void PointerCapture::OnPointerDown(const PointerEvent& e) {
    if (held()) return;
    pointer_ = e.pointerId;
    Captured(e);
}

void PointerCapture::OnDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) Moved(e);
}

void PointerCapture::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    Released();
}

void PointerCapture::OnDisable() {
    if (!held()) return;
    pointer_ = kNoPointer;
    Released();
}

}  // namespace sj
