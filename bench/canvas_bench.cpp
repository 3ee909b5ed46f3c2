// The cost of keeping glyphs whole: the cells of a frame (25 rows of the demo's six customer
// columns, in its font) each measured and drawn with the room of its cell, beside the same
// texts measured and drawn into their text rects alone, the reference measured in the same run.
// Texts whose glyphs stay in their cells cost a look-up per character (goal: within 1.3 times
// the reference); texts in rows too low for them are drawn once more off screen to find their
// ink, which the second figure shows.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "customers.h"
#include "qvt/qtplatform/qtcanvas.h"

namespace qvt::bench {
namespace {

constexpr int kRows = 25;
constexpr int kColumnWidth = 110;

struct TCellText {
    TRect Text, Room;
    int X, Y;
    std::string Value;
};

// The frame's cells in rows RowHeight pixels high, placed as the list view places them.
std::vector<TCellText> FrameCells(int RowHeight) {
    std::vector<TCellText> Cells;
    for (int r = 0; r < kRows; ++r) {
        const TCustomer Customer = MakeCustomer(r);
        for (int c = 0; c < kCustomerColumns; ++c) {
            const int L = c * (kColumnWidth + 1), T = r * (RowHeight + 1);
            const TRect Cell{L, T, L + kColumnWidth, T + RowHeight};
            Cells.push_back({{L + 4, T + 2, Cell.Right - 6, Cell.Bottom},
                             Cell,
                             L + 4,
                             T + 1,
                             Customer[static_cast<std::size_t>(c + 1)]});
        }
    }
    return Cells;
}

// Draws Cells with Draw on a fresh canvas over Image, in the demo's font.
template <class TDraw>
void DrawFrame(QImage& Image, const std::vector<TCellText>& Cells, TDraw&& Draw) {
    QPainter Painter(&Image);
    TQtCanvas Canvas(&Painter);
    TFont Font;
    Font.Name = "Liberation Sans";
    Font.Height = -13;
    Font.Color = clBlack;
    Canvas.SetFont(Font);
    Canvas.Brush().Color = clWhite;
    for (const TCellText& Cell : Cells)
        Draw(Canvas, Cell);
}

void Frame(benchmark::State& State, int RowHeight) {
    const std::vector<TCellText> Cells = FrameCells(RowHeight);
    QImage Image(kCustomerColumns * (kColumnWidth + 1), kRows * (RowHeight + 1),
                 QImage::Format_RGB32);
    auto Plain = [&] {
        DrawFrame(Image, Cells, [](TCanvas& C, const TCellText& Cell) {
            C.TextWidth(Cell.Value); // as a cell places its text
            C.TextRect(Cell.Text, Cell.X, Cell.Y, Cell.Value);
        });
    };
    const double Reference = BestSeconds(20, Plain);
    TimeAgainst(
        State, Reference, [] {},
        [&] {
            DrawFrame(Image, Cells, [](TCanvas& C, const TCellText& Cell) {
                C.TextRect(Cell.Text, Cell.X, Cell.Y, Cell.Value, Cell.Room);
            });
        });
}

// The demo's 18-pixel rows hold every glyph of its 13-pixel font.
void BM_CellTextsKeepingGlyphs_Fitting(benchmark::State& State) {
    Frame(State, 18);
}
BENCHMARK(BM_CellTextsKeepingGlyphs_Fitting)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 12-pixel rows hold no line of it: every text moves, its ink measured first.
void BM_CellTextsKeepingGlyphs_Moving(benchmark::State& State) {
    Frame(State, 12);
}
BENCHMARK(BM_CellTextsKeepingGlyphs_Moving)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qvt::bench
