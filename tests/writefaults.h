// Full disks, file-size limits and another user, for tests of writes that must fail cleanly.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace writefaults {

// Writes past `bytes` fail with EFBIG while it lives; SIGXFSZ is ignored meanwhile, as the
// programs do.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = FSaved;
        tight.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FSaved{};
    void (*FOldHandler)(int) = SIG_DFL;
};

// A small tmpfs of its own; only the superuser can mount one, so Why says why not otherwise.
class TSmallDisk {
public:
    explicit TSmallDisk(int kilobytes = 64)
    {
        if (geteuid() != 0) {
            Why = QStringLiteral("mounting a small file system needs the superuser");
            return;
        }
        const QByteArray where = QFile::encodeName(FDir.path());
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) != 0) {
            Why = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(strerror(errno));
            return;
        }
        FMounted = true;
    }
    ~TSmallDisk()
    {
        if (FMounted)
            ::umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return FMounted; }
    QString Path() const { return FDir.path(); }
    QString FilePath(const QString& name) const { return FDir.filePath(name); }

    // Takes every free block with a file of its own, so the next write that needs one fails.
    void Fill() const
    {
        const int fd = ::open(QFile::encodeName(FDir.filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }

    QString Why;

private:
    QTemporaryDir FDir;
    bool FMounted = false;
};

// Acts as the unprivileged user "nobody" while it lives, when the test runs as the superuser
// (who may write anywhere); as anyone else it changes nothing.
class TAsOrdinaryUser {
public:
    TAsOrdinaryUser()
    {
        if (geteuid() != 0)
            return;
        FSwitched = setegid(65534) == 0 && seteuid(65534) == 0;
    }
    ~TAsOrdinaryUser()
    {
        if (FSwitched) {
            if (seteuid(0) != 0 || setegid(0) != 0)
                std::abort();
        }
    }
    TAsOrdinaryUser(const TAsOrdinaryUser&) = delete;
    TAsOrdinaryUser& operator=(const TAsOrdinaryUser&) = delete;

private:
    bool FSwitched = false;
};

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool PutBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace writefaults
