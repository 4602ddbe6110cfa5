#pragma once
// Class-wide values (a component's live `instance`, a panel index that outlives scene loads).
// Every one is declared through ClassWide so that ResetAll() can bring them all back to their
// first value, as a new run of the program would see them.
//
//   static inline ClassWide<Ref<UiManager>> instance;
//   static inline ClassWide<int> _currentIndex{0};
#include <utility>

namespace sj {

class ClassWideBase {
public:
    static void ResetAll();

protected:
    ClassWideBase();
    ~ClassWideBase();
    ClassWideBase(const ClassWideBase&) = delete;
    ClassWideBase& operator=(const ClassWideBase&) = delete;
    virtual void Reset() = 0;
};

template <class T>
class ClassWide : public ClassWideBase {
public:
    ClassWide() = default;
    ClassWide(T initial) : value_(initial), initial_(std::move(initial)) {}

    ClassWide& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    T& get() { return value_; }
    // For a Ref, -> reaches the referenced object; for anything else, the value itself.
    decltype(auto) operator->() const {
        if constexpr (requires { value_.operator->(); }) return (value_);
        else return &value_;
    }
    decltype(auto) operator->() {
        if constexpr (requires { value_.operator->(); }) return (value_);
        else return &value_;
    }

protected:
    void Reset() override { value_ = initial_; }

private:
    T value_{};
    T initial_{};
};

}  // namespace sj
