// The program's exception classes: each carries one formatted Russian message and nothing else.
#pragma once

#include <QString>
#include <stdexcept>

// Base of the program's own errors; what() gives the message as UTF-8 for diagnostics.
class EVentilonError : public std::runtime_error {
public:
    explicit EVentilonError(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// Pipe map building and value access.
class EPipesError : public EVentilonError {
public:
    using EVentilonError::EVentilonError;
};

// Scheme language translation.
class ELogSchemeError : public EVentilonError {
public:
    using EVentilonError::EVentilonError;
};

// An index outside its list, or a value outside its allowed range.
class ERangeError : public EVentilonError {
public:
    using EVentilonError::EVentilonError;
};

// Arithmetic that left the signed 32-bit range.
class EOverflowError : public EVentilonError {
public:
    using EVentilonError::EVentilonError;
};

// A silent abort: it ends the operation, and the handler of unreported errors does not show it.
class EAbort : public EVentilonError {
public:
    using EVentilonError::EVentilonError;
};

// %s / %d style formatting of the program's messages, one argument at a time in order.
QString FormatMsg(const QString& pattern, const QString& a);
QString FormatMsg(const QString& pattern, long long a);
QString FormatMsg(const QString& pattern, const QString& a, long long b);
