// A course of levels to practise: an index (course.json) beside its scheme files, in a folder of
// a teacher's own or built into the program (":/course"). Each level introduces one idea, with
// a card of a few sentences and the formulas of its truth table.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace course {

// A text in the course's languages; the one asked for, else Russian, else any.
struct TCourseText {
    QString Ru, En;
    QString In(const QString& language) const;
};

struct TCourseLevel {
    QString File;  // the scheme file, relative to the index's folder
    QString Gate;  // the gate whose idea the level introduces
    TCourseText Title;
    TCourseText Card;   // two to four sentences shown before the level
    QStringList Table;  // ASCII formulas whose truth table the card shows
};

struct TCourse {
    QString Folder;  // where the index and the level files are
    TCourseText Title;
    std::vector<TCourseLevel> Levels;

    // The path of level i's scheme file.
    QString LevelPath(int i) const;
};

// The built-in course.
constexpr const char* BuiltInFolder = ":/course";

// Reads the index folder/course.json. False with the reason (and the index's name) in error: an
// unreadable or malformed index, a level without a file, a formula of a table that does not
// read, a file name that leaves the folder.
bool LoadCourse(const QString& folder, TCourse& course, QString& error);

// The lines of level i's scheme, read as the game reads scheme files; false with the reason.
bool LevelLines(const TCourse& course, int i, QStringList& lines, QString& error);

}  // namespace course
