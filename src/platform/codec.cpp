#include "platform/codec.h"

#include "platform/syserror.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("TextFile", text);
}

QString NotRegularFile()
{
    return Tr(QT_TRANSLATE_NOOP("TextFile", "это не обычный файл"));
}

QString TooLargeFile()
{
    return Tr(QT_TRANSLATE_NOOP("TextFile", "файл больше %1 МБ")).arg(MaxTextFileSize / (1024 * 1024));
}

// From every character the code page holds to its byte; 0 where it holds none. Made once from
// the decoder, so encoding is the exact inverse of decoding and costs one look-up a character.
const std::array<uchar, 0x10000>& Cp1251Bytes()
{
    static const std::unique_ptr<std::array<uchar, 0x10000>> table = [] {
        auto t = std::make_unique<std::array<uchar, 0x10000>>();
        t->fill(0);
        QByteArray high;
        for (int b = 0x80; b <= 0xFF; ++b)
            high.append(char(b));
        QStringDecoder dec("windows-1251");
        const QString chars = dec.isValid() ? dec.decode(high) : QString::fromLatin1(high);
        if (chars.size() == high.size())
            for (qsizetype i = 0; i < chars.size(); ++i)
                if (chars.at(i) != QChar::ReplacementCharacter && (*t)[chars.at(i).unicode()] == 0)
                    (*t)[chars.at(i).unicode()] = uchar(0x80 + i);
        return t;
    }();
    return *table;
}

struct TUtf8Scan {
    bool Valid = true;
    bool NonAscii = false;
};

TUtf8Scan ScanUtf8(const QByteArray& bytes)
{
    TUtf8Scan r;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        r.NonAscii = true;
        int more = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1, cp = c & 0x1F, least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, cp = c & 0x0F, least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, cp = c & 0x07, least = 0x10000;
        } else {
            r.Valid = false;
            return r;
        }
        for (int k = 1; k <= more; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) {
                r.Valid = false;
                return r;
            }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            r.Valid = false;
            return r;
        }
        i += more + 1;
    }
    return r;
}

const QByteArray kBom("\xEF\xBB\xBF");

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool ReadAll(int fd, QByteArray& bytes, qint64 sizeHint, QString& why)
{
    bytes.reserve(qsizetype(sizeHint) + 1);
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            why = SystemErrorText(errno);
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(chunk, qsizetype(got));
        // A file that grew past the limit while it was read is refused all the same.
        if (bytes.size() > MaxTextFileSize) {
            why = TooLargeFile();
            return false;
        }
    }
}

bool PWriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += put;
    }
    return true;
}

// The file rewritten over its own bytes, for a folder that cannot take a temporary file. Room
// for a longer text is taken first, so a full disk or a size limit usually fails before a byte
// changes; when writing fails later the old bytes go back.
bool WriteInPlace(const QByteArray& native, const QByteArray& bytes, QString& why)
{
    const int fd = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = SystemErrorText(errno);
        return false;
    }
    auto closeWith = [&](int err) {
        ::close(fd);
        why = SystemErrorText(err);
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return closeWith(errno);
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        why = NotRegularFile();
        return false;
    }
    QByteArray old;
    QString readWhy;
    if (!ReadAll(fd, old, st.st_size, readWhy)) {
        ::close(fd);
        why = readWhy;
        return false;
    }
    if (bytes.size() > old.size() && ::fallocate(fd, 0, off_t(old.size()), off_t(bytes.size() - old.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        const int err = errno;
        if (::ftruncate(fd, off_t(old.size())) != 0) {
            // nothing more to put back: the old bytes were not touched
        }
        return closeWith(err);
    }
    if (!PWriteAll(fd, bytes) || ::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0) {
        const int err = errno;
        if (PWriteAll(fd, old) && ::ftruncate(fd, off_t(old.size())) == 0)
            ::fsync(fd);
        return closeWith(err);
    }
    if (::close(fd) != 0) {
        why = SystemErrorText(errno);
        return false;
    }
    return true;
}

}  // namespace

QString FromCp1251(const QByteArray& bytes)
{
    QStringDecoder dec("windows-1251");
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray ToCp1251(const QString& text)
{
    const std::array<uchar, 0x10000>& table = Cp1251Bytes();
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            *o++ = char(c);
        } else if (uchar b = table[c]) {
            *o++ = char(b);
        } else {
            // One '?' for a character the code page cannot hold, a surrogate pair included.
            *o++ = '?';
            if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate())
                ++i;
        }
    }
    out.truncate(o - out.constData());
    return out;
}

qsizetype FirstNotInCp1251(const QString& text)
{
    const std::array<uchar, 0x10000>& table = Cp1251Bytes();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80 && table[c] == 0)
            return i;
    }
    return -1;
}

