// Lets every test file of a folder register its Qt Test classes into one executable.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace testing_reg {
using Factory = std::function<QObject*()>;
std::vector<Factory>& registry();
struct Registrar {
    explicit Registrar(Factory f) { registry().push_back(std::move(f)); }
};
}  // namespace testing_reg

// Use once per test class, in its .cpp file, after the class.
#define VENTILON_TEST(Class) static testing_reg::Registrar reg_##Class([] { return static_cast<QObject*>(new Class); });
