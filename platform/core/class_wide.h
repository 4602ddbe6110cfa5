#pragma once
// Class-wide values (a component's live `instance`, a panel index that outlives scene loads).
// Every one is declared through ClassWide so that ResetAll() can bring them all back to their
// first value, as a new run of the program would see them.
//
//   static inline ClassWide<Ref<UiManager>> instance;
//   static inline ClassWide<int> _currentIndex{0};
//
// A ClassWide reads and writes like its value: `if (!instance)`, `instance == this`,
// `instance.live()` (the live target of a Ref, or null),
// `++_currentIndex`, `score += 10`, `title + " 2"`, `index < 3` need no get().
#include <compare>
#include <ostream>
#include <type_traits>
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

template <class U>
concept NotClassWide = !std::is_base_of_v<ClassWideBase, std::remove_cvref_t<U>>;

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

    // For a class-wide Ref: what it points at while that lives, else null.
    auto live() const
        requires requires(const T& v) { v.get(); }
    {
        return value_.get();
    }

    // For values that are tested but do not turn into bool by themselves (a Ref); numbers and
    // flags already do through the conversion above.
    explicit operator bool() const
        requires(!std::is_convertible_v<const T&, bool>) && requires(const T& v) { static_cast<bool>(v); }
    {
        return static_cast<bool>(value_);
    }

    ClassWide& operator++()
        requires requires(T& v) { ++v; }
    {
        ++value_;
        return *this;
    }
    ClassWide& operator--()
        requires requires(T& v) { --v; }
    {
        --value_;
        return *this;
    }
    T operator++(int)
        requires requires(T& v) { ++v; }
    {
        T before = value_;
        ++value_;
        return before;
    }
    T operator--(int)
        requires requires(T& v) { --v; }
    {
        T before = value_;
        --value_;
        return before;
    }
    template <NotClassWide U>
        requires requires(T& v, const U& u) { v += u; }
    ClassWide& operator+=(const U& u) {
        value_ += u;
        return *this;
    }
    template <NotClassWide U>
        requires requires(T& v, const U& u) { v -= u; }
    ClassWide& operator-=(const U& u) {
        value_ -= u;
        return *this;
    }
    template <NotClassWide U>
        requires requires(T& v, const U& u) { v *= u; }
    ClassWide& operator*=(const U& u) {
        value_ *= u;
        return *this;
    }
    template <NotClassWide U>
        requires requires(T& v, const U& u) { v /= u; }
    ClassWide& operator/=(const U& u) {
        value_ /= u;
        return *this;
    }

    // Comparisons with a value (!= and the reversed forms follow from these).
    template <NotClassWide U>
        requires requires(const T& t, const U& u) { t == u; }
    friend bool operator==(const ClassWide& a, const U& b) {
        return a.value_ == b;
    }
    template <NotClassWide U>
        requires requires(const T& t, const U& u) { t <=> u; }
    friend auto operator<=>(const ClassWide& a, const U& b) {
        return a.value_ <=> b;
    }
    // Joining texts (and adding numbers) on either side.
    template <NotClassWide U>
        requires requires(const T& t, const U& u) { t + u; }
    friend auto operator+(const ClassWide& a, const U& b) {
        return a.value_ + b;
    }
    template <NotClassWide U>
        requires requires(const U& u, const T& t) { u + t; }
    friend auto operator+(const U& a, const ClassWide& b) {
        return a + b.value_;
    }
    friend std::ostream& operator<<(std::ostream& os, const ClassWide& v)
        requires requires(std::ostream& s, const T& t) { s << t; }
    {
        return os << v.value_;
    }

protected:
    void Reset() override { value_ = initial_; }

private:
    T value_{};
    T initial_{};
};

}  // namespace sj
