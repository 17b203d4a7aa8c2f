#include "platform/filelock.h"

namespace platform {

namespace {
// An update takes milliseconds; a lock older than this belongs to a copy that died holding it.
constexpr int kStaleMs = 10000;
constexpr int kWaitMs = 3000;
}  // namespace

TFileLock::TFileLock(const QString& fileName) : FLock(LockName(fileName))
{
    FLock.setStaleLockTime(kStaleMs);
    FLocked = FLock.tryLock(kWaitMs);
}

TFileLock::~TFileLock()
{
    if (FLocked)
        FLock.unlock();
}

}  // namespace platform
