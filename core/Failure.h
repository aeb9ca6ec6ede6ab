#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// A run-time failure as the operator sees it: a number and a description.
// Every error message box of the program is built from one of these by
// errorMessageText(), the only place that formats them.
struct Failure {
    int number = 0;
    QString description;

    bool operator==(const Failure&) const = default;
};

// The numbers the program gives its own failures. Serial-port and TCP
// failures not listed here carry the platform's numbers.
namespace FailureNumber {
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidPort = 8002;
inline constexpr int PortInUse = 8005;
}  // namespace FailureNumber

Failure overflowFailure();
Failure subscriptOutOfRangeFailure();
// A text that holds no number where one is needed.
Failure typeMismatchFailure();

// "错误代码:" + number (one leading blank unless negative) + ";描述:" + description.
QString errorMessageText(const Failure& failure);

// Empty on success.
using Status = std::optional<Failure>;

// A value or the failure that prevented it.
template <class T>
class Expected {
public:
    Expected(T value) : content_(std::move(value)) {}
    Expected(Failure failure) : content_(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(content_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(content_); }
    const T& operator*() const { return value(); }
    const Failure& failure() const { return std::get<Failure>(content_); }

private:
    std::variant<T, Failure> content_;
};
