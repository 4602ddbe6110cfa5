#pragma once
// Typewriter: types a message into a Text letter by letter (whole UTF-8 characters), after an
// optional start delay, at charactersPerSecond. It runs in real time by default, so a paused
// game still reads its text. Skip shows the whole message at once.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace sj {

class Text;

class Typewriter : public Behaviour {
public:
    Ref<Text> text;                   // empty: the Text on this object
    float charactersPerSecond = 30;   // not a positive number: the whole message at once
    bool useUnscaledTime = true;
    Event onDone;                     // called once each message is fully shown

    void Type(const std::string& message, float delay);
    void Type(const std::string& message) { Type(message, 0); }
    void Clear();  // stops typing and empties the text
    void Skip();   // shows the rest of the message now

    bool isTyping() const { return typing_; }
    bool isDone() const { return done_; }  // the last message has been fully shown
    const std::string& message() const { return message_; }

    void Update() override;

private:
    Text* Target() const;
    void Show(std::size_t characters);
    void Finish();

    std::string message_;
    std::size_t characters_ = 0, shown_ = 0;
    float delay_ = 0, elapsed_ = 0;
    bool typing_ = false, done_ = false;
};

}  // namespace sj
