// Texts for translation that are kept in tables and constants, made before any translator is
// installed: the text is looked up each time it is used.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace platform {

// Written {"Context", QT_TRANSLATE_NOOP("Context", "text")}, so that lupdate finds the text.
struct TTrText {
    const char* Context;
    const char* Source;
    QString Text() const { return QCoreApplication::translate(Context, Source); }
    operator QString() const { return Text(); }
};

}  // namespace platform
