#include "designer/schemeshot.h"

#include "gates/logkinds.h"
#include "pipes/pipedrawing.h"
#include "pipes/pipepicture.h"
#include "platform/errors.h"
#include "platform/resourcebitmap.h"
#include "scheme/schemecheck.h"

#include <QPainter>
#include <algorithm>

namespace {

// Thrown from a line report to stop a translation nobody waits for any more.
struct TCancelled {};

constexpr int kPipeWidth = 7;
const QColor kBack(213, 210, 205);

// Which line made which element: a build reports each map line before it adds that line's
// elements, so the elements added after a report belong to the line reported.
class TElementLines {
public:
    explicit TElementLines(const TPipeNetwork& net) : FNet(net) {}
    void Report(int line)
    {
        Catch();
        FCurrent = line;
    }
    // The elements the build added since the last report go to the line reported then.
    std::vector<int> Take()
    {
        Catch();
        return std::move(FLines);
    }

private:
    void Catch()
    {
        const size_t n = FNet.Elements().size();
        if (n < FLines.size())
            FLines.resize(n);  // a new build started over
        FLines.resize(n, FCurrent);
    }
    const TPipeNetwork& FNet;
    std::vector<int> FLines;
    int FCurrent = -1;
};

QRect ElementBox(const TPipeElement& e)
{
    const int half = kPipeWidth / 2 + 1;
    qint64 x1 = e.X, y1 = e.Y, x2 = e.X, y2 = e.Y;
    switch (e.Kind) {
    case pkUp: y1 -= e.Length; break;
    case pkDown: y2 += e.Length; break;
    case pkLeft: x1 -= e.Length; break;
    case pkRight: x2 += e.Length; break;
    case pkJoint:
    case pkRing: break;
    default: return {};
    }
    const auto clip = [](qint64 v) { return int(std::clamp<qint64>(v, -100000, 100000)); };
    return QRect(QPoint(clip(std::min(x1, x2) - half), clip(std::min(y1, y2) - half)),
                 QPoint(clip(std::max(x1, x2) + half), clip(std::max(y1, y2) + half)));
}

void DrawGate(QPainter& p, const TLogGate& g, const QImage& body)
{
    const QRect box(g.Left(), g.Top(), g.Width(), g.Height());
    const QRect frame = box.adjusted(4, 0, -4, 0);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    if (!body.isNull())
        p.drawImage(frame.topLeft() + QPoint(1, 1), body, QRect(0, 0, frame.width() - 2, frame.height() - 2));
    // Pin stubs, as the game draws them beside the body.
    const auto pins = [&](int count, int x1, int x2) {
        for (int k = 1; k <= count; ++k) {
            const int y = box.top() + LogPinPos(box.height(), count, k);
            p.drawLine(x1, y, x2, y);
        }
    };
    pins(g.InputCount(), box.left(), frame.left());
    pins(g.OutputCount(), frame.right(), box.right());
    if (g.KindRow() && g.KindRow()->InvertedOutput) {
        const int y = box.top() + LogPinPos(box.height(), g.OutputCount(), 1);
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(frame.right() - 1, y), 3, 3);
    }
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(frame, Qt::AlignCenter, g.Caption());
    f.setPixelSize(9);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    p.drawText(frame.adjusted(2, 1, -1, 0), Qt::AlignLeft | Qt::AlignTop, g.Name());
}

