// The scheme panel widget: one gate control per gate, kept in step with every translation.
#include "testmain.h"

#include "platform/errors.h"
#include "scheme/logscheme.h"

#include <QTest>

namespace {

QStringList Lines(const char* text)
{
    return QString::fromUtf8(text).split(u'\n');
}

const char* const kTwoGates = "s 0 45 a\nr 30\n@ n1 not\nr 30\n@ A2 and\nr 30\nt";

QList<TgwLogElement*> GateChildren(const TgwLogScheme& panel)
{
    return panel.findChildren<TgwLogElement*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

class TestLogScheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each gate gets a child control at its place; a new scheme replaces them all.
    void controlsFollowGates()
    {
        TgwLogScheme panel;
        panel.resize(341, 383);
        panel.SetScheme(Lines(kTwoGates));
        QCOMPARE(panel.LogElementCount(), 2);
        QCOMPARE(GateChildren(panel).size(), 2);
        for (int i = 0; i < 2; ++i) {
            TgwLogElement* e = panel.LogElement(i);
            QCOMPARE(e->Gate(), panel.Model().LogElement(i));
            QCOMPARE(e->geometry(), QRect(e->Gate()->Left(), e->Gate()->Top(), 40, 50));
        }
        QCOMPARE(panel.LogElement(1)->geometry(), QRect(99, 33, 40, 50));

        panel.SetScheme(Lines("s 0 45 a\nr 30\n@ x or\nr 10\nt"));
        QCOMPARE(GateChildren(panel).size(), 1);
        QCOMPARE(panel.LogElement(0)->Gate()->Name(), QStringLiteral("x"));

        // A failed translation keeps the gates placed before the faulty line on the panel.
        QVERIFY_THROWS_EXCEPTION(ELogSchemeError, panel.SetScheme(Lines("s 0 45 a\nr 30\n@ g1 not\nr 30\n@ g1 and")));
        QCOMPARE(GateChildren(panel).size(), 1);
        QCOMPARE(panel.ElementOf(panel.Model().FindLogElement(QStringLiteral("g1"))), panel.LogElement(0));

        panel.SetScheme({});
        QVERIFY(GateChildren(panel).isEmpty());
    }

    // Writing the gate colour recolours the gates there are, without a new translation.
    void colourWithoutRetranslation()
    {
        TgwLogScheme panel;
        panel.SetScheme(Lines(kTwoGates));
        const TLogGate* first = panel.Model().LogElement(0);
        int reports = 0;
        panel.Model().OnProcessLine = [&](TPipeNetwork&, int) { ++reports; };
        panel.SetLogElColor(QColor(255, 0, 0));
        QCOMPARE(reports, 0);
        QCOMPARE(panel.Model().LogElement(0), first);
        for (int i = 0; i < panel.LogElementCount(); ++i)
            QCOMPARE(panel.LogElement(i)->Color(), QColor(255, 0, 0));

        // A picture is handed to new gates, and every write translates again.
        QImage picture(30, 48, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        panel.SetLogElPicture(picture);
        QVERIFY(reports > 0);
        reports = 0;
        panel.SetLogElPicture(picture);
        QVERIFY(reports > 0);
        QCOMPARE(panel.LogElement(0)->Picture().size(), QSize(30, 48));
        QCOMPARE(panel.LogElement(0)->Color(), QColor(255, 0, 0));
    }

    // With labels on, every gate shows its lowercase name after each rebuild.
    void labels()
    {
        TgwLogScheme panel;
        panel.SetScheme(Lines(kTwoGates));
        QVERIFY(!panel.Model().LogElement(1)->HasLabels());
        panel.SetHasLabels(true);
        for (int i = 0; i < 2; ++i) {
            const TLogGate* g = panel.Model().LogElement(i);
            QVERIFY(g->HasLabels());
            QCOMPARE(g->Labels(), i == 0 ? QStringLiteral("n1") : QStringLiteral("a2"));
        }
        panel.SetScheme(Lines(kTwoGates));
        QVERIFY(panel.Model().LogElement(0)->HasLabels());
    }

    // A panel destroyed with gates on it, and gates that outlive a failed load, leave nothing dangling.
    void destroyWithGates()
    {
        auto* parent = new QWidget;
        auto* panel = new TgwLogScheme(parent);
        try {
            panel->SetScheme(Lines("s 0 45 a\nr 30\n@ t trig\n# t 3"));
        } catch (const ELogSchemeError&) {
        }
        QCOMPARE(panel->LogElementCount(), 1);
        delete parent;
    }
};

VENTILON_TEST(TestLogScheme)
#include "tst_logscheme.moc"
