// Lets every test file of a folder register its Qt Test classes into one executable, each of
// which runs alone by name (see testmain.cpp).
#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace testing_reg {
using Factory = std::function<QObject*()>;
struct Entry {
    const char* Name;
    Factory Make;
};
std::vector<Entry>& registry();
struct Registrar {
    Registrar(const char* name, Factory f) { registry().push_back({name, std::move(f)}); }
};
}  // namespace testing_reg

// Use once per test class, in its .cpp file, after the class.
#define VENTILON_TEST(Class)                                                                                           \
    static testing_reg::Registrar reg_##Class(#Class, [] { return static_cast<QObject*>(new Class); });
