#include "generate.h"

#include "game/solver.h"
#include "platform/codec.h"
#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <limits>

namespace checktool {

namespace {

void Print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

const QString kGenerate = QStringLiteral("generate"), kSeed = QStringLiteral("seed"),
              kSwitches = QStringLiteral("switches"), kKinds = QStringLiteral("kinds"),
              kMoves = QStringLiteral("moves"), kCount = QStringLiteral("count"), kOutput = QStringLiteral("output");

// A whole number within lo..hi, else false.
bool Number(const QString& text, qint64 lo, qint64 hi, qint64& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok && value >= lo && value <= hi;
}

}  // namespace

void AddGenerateOptions(QCommandLineParser& parser)
{
    parser.addOption({kGenerate, QCoreApplication::translate("ventilon-check",
                                                             "Составить новые решаемые уровни и записать их в файлы "
                                                             "схем вместо проверки файлов (см. --seed, --switches, "
                                                             "--kinds, --moves, --count, --output).")});
    parser.addOption({kSeed,
                      QCoreApplication::translate("ventilon-check",
                                                  "С --generate: зерно уровня; одно зерно всегда даёт один и тот же "
                                                  "уровень (по умолчанию 1)."),
                      QStringLiteral("N")});
    parser.addOption({kSwitches,
                      QCoreApplication::translate("ventilon-check",
                                                  "С --generate: число переключателей, от 3 до 8 (по умолчанию 5)."),
                      QStringLiteral("K")});
    parser.addOption({kKinds,
                      QCoreApplication::translate("ventilon-check",
                                                  "С --generate: виды элементов через запятую, слова языка схем: not, "
                                                  "and, or, xor, imp, eq, hsum, sum (или fsum), trig, или all (по "
                                                  "умолчанию not,and,or)."),
                      QCoreApplication::translate("ventilon-check", "СПИСОК")});
    parser.addOption({kMoves,
                      QCoreApplication::translate("ventilon-check",
                                                  "С --generate: длина кратчайшего решения, от A до B щелчков, или "
                                                  "ровно A (по умолчанию 4-10)."),
                      QStringLiteral("A-B")});
    parser.addOption({kCount,
                      QCoreApplication::translate("ventilon-check",
                                                  "С --generate: сколько уровней составить, с зёрнами подряд начиная "
                                                  "с --seed (по умолчанию 1)."),
                      QStringLiteral("N")});
    parser.addOption({kOutput,
                      QCoreApplication::translate("ventilon-check",
                                                  "С --generate: куда писать: имя файла, в котором {seed} заменяется "
                                                  "зерном, или папка (по умолчанию level-{seed}.ls)."),
                      QCoreApplication::translate("ventilon-check", "ШАБЛОН")});
}

QStringList GenerateOnlyOptions()
{
    return {kSeed, kSwitches, kKinds, kMoves, kCount, kOutput};
}

bool ParseGenerate(const QCommandLineParser& parser, TGenerateOptions& options, QString& error)
{
    options.On = parser.isSet(kGenerate);
    if (!options.On) {
        for (const QString& name : GenerateOnlyOptions())
            if (parser.isSet(name)) {
                error =
                    QCoreApplication::translate("ventilon-check", "--%1 используется только с --generate").arg(name);
                return false;
            }
        return true;
    }
    levelgen::TGenOptions& level = options.Level;
    qint64 n = 0;
    if (parser.isSet(kSeed)) {
        if (!Number(parser.value(kSeed), 0, std::numeric_limits<quint32>::max(), n)) {
            error = QCoreApplication::translate("ventilon-check", "для --seed нужно целое число от 0 до %1")
                        .arg(std::numeric_limits<quint32>::max());
            return false;
        }
        level.Seed = quint32(n);
    }
    if (parser.isSet(kSwitches)) {
        if (!Number(parser.value(kSwitches), levelgen::MinSwitches, levelgen::MaxSwitches, n)) {
            error = QCoreApplication::translate("ventilon-check", "для --switches нужно число от %1 до %2")
                        .arg(levelgen::MinSwitches)
                        .arg(levelgen::MaxSwitches);
            return false;
        }
        level.Switches = int(n);
    }
    if (parser.isSet(kKinds) && !levelgen::ParseKinds(parser.value(kKinds), level.Kinds, error))
        return false;
    if (parser.isSet(kMoves)) {
        static const QRegularExpression range(QStringLiteral("^\\s*(\\d{1,4})\\s*(?:-\\s*(\\d{1,4})\\s*)?$"));
        const QRegularExpressionMatch m = range.match(parser.value(kMoves));
        if (!m.hasMatch()) {
            error = QCoreApplication::translate("ventilon-check",
                                                "для --moves нужна длина решения A-B или A, например 4-10");
            return false;
        }
        level.MinMoves = m.captured(1).toInt();
        level.MaxMoves = m.captured(2).isEmpty() ? level.MinMoves : m.captured(2).toInt();
    }
    if (parser.isSet(kCount)) {
        if (!Number(parser.value(kCount), 1, 100000, n)) {
            error = QCoreApplication::translate("ventilon-check", "для --count нужно число от 1 до 100000");
            return false;
        }
        options.Count = int(n);
    }
    if (qint64(level.Seed) + options.Count - 1 > std::numeric_limits<quint32>::max()) {
        error = QCoreApplication::translate("ventilon-check", "зёрна --seed и дальше по --count выходят за %1")
                    .arg(std::numeric_limits<quint32>::max());
        return false;
    }
    if (parser.isSet(kOutput)) {
        options.Output = parser.value(kOutput);
        if (options.Output.isEmpty()) {
            error = QCoreApplication::translate("ventilon-check", "для --output нужно имя файла или папки");
            return false;
        }
    }
    // Several levels into one name would write each over the last.
    if (options.Count > 1 && !QFileInfo(options.Output).isDir() && !options.Output.endsWith(u'/') &&
        !options.Output.contains(QLatin1String("{seed}"))) {
        error = QCoreApplication::translate("ventilon-check", "с --count больше 1 в --output нужно {seed} или папка");
        return false;
    }
    if (const QString why = levelgen::Refusal(level); !why.isEmpty()) {
        error = why;
        return false;
    }
    return true;
}

QString OutputPath(const TGenerateOptions& options, quint32 seed)
{
    QString pattern = options.Output;
    if (QFileInfo(pattern).isDir() || pattern.endsWith(u'/'))
        pattern = QDir(pattern).filePath(QString::fromLatin1(TGenerateOptions::DefaultName));
    return pattern.replace(QLatin1String("{seed}"), QString::number(seed));
}

int Generate(const TGenerateOptions& options)
{
    int worst = 0;
    for (int i = 0; i < options.Count; ++i) {
        levelgen::TGenOptions level = options.Level;
        level.Seed = options.Level.Seed + quint32(i);
        const QString path = OutputPath(options, level.Seed);
        // A file already there may be a level someone has worked on since: it is never replaced.
        if (QFileInfo::exists(path)) {
            Print(
                stderr,
                QStringLiteral("ventilon-check: %1\n")
                    .arg(QCoreApplication::translate("ventilon-check", "%1 уже есть; файл не перезаписан").arg(path)));
            worst = std::max(worst, 2);
            continue;
        }
        const levelgen::TGenResult made = levelgen::Generate(level);
        if (!made.Ok) {
            Print(
                stderr,
                QStringLiteral("ventilon-check: %1\n")
                    .arg(
                        QCoreApplication::translate("ventilon-check", "зерно %1: %2").arg(level.Seed).arg(made.Error)));
            worst = std::max(worst, 1);
            continue;
        }
        QString why;
        if (!platform::WriteTextFile(path, platform::JoinLinesCrLf(made.Lines), &why)) {
            Print(stderr, QStringLiteral("ventilon-check: %1\n")
                              .arg(QCoreApplication::translate("ventilon-check", "не удалось записать %1").arg(path) +
                                   QStringLiteral(": ") + why));
            worst = std::max(worst, 2);
            continue;
        }
        TLogSchemeModel model;
        schemecheck::ApplyGameSettings(model);
        schemecheck::LoadLikeGame(model, made.Lines);
        gamesolver::TSolveResult solution;
        solution.outcome = gamesolver::TSolveOutcome::Solved;
        solution.clicks = made.Solution;
        Print(
            stdout,
            QStringLiteral("%1: %2; %3\n").arg(path, schemecheck::Summary(model), gamesolver::SolutionText(solution)));
    }
    return worst;
}

}  // namespace checktool
