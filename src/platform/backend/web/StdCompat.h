#pragma once
// What the web build's C++ library (libc++ of Debian's emscripten) lacks of C++20 and the game
// uses: the floating-point std::to_chars and std::from_chars, std::bit_cast and
// std::atomic<std::shared_ptr>. The web build
// puts this header in front of every file; elsewhere the standard library's own are used and
// this adds nothing to std (the desktop tests compare the two: tests/platform/StdCompatTest).
//
// The conversions behave as the standard's do: to_chars without a format writes the shortest
// text that reads back exactly, in fixed or scientific notation, whichever is shorter (fixed on
// a tie; a whole number in fixed notation written out exactly); chars_format::fixed writes the
// shortest fixed text that reads back. from_chars takes
// an optional '-', digits with an optional point, an optional exponent (not with fixed), or
// inf, infinity, nan, nan(...) in any case; nothing else (no '+', no spaces, no hex), stops at
// the first character that does not fit, and leaves the value alone on a failure.
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

namespace jam::compat {

// Shortest digits of v that read back exactly: `digits` (no point, no sign) and the decimal
// exponent of the first digit, as printf's %e gives them.
template <class T>
void ShortestDigits(T v, std::string& digits, int& exponent) {
    char buf[64];
    const int maxDigits = std::numeric_limits<T>::max_digits10;
    for (int p = 1; p <= maxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        T back;
        if constexpr (sizeof(T) == sizeof(float))
            back = std::strtof(buf, nullptr);
        else
            back = std::strtod(buf, nullptr);
        if (back == v || p == maxDigits) break;
    }
    const char* s = buf[0] == '-' ? buf + 1 : buf;
    digits.clear();
    for (; *s && *s != 'e'; ++s)
        if (*s != '.') digits += *s;
    exponent = *s == 'e' ? std::atoi(s + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string FixedFrom(const std::string& d, int e) {
    const int n = static_cast<int>(d.size());
    if (e < 0) return "0." + std::string(static_cast<size_t>(-e - 1), '0') + d;
    if (e + 1 >= n) return d + std::string(static_cast<size_t>(e + 1 - n), '0');
    return d.substr(0, static_cast<size_t>(e + 1)) + "." + d.substr(static_cast<size_t>(e + 1));
}

inline std::string ScientificFrom(const std::string& d, int e) {
    std::string s = d.substr(0, 1);
    if (d.size() > 1) s += "." + d.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return s + exp;
}

inline std::to_chars_result Put(char* first, char* last, const std::string& s) {
    if (static_cast<size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, s.data(), s.size());
    return {first + s.size(), std::errc()};
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T v, bool fixedOnly) {
    std::string sign = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return Put(first, last, sign + "nan");
    if (std::isinf(v)) return Put(first, last, sign + "inf");
    if (v == 0) return Put(first, last, sign + "0");
    std::string digits;
    int e = 0;
    ShortestDigits(std::fabs(v), digits, e);
    // Past its shortest digits a whole number is written out exactly, as the standard asks for
    // the nearest text of that length: 22531205120, not 22531205000.
    std::string fixed;
    if (e + 1 > static_cast<int>(digits.size())) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(v)));
        fixed = whole;
    } else {
        fixed = FixedFrom(digits, e);
    }
    if (fixedOnly) return Put(first, last, sign + fixed);
    const std::string sci = ScientificFrom(digits, e);
    return Put(first, last, sign + (sci.size() < fixed.size() ? sci : fixed));
}

inline bool NoCaseAt(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, bool fixedOnly) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (NoCaseAt(p, last, "inf")) {
        p += NoCaseAt(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {p, std::errc()};
    }
    if (NoCaseAt(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value =
            negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {p, std::errc()};
    }
    const char* digitsStart = p;
    int digits = 0;
    while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (!fixedOnly && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && *q >= '0' && *q <= '9') {
            while (q != last && *q >= '0' && *q <= '9') ++q;
            p = q;
        }
    }
    std::string text(negative ? "-" : "");
    text.append(digitsStart, p);
    errno = 0;
    T v;
    if constexpr (sizeof(T) == sizeof(float))
        v = std::strtof(text.c_str(), nullptr);
    else
        v = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
}

}  // namespace jam::compat

#if defined(__EMSCRIPTEN__) && !defined(__cpp_lib_to_chars)
namespace std {
inline to_chars_result to_chars(char* first, char* last, float v) {
    return jam::compat::ToChars(first, last, v, false);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
    return jam::compat::ToChars(first, last, v, false);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format f) {
    return jam::compat::ToChars(first, last, v, f == chars_format::fixed);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format f) {
    return jam::compat::ToChars(first, last, v, f == chars_format::fixed);
}
inline from_chars_result from_chars(const char* first, const char* last, float& v,
                                    chars_format f = chars_format::general) {
    return jam::compat::FromChars(first, last, v, f == chars_format::fixed);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format f = chars_format::general) {
    return jam::compat::FromChars(first, last, v, f == chars_format::fixed);
}
}  // namespace std
#endif

#if defined(__EMSCRIPTEN__) && !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(__EMSCRIPTEN__) && !defined(__cpp_lib_atomic_shared_ptr)
namespace std {
// Over the library's atomic shared_ptr functions, which it has.
template <class T>
struct atomic<shared_ptr<T>> {
    atomic() noexcept = default;
    atomic(shared_ptr<T> desired) noexcept : p_(std::move(desired)) {}
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;
    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept {
        return atomic_load(&p_);
    }
    void store(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        atomic_store(&p_, std::move(desired));
    }
    operator shared_ptr<T>() const noexcept { return load(); }
    shared_ptr<T> exchange(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        return atomic_exchange(&p_, std::move(desired));
    }
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                                 memory_order = memory_order_seq_cst) noexcept {
        return atomic_compare_exchange_strong(&p_, &expected, std::move(desired));
    }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order = memory_order_seq_cst) noexcept {
        return atomic_compare_exchange_weak(&p_, &expected, std::move(desired));
    }

private:
    shared_ptr<T> p_;
};
}  // namespace std
#endif
