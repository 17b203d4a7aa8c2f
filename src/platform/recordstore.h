// The per-user store of the records table: ten byte strings, each kept with its exact bytes and
// length (zero bytes included), in a small file under the user's configuration folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace platform {

class TRecordStore {
public:
    static constexpr int ValueCount = 10;
    using TValues = std::array<QByteArray, ValueCount>;  // values "1" .. "10"

    // folder empty: DefaultFolder().
    explicit TRecordStore(const QString& folder = QString());

    // The per-user folder (UserFolder()), unless a test set another.
    static QString DefaultFolder();
    // Puts every store made without a folder elsewhere (tests); empty goes back to the user's.
    static void SetDefaultFolder(const QString& folder);

    const QString& Folder() const { return FFolder; }
    QString FileName() const;

    // A missing store, a missing value or one that cannot be read gives an empty value.
    TValues Read() const;
    // Writes all ten values at once: into a temporary file that then replaces the old one, so a
    // failed write leaves the old table whole. Throws EVentilonError when the store cannot be
    // written.
    void Write(const TValues& values) const;
    // Reads the store as it is now, lets merge make the values to keep from it and writes them,
    // with the store locked against another copy of the program throughout; throws as Write.
    // Returns what was written.
    TValues Update(const std::function<TValues(const TValues& stored)>& merge) const;

private:
    QString FFolder;
};

}  // namespace platform
