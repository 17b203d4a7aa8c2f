// Runs the registered test classes, each in a home folder of its own: the one named by -class,
// those holding the test functions named on the command line, or else all of them. -classes
// lists them (the build makes one CTest entry of each); -functions lists every class's functions.
#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

namespace testing_reg {
std::vector<Entry>& registry()
{
    static std::vector<Entry> r;
    return r;
}
}  // namespace testing_reg

namespace {

// A class's run as a whole, beyond which it is taken for hung; as CTest's limit for it.
constexpr int kClassLimitMs = 300000;

// As Qt Test picks a class's test functions.
bool IsTestFunction(const QMetaMethod& m)
{
    if (m.access() != QMetaMethod::Private || m.methodType() != QMetaMethod::Slot || m.parameterCount() != 0 ||
        m.returnType() != QMetaType::Void)
        return false;
    const QByteArray name = m.name();
    return !name.isEmpty() && !name.endsWith("_data") && name != "initTestCase" && name != "cleanupTestCase" &&
           name != "init" && name != "cleanup";
}

bool HasTestFunction(const QMetaObject* mo, const QByteArray& name)
{
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
        if (IsTestFunction(mo->method(i)) && mo->method(i).name() == name)
            return true;
    return false;
}

// Qt Test's options that take a value, so that the value is not read as a function's name.
bool TakesValue(const char* option)
{
    for (const char* o : {"-o", "-eventdelay", "-keydelay", "-mousedelay", "-maxwarnings", "-seed", "-repeat",
                          "-minimumvalue", "-minimumtotal", "-iterations", "-median", "-perfcounter"})
        if (std::strcmp(option, o) == 0)
            return true;
    return false;
}

// Whatever a test stores per user (settings, records, a game to resume) goes to a home of its
// own class, never into the real user's configuration, nor where another class or a test program
// running beside this one would see it; programs the test starts inherit it.
struct TOwnHome {
    QTemporaryDir Dir;
    TOwnHome()
    {
        if (!Dir.isValid())
            qFatal("cannot make a home folder for the test");
        const QString home = Dir.path();
        qputenv("HOME", QFile::encodeName(home));
        for (const auto& [var, sub] :
             {std::pair{"XDG_CONFIG_HOME", ".config"}, std::pair{"XDG_DATA_HOME", ".local/share"},
              std::pair{"XDG_CACHE_HOME", ".cache"}, std::pair{"XDG_STATE_HOME", ".local/state"}}) {
            const QString path = home + QLatin1Char('/') + QLatin1String(sub);
            QDir().mkpath(path);
            qputenv(var, QFile::encodeName(path));
        }
        // Private to its owner, as a session's runtime folder must be.
        const QString runtime = home + QStringLiteral("/.runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-classes") == 0) {
            for (const auto& e : testing_reg::registry())
                std::printf("%s\n", e.Name);
            return 0;
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);  // takes its own options out of argv

    // Split what is left into Qt Test's options and the functions asked for.
    QByteArray onlyClass;
    bool listFunctions = false;
    std::vector<char*> options{argv[0]};
    QList<QByteArray> functions;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            onlyClass = argv[++i];
        } else if (std::strcmp(argv[i], "-functions") == 0) {
            listFunctions = true;
        } else if (argv[i][0] == '-') {
            options.push_back(argv[i]);
            if (TakesValue(argv[i]) && i + 1 < argc)
                options.push_back(argv[++i]);
        } else {
            functions << QByteArray(argv[i]);
        }
    }

    struct TRun {
        const testing_reg::Entry* Entry;
        std::unique_ptr<QObject> Object;
        QList<QByteArray> Functions;
    };
    std::vector<TRun> runs;
    for (const auto& e : testing_reg::registry()) {
        if (!onlyClass.isEmpty() && onlyClass != e.Name)
            continue;
        TRun run{&e, std::unique_ptr<QObject>(e.Make()), {}};
        for (const QByteArray& f : functions) {
            // "Class::function", "function" or "function:data tag"
            QByteArray name = f, owner;
            if (const qsizetype sep = name.indexOf("::"); sep >= 0) {
                owner = name.left(sep);
                name = name.mid(sep + 2);
            }
            if (!owner.isEmpty() && owner != e.Name)
                continue;
            const qsizetype tag = name.indexOf(':');
            const QByteArray plain = tag < 0 ? name : name.left(tag);
            if (HasTestFunction(run.Object->metaObject(), plain))
                run.Functions << name;
        }
        if (functions.isEmpty() || !run.Functions.isEmpty())
            runs.push_back(std::move(run));
    }
    if (!onlyClass.isEmpty() && runs.empty() && functions.isEmpty()) {
        std::fprintf(stderr, "No test class %s here; -classes lists them.\n", onlyClass.constData());
        return 1;
    }
    for (const QByteArray& f : functions) {
        bool found = false;
        for (const TRun& r : runs)
            found = found || r.Functions.contains(f.mid(f.indexOf("::") < 0 ? 0 : f.indexOf("::") + 2));
        if (!found) {
            std::fprintf(stderr, "No test function %s here; -functions lists them.\n", f.constData());
            return 1;
        }
    }

    if (listFunctions) {
        for (const TRun& r : runs) {
            const QMetaObject* mo = r.Object->metaObject();
            for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
                if (IsTestFunction(mo->method(i)))
                    std::printf("%s::%s()\n", r.Entry->Name, mo->method(i).name().constData());
        }
        return 0;
    }

    // Qt Test's crash handler chains to the one an earlier run in the process left, and a test
    // that then aborts calls itself without end: with more than one class each runs in a process
    // of its own, the only run there, its functions bounded by Qt Test's watchdog.
    if (runs.size() > 1) {
        int failed = 0;
        for (const TRun& r : runs) {
            QStringList args{QStringLiteral("-class"), QString::fromLatin1(r.Entry->Name)};
            for (size_t i = 1; i < options.size(); ++i)
                args << QString::fromLocal8Bit(options[i]);
            for (const QByteArray& f : r.Functions)
                args << QString::fromLocal8Bit(f);
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), args);
            if (!child.waitForFinished(kClassLimitMs)) {
                std::fprintf(stderr, "%s did not end within %d s; killed\n", r.Entry->Name, kClassLimitMs / 1000);
                child.kill();
                child.waitForFinished(5000);
            }
            failed += child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ? 1 : 0;
        }
        return failed == 0 ? 0 : 1;
    }

    int failed = 0;
    for (TRun& r : runs) {
        TOwnHome home;
        std::vector<char*> args = options;
        for (QByteArray& f : r.Functions)
            args.push_back(f.data());
        failed += QTest::qExec(r.Object.get(), int(args.size()), args.data()) != 0 ? 1 : 0;
    }
    return failed == 0 ? 0 : 1;
}
