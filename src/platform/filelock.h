// Keeps two copies of the program from interleaving the read, merge and write of one small
// per-user file: a lock file beside it ("<file>.lock") held for the length of the update.
#pragma once

#include <QLockFile>
#include <QString>

namespace platform {

class TFileLock {
public:
    // Waits a few seconds at most for another copy to finish. A lock that cannot be had (a
    // folder that cannot be written, a copy that hangs) leaves the update to go on unlocked:
    // the write itself is whole either way, only the merge may miss the other copy's change.
    explicit TFileLock(const QString& fileName);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    bool Locked() const { return FLocked; }
    static QString LockName(const QString& fileName) { return fileName + QStringLiteral(".lock"); }

private:
    QLockFile FLock;
    bool FLocked = false;
};

}  // namespace platform
