#include "platform/syserror.h"

#include <QCoreApplication>
#include <cerrno>

namespace platform {

QString SystemErrorText(int err)
{
    const char* text = nullptr;
    switch (err) {
    case ENOSPC: text = QT_TRANSLATE_NOOP("SystemError", "Нет свободного места на устройстве"); break;
    case EFBIG: text = QT_TRANSLATE_NOOP("SystemError", "Файл слишком велик"); break;
    case EDQUOT: text = QT_TRANSLATE_NOOP("SystemError", "Превышена дисковая квота"); break;
    case EACCES: text = QT_TRANSLATE_NOOP("SystemError", "Отказано в доступе"); break;
    case EPERM: text = QT_TRANSLATE_NOOP("SystemError", "Операция не позволена"); break;
    case EROFS: text = QT_TRANSLATE_NOOP("SystemError", "Файловая система доступна только для чтения"); break;
    case ENOENT: text = QT_TRANSLATE_NOOP("SystemError", "Нет такого файла или каталога"); break;
    case ENOTDIR: text = QT_TRANSLATE_NOOP("SystemError", "Это не каталог"); break;
    case EISDIR: text = QT_TRANSLATE_NOOP("SystemError", "Это каталог"); break;
    case EEXIST: text = QT_TRANSLATE_NOOP("SystemError", "Файл существует"); break;
    case ENAMETOOLONG: text = QT_TRANSLATE_NOOP("SystemError", "Слишком длинное имя файла"); break;
    case ELOOP: text = QT_TRANSLATE_NOOP("SystemError", "Слишком много уровней символьных ссылок"); break;
    case EMFILE: text = QT_TRANSLATE_NOOP("SystemError", "Слишком много открытых файлов"); break;
    case ENFILE: text = QT_TRANSLATE_NOOP("SystemError", "Слишком много открытых файлов в системе"); break;
    case EIO: text = QT_TRANSLATE_NOOP("SystemError", "Ошибка ввода/вывода"); break;
    case EBUSY: text = QT_TRANSLATE_NOOP("SystemError", "Устройство или ресурс занято"); break;
    case ETXTBSY: text = QT_TRANSLATE_NOOP("SystemError", "Текстовый файл занят"); break;
    case EXDEV: text = QT_TRANSLATE_NOOP("SystemError", "Неверная ссылка между устройствами"); break;
    case ENOMEM: text = QT_TRANSLATE_NOOP("SystemError", "Не удалось выделить память"); break;
    case EINTR: text = QT_TRANSLATE_NOOP("SystemError", "Прерван системный вызов"); break;
    default: break;
    }
    if (text)
        return QCoreApplication::translate("SystemError", text);
    return QCoreApplication::translate("SystemError", "системная ошибка %1").arg(err);
}

QString SystemErrorText(const QString& qtReason)
{
    // errno values run from 1 to a little over 130 on Linux.
    for (int err = 1; err < 200; ++err)
        if (qt_error_string(err) == qtReason)
            return SystemErrorText(err);
    return qtReason;
}

}  // namespace platform
