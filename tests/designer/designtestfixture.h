// A designer window over a scheme model standing in for the game window, for the tests that
// press F9 and read the status strip.
#pragma once

#include "designer/designform.h"
#include "designer/designhost.h"
#include "designer/designstatus.h"
#include "editor/memo.h"
#include "scheme/schememodel.h"
#include "support/testsupport.h"

#include <QTest>

namespace designtest {

class TSchemeHost : public IDesignHost {
public:
    TLogSchemeModel Model;
    int Line = -1;
    TSchemeHost()
    {
        Model.OnProcessLine = [this](TPipeNetwork&, int n) { Line = n; };
    }
    void LoadScheme(const QStringList& lines, bool) override { Model.SetScheme(lines); }
    void EndDesignMode() override {}
    int CurrentSchemeLine() const override { return Line; }
    void SetGateLabels(bool) override {}
};

struct TFixture {
    testsupport::TDialogsInPlace<> Dialogs;
    TSchemeHost Host;
    TDesignForm Form{&Host};
    TDesignStatus& Status() { return *Form.Status; }
    void Test(const QStringList& lines)
    {
        Form.Text->SetLines(lines);
        QTest::keyClick(Form.Text, Qt::Key_F9);
    }
};

}  // namespace designtest
