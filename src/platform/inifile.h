// INI text files in Windows-1251: sections and keys matched ignoring case; what a file holds
// besides the entries written here (comments, other sections) is kept when it is written back.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class TIniFile {
public:
    // Reads the file when it exists and can be read; otherwise starts empty.
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return FFileName; }

    // The value of the first matching entry, with spaces around it and one pair of enclosing
    // quotes removed; def when the section or key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // A value that is not a decimal integer in the 32-bit range counts as missing.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any integer but 0 is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Changes the entry in place, or adds it at the end of its section (the section at the end
    // of the file when it is new). Nothing reaches the disk before UpdateFile.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // Writes the whole file atomically; false (the old file untouched) when that fails.
    bool UpdateFile(QString* error = nullptr) const;

    // The file's lines as they would be written.
    QStringList Lines() const;

private:
    struct TLine {
        QString Text;  // as read, or as built for a written entry
        QString Key;   // empty for headers, comments, blank and unparsed lines
        QString Value;
    };
    struct TSection {
        QString Name;  // empty for the lines before the first header
        bool HasHeader = false;
        std::vector<TLine> Lines;  // the header line is not among them
        QString HeaderText;
    };

    const TSection* FindSection(const QString& name) const;
    TSection* FindSection(const QString& name);
    static QString EntryText(const QString& key, const QString& value);

    QString FFileName;
    std::vector<TSection> FSections;
};

}  // namespace platform
