/*
 * Reveals a stored message as a growing prefix. Type stores the message and empties the display,
 * Update turns elapsed time into a character count, and Show cuts the message to that many whole
 * characters. Finish ends the run and raises onDone; Skip goes there directly, while Clear drops
 * the message without raising the event.
 */
#include "platform/packages/typewriter.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<Typewriter>("Typewriter", [](auto& t) {
    t.Field("text", &Typewriter::text);
    t.Field("charactersPerSecond", &Typewriter::charactersPerSecond);
    t.Field("useUnscaledTime", &Typewriter::useUnscaledTime);
    t.Field("onDone", &Typewriter::onDone);
    // The cast picks the one-argument overload, as the name alone would be ambiguous.
    t.Op("Type", static_cast<void (Typewriter::*)(const std::string&)>(&Typewriter::Type));
    t.Op("Clear", &Typewriter::Clear);
    t.Op("Skip", &Typewriter::Skip);
});

namespace {

// A UTF-8 continuation byte belongs to the character before it.
bool StartsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

std::size_t CountCharacters(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s) n += StartsCharacter(static_cast<unsigned char>(c)) ? 1 : 0;
    return n;
}

// The byte length of the first `characters` characters.
std::size_t PrefixBytes(const std::string& s, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // For a two-byte letter followed by "!" and characters = 1, byte 0 raises seen to 1, byte
        // 1 is a continuation, and byte 2 matches, so the prefix is 2 bytes long.
        if (StartsCharacter(static_cast<unsigned char>(s[i])) && seen++ == characters) return i;
    }
    return s.size();
}

}  // namespace

void Typewriter::Type(const std::string& message, float delay) {
    message_ = message;
    characters_ = CountCharacters(message);
    delay_ = std::isfinite(delay) && delay > 0 ? delay : 0;
    elapsed_ = 0;
    typing_ = true;
    Show(0);
    if (!Target()) Log::Warning("Typewriter on " + gameObject().name() + " has no Text to type into");
    done_ = false;
    // An empty message with a delay is left to Update, which finishes it once the delay has passed
    // because 0 of 0 characters are due.
    if (characters_ == 0 && delay_ == 0) Finish();
}

void Typewriter::Clear() {
    typing_ = false;
    done_ = false;
    message_.clear();
    characters_ = 0;
    Show(0);
}

void Typewriter::Skip() {
    if (!typing_) return;
    Show(characters_);
    Finish();
}

void Typewriter::Update() {
    if (!typing_) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed_ < delay_) return;
    const bool instant = !std::isfinite(charactersPerSecond) || charactersPerSecond <= 0;
    // At 30 characters per second and a delay of 0.5, an elapsed time of 0.75 gives floor(0.25 *
    // 30) = 7 characters.
    const double due = instant ? static_cast<double>(characters_)
                               : std::floor(static_cast<double>(elapsed_ - delay_) * charactersPerSecond);
    // Compared as a double before the cast, since converting a value too large for size_t is
    // undefined.
    const std::size_t count = due >= static_cast<double>(characters_) ? characters_ : static_cast<std::size_t>(due);
    if (count != shown_) Show(count);
    if (count == characters_) Finish();
}

void Typewriter::Finish() {
    // The state is settled before the event, so a listener may call Type for the next message
    // without having it overwritten here.
    typing_ = false;
    done_ = true;
    onDone.Invoke();
}

Text* Typewriter::Target() const {
    if (Text* t = text.get()) return t;
    return gameObject().GetComponent<Text>();
}

void Typewriter::Show(std::size_t characters) {
    // Recorded even when there is no Text, so typing still runs to its end.
    shown_ = characters;
    if (Text* t = Target()) t->text = message_.substr(0, PrefixBytes(message_, characters));
}

}  // namespace sj
