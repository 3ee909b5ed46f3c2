// The demo window as the program makes it: the program's generator seeded as at start, the
// window read from its form and shown (on the offscreen platform), so that FormShow has run.
#pragma once

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "qvt/demo/customers.h"
#include "qvt/demo/form1.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/random.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt::test {

class TFormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramRandom().SetSeed(kProgramSeed);
        Form = std::make_unique<TForm1>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        QApplication::processEvents();
    }

    // Customers 1 .. Count as a fresh run of the program draws them.
    static std::vector<TCustomerCells> ExpectedCustomers(int Count) {
        TRandom Random(kProgramSeed);
        std::vector<TCustomerCells> Result;
        for (int N = 1; N <= Count; ++N)
            Result.push_back(DrawCustomer(N, Random));
        return Result;
    }

    // The six cells of data row Row as the list view reads them.
    TCustomerCells Row(int R) const {
        TCustomerCells Cells;
        for (int Col = 1; Col <= kCustomerColumns; ++Col)
            Cells[Col - 1] = Form->RL1->GetCell(Col, R);
        return Cells;
    }

    // The list view's drawing calls of one paint.
    std::vector<TCanvasCall> PaintCalls() const {
        TRecordingCanvas Canvas;
        Form->RL1->PaintTo(Canvas);
        return Canvas.Calls;
    }

    // The texts the list view draws in grid row GridRow, left to right.
    std::vector<std::string> TextsInGridRow(int GridRow) const {
        const TRect Cell = Form->RL1->CellRect(0, GridRow);
        std::vector<std::string> Result;
        for (const TCanvasCall& C : PaintCalls())
            if (C.Kind == TCanvasCall::ckTextRect && C.Rect.Top >= Cell.Top &&
                C.Rect.Bottom <= Cell.Bottom && !C.Text.empty())
                Result.push_back(C.Text);
        return Result;
    }

    std::unique_ptr<TForm1> Form;
};

} // namespace qvt::test