// Draws net's pipes and model's gates (those of lines before beforeLine, when it is not -1);
// pieces get the lines of elements and gates.
void Draw(TSchemeShot& shot, const TPipeNetwork& net, const std::vector<int>& elementLines,
          const TLogSchemeModel& model, int beforeLine = -1)
{
    const auto shows = [&](int gate) { return beforeLine < 0 || model.LogElementLine(gate) < beforeLine; };
    QRect extent(0, 0, 346, 383);
    const std::vector<TPipeElement>& elements = net.Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const QRect box = ElementBox(elements[i]);
        if (box.isNull())
            continue;
        shot.Pieces.push_back({box, i < elementLines.size() ? elementLines[i] : -1});
        extent |= box;
    }
    for (int i = 0; i < model.LogElementCount(); ++i) {
        if (!shows(i))
            continue;
        const TLogGate& g = *model.LogElement(i);
        const QRect box(g.Left(), g.Top(), g.Width(), g.Height());
        shot.Pieces.push_back({box, model.LogElementLine(i)});
        extent |= box;
    }
    const QSize size(std::clamp(extent.right() + 8, 1, TSchemeShot::MaxWidth),
                     std::clamp(extent.bottom() + 8, 1, TSchemeShot::MaxHeight));

    TPipePicture picture;
    picture.Fit(size);
    picture.Fill(platform::LoadResourceBitmap(QStringLiteral("RBACK")), kBack);
    TPipeStyle style{kPipeWidth, QColor(0, 128, 0), Qt::white, QColor(255, 255, 0), kBack};
    TPipePass pass(picture, net, style, true);
    try {
        pass.Draw();
    } catch (const EVentilonError&) {
        // What was drawn before the fault stays.
    }
    QImage image = std::move(picture.Image());
    QPainter p(&image);
    const QImage body = platform::LoadResourceBitmap(QStringLiteral("RLOGEL"));
    const QRect shown = image.rect();
    for (int i = 0; i < model.LogElementCount(); ++i) {
        const TLogGate& g = *model.LogElement(i);
        if (shows(i) && shown.intersects(QRect(g.Left(), g.Top(), g.Width(), g.Height())))
            DrawGate(p, g, body);
    }
    p.end();
    shot.Picture = std::move(image);
}

}  // namespace

int TSchemeShot::LineAt(QPoint point) const
{
    // Gates lie over the pipes that reach their pins; later pieces over earlier ones.
    for (auto it = Pieces.rbegin(); it != Pieces.rend(); ++it)
        if (it->Box.contains(point) && it->Box.width() > kPipeWidth + 2 && it->Box.height() > kPipeWidth + 2)
            return it->Line;
    for (auto it = Pieces.rbegin(); it != Pieces.rend(); ++it)
        if (it->Box.contains(point))
            return it->Line;
    return -1;
}

std::vector<QRect> TSchemeShot::BoxesOf(int line) const
{
    std::vector<QRect> out;
    for (const TPiece& piece : Pieces)
        if (piece.Line == line)
            out.push_back(piece.Box);
    return out;
}

bool ShootScheme(const QStringList& lines, TSchemeShot& shot, const std::function<bool()>& cancelled)
{
    shot = TSchemeShot();
    TLogSchemeModel model;
    schemecheck::ApplyGameSettings(model);
    TElementLines modelLines(model);
    model.OnProcessLine = [&](TPipeNetwork&, int line) {
        if (cancelled && cancelled())
            throw TCancelled();
        modelLines.Report(line);
    };
    schemecheck::TLoadResult result;
    try {
        result = schemecheck::LoadLikeGame(model, lines);
    } catch (const TCancelled&) {
        return false;
    }
    model.OnProcessLine = nullptr;
    shot.Pens = model.PenPlaces();
    shot.Ok = result.Ok;
    shot.Message = result.Message;
    shot.ErrorLine = result.Ok || result.Line < 0 || result.Line >= lines.size() ? -1 : result.Line;
    // A fault of the build comes after the whole translation; the places from it on are not shown.
    if (shot.ErrorLine >= 0)
        for (size_t i = size_t(shot.ErrorLine); i < shot.Pens.size(); ++i)
            shot.Pens[i].Known = false;
    if (result.Ok) {
        Draw(shot, model, modelLines.Take(), model);
        return true;
    }
    // A faulty text: the map lines that the lines before the fault made are built on their own,
    // so the picture shows them whether the translation or the build failed.
    QStringList map;
    std::vector<int> tags;
    const std::vector<int>& allTags = model.MapTags();
    for (int i = 0; i < model.MapList().size() && size_t(i) < allTags.size(); ++i) {
        const int tag = allTags[size_t(i)];
        if (shot.ErrorLine >= 0 && tag >= shot.ErrorLine)
            break;
        map << model.MapList()[i];
        tags.push_back(tag);
    }
    TPipeNetwork net;
    net.SetBevelInner(bvNone);
    net.SetBevelOuter(bvNone);
    net.SetBorderWidth(0);
    TElementLines netLines(net);
    net.OnProcessLine = [&](TPipeNetwork&, int i) {
        if (cancelled && cancelled())
            throw TCancelled();
        netLines.Report(i >= 0 && size_t(i) < tags.size() ? tags[size_t(i)] : -1);
    };
    try {
        net.SetMapList(map);
    } catch (const TCancelled&) {
        return false;
    } catch (const EVentilonError&) {
        // Drawn as far as it was built.
    }
    net.OnProcessLine = nullptr;
    Draw(shot, net, netLines.Take(), model, shot.ErrorLine);
    return true;
}
