// A shown list view of five people over three columns (name, city, a check column), each with
// its first position in column 0, and what the filter and type-ahead tests read back from it.
#pragma once

#include <QMouseEvent>

#include "listview/listview_fixture.h"

namespace qvt::test {

class TFilterFixture : public TListViewFixture {
protected:
    TFilterFixture() : TListViewFixture(400, 300) {
        LV.SetNrOfColumns(3);
        const char* const People[][3] = {{"Anna", "Berlin", "Xred"},
                                         {"bert", "Hamburg", " blue"},
                                         {"Carl", "Bern", "Xgreen"},
                                         {"dora", "K\xF6ln", " x"},
                                         {"Emil", "BERLIN", "Xyellow"}};
        LV.SetNrOfRows(5);
        LV.SetPaintLock(true);
        for (int r = 1; r <= 5; ++r) {
            LV.SetCell(0, r, std::to_string(r));
            LV.SetCell(1, r, People[r - 1][0]);
            LV.SetCell(2, r, People[r - 1][1]);
        }
        LV.Data().SetCheckMode(3, cmBox);
        for (int r = 1; r <= 5; ++r) // the stored texts, marks included
            LV.Data().StringTable()->SetCell(3, r, People[r - 1][2]);
        Show();
        LV.SetPaintLock(false);
        LV.setFocus();
    }

    TStringArray& Table() const { return *LV.Data().StringTable(); }

    // The first positions (column 0) of the rows shown, from the top grid row down: "1 3 5".
    std::string Shown() const {
        std::string Result;
        for (int s = 1; s <= LV.ShownRowCount(); ++s)
            Result += (s > 1 ? " " : "") + LV.GetCell(0, LV.DataRowOf(s + LV.FixedRows() - 1));
        return Result;
    }
    // The first positions of the selected rows, in data order.
    std::string Selected() const {
        std::string Result;
        for (int r = 1; r <= LV.NrOfRows(); ++r)
            if (Table().GetRowAttrib(r) & kRowSelected)
                Result += (Result.empty() ? "" : " ") + LV.GetCell(0, r);
        return Result;
    }
    // The first position of the current row's record.
    std::string Current() const { return LV.GetCell(0, LV.DataRowOf(LV.Row())); }

    // A point DX pixels into the first grid column of shown row Shown, half way down.
    QPoint InShownRow(int Shown, int DX = 30) const {
        const TRect R = LV.CellRect(0, Shown + LV.FixedRows() - 1);
        return {R.Left + DX, (R.Top + R.Bottom) / 2};
    }
    QPoint InCell(int GridCol, int GridRow, int DX = 20) const {
        const TRect R = LV.CellRect(GridCol, GridRow);
        return {R.Left + DX, (R.Top + R.Bottom) / 2};
    }
    void Click(QPoint P, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const bool Press = Type == QEvent::MouseButtonPress;
            QMouseEvent E(Type, QPointF(P), LV.viewport()->mapToGlobal(QPointF(P)), Qt::LeftButton,
                          Press ? Qt::LeftButton : Qt::NoButton, Mods);
            QApplication::sendEvent(LV.viewport(), &E);
        }
    }
};

} // namespace qvt::test