bool IsValidUtf8(const QByteArray& bytes)
{
    return ScanUtf8(bytes).Valid;
}

QString DecodeText(const QByteArray& bytes, TTextEncoding* encoding)
{
    TTextEncoding found = TTextEncoding::Cp1251;
    QString text;
    if (bytes.startsWith(kBom)) {
        found = TTextEncoding::Utf8Bom;
        text = QString::fromUtf8(bytes.constData() + kBom.size(), bytes.size() - kBom.size());
    } else if (const TUtf8Scan scan = ScanUtf8(bytes); scan.Valid && scan.NonAscii) {
        found = TTextEncoding::Utf8;
        text = QString::fromUtf8(bytes);
    } else {
        text = FromCp1251(bytes);
    }
    if (encoding)
        *encoding = found;
    return text;
}

QByteArray EncodeText(const QString& text, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8: return text.toUtf8();
    case TTextEncoding::Utf8Bom: return kBom + text.toUtf8();
    case TTextEncoding::Cp1251: break;
    }
    return ToCp1251(text);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    QString cur;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            lines.append(cur);
            cur.clear();
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            lines.append(cur);
            cur.clear();
        } else {
            cur.append(c);
        }
    }
    if (!cur.isEmpty())
        lines.append(cur);
    return lines;
}

QString JoinLinesCrLf(const QStringList& lines, bool finalBreak)
{
    QString s = lines.join(QStringLiteral("\r\n"));
    if (finalBreak && !lines.isEmpty())
        s += QStringLiteral("\r\n");
    return s;
}

bool ReadTextFile(const QString& path, QString& text, QString* error, TTextEncoding* encoding)
{
    if (path.isEmpty())
        return Fail(error, Tr(QT_TRANSLATE_NOOP("TextFile", "не указано имя файла")));
    QByteArray bytes;
    if (path.startsWith(QLatin1Char(':'))) {
        // Built-in resources are regular and small by construction.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return Fail(error, SystemErrorText(f.errorString()));
        bytes = f.readAll();
    } else {
        const QByteArray native = QFile::encodeName(path);
        // Looked at before opening: opening a FIFO would wait for a writer, a device never ends.
        struct stat st {};
        if (::stat(native.constData(), &st) != 0)
            return Fail(error, SystemErrorText(errno));
        if (!S_ISREG(st.st_mode))
            return Fail(error, NotRegularFile());
        if (st.st_size > MaxTextFileSize)
            return Fail(error, TooLargeFile());
        const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return Fail(error, SystemErrorText(errno));
        QString why;
        // The name may have been given to something else between the look and the open.
        if (::fstat(fd, &st) != 0)
            why = SystemErrorText(errno);
        else if (!S_ISREG(st.st_mode))
            why = NotRegularFile();
        const bool ok = why.isEmpty() && ReadAll(fd, bytes, st.st_size, why);
        ::close(fd);
        if (!ok)
            return Fail(error, why);
    }
    text = DecodeText(bytes, encoding);
    return true;
}

bool WriteTextFile(const QString& path, const QString& text, QString* error, TTextEncoding encoding)
{
    return WriteFileBytes(path, EncodeText(text, encoding), error);
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    if (path.isEmpty())
        return Fail(error, Tr(QT_TRANSLATE_NOOP("TextFile", "не указано имя файла")));
    const QByteArray native = QFile::encodeName(path);
    struct stat old {};
    const bool exists = ::stat(native.constData(), &old) == 0;
    // A folder, FIFO or device of that name is never replaced by a file.
    if (exists && !S_ISREG(old.st_mode))
        return Fail(error, NotRegularFile());
    const bool replacing = exists;
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        // Written straight to the temporary file's descriptor and synced here: commit() does not
        // report a failing flush of buffered bytes, and Qt's message would lose the reason.
        const int fd = f.handle();
        int err = PWriteAll(fd, bytes) ? 0 : errno;
        if (err == 0 && replacing) {
            // The replacement takes the old file's permissions (and, for the superuser, owner).
            if (geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
                // another owner is not worth failing the save for
            }
            if (::fchmod(fd, old.st_mode & 07777) != 0)
                err = errno;
        }
        if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
            err = errno;
        if (err != 0) {
            f.cancelWriting();
            return Fail(error, SystemErrorText(err));
        }
        if (f.commit())
            return true;
        return Fail(error, SystemErrorText(f.errorString()));
    }
    QString why = SystemErrorText(f.errorString());
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0) {
        const int folderErr = errno;
        if (replacing && ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) == 0)
            return WriteInPlace(native, bytes, why) || Fail(error, why);
        why = SystemErrorText(folderErr);
    }
    return Fail(error, why);
}

}  // namespace platform
