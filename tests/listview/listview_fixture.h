// A list view of known size for the tests: no frame and no scroll bars, so that the viewport is
// the whole widget, and an event log that records OnChange and OnChangeSetup together with the
// number of paints done before each was raised.
#pragma once

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "qvt/listview/reportlistview.h"

namespace qvt::test {

class TListViewFixture : public ::testing::Test {
protected:
    explicit TListViewFixture(int Width = 400, int Height = 200) {
        LV.setFrameStyle(QFrame::NoFrame);
        LV.SetScrollBars(ssNone);
        LV.resize(Width, Height);
    }

    // Shows the control, which creates its window and so clears PaintLock.
    void Show() {
        LV.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&LV));
        QApplication::processEvents();
    }

    // Records the events from now on.
    void Log() {
        LV.OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &LV);
            Events.push_back("change@" + std::to_string(LV.PaintCount() - Base));
        };
        LV.OnChangeSetup = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &LV);
            Events.push_back("setup@" + std::to_string(LV.PaintCount() - Base));
        };
    }

    // Starts counting paints and events afresh.
    void Mark() {
        Base = LV.PaintCount();
        Events.clear();
    }
    int Paints() const { return LV.PaintCount() - Base; }

    // The events since Mark, each with the number of paints done before it: "change@0 setup@1".
    std::string Take() {
        std::string Result;
        for (const std::string& E : Events) {
            if (!Result.empty()) Result += ' ';
            Result += E;
        }
        Events.clear();
        return Result;
    }

    TReportListView LV;
    std::vector<std::string> Events;
    int Base = 0;
};

} // namespace qvt::test
