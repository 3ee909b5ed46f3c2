// Everything a report data object holds, taken down value by value, so that a test can tell
// whether an operation left the object exactly as it was: counts, every stored cell of
// columns 0 .. NrOfColumns (marks included) row by row in the current order, the row order
// itself, row and column attributes, names, formats, check modes, the sort state, the comment,
// the common header and the identifier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvt/report/rldata.h"

namespace qvt::test {

class TReportSnapshot {
public:
    explicit TReportSnapshot(const TRLData& Data) : FFields(Fields(Data)) {}

    // The first field in which Data differs from the snapshot, or an empty text.
    std::string Difference(const TRLData& Data) const {
        const std::vector<TField> Now = Fields(Data);
        for (std::size_t i = 0; i < FFields.size() || i < Now.size(); ++i) {
            if (i >= FFields.size() || i >= Now.size()) return "the number of fields";
            if (FFields[i].Value != Now[i].Value)
                return FFields[i].Name + ": \"" + FFields[i].Value + "\" became \"" + Now[i].Value +
                       "\"";
        }
        return {};
    }

private:
    struct TField {
        std::string Name, Value;
    };

    static std::vector<TField> Fields(const TRLData& Data) {
        std::vector<TField> Out;
        const auto Add = [&](std::string Name, std::string Value) {
            Out.push_back({std::move(Name), std::move(Value)});
        };
        const TStringArray& Table = *Data.StringTable();
        Add("columns", std::to_string(Data.NrOfColumns()));
        Add("rows", std::to_string(Data.NrOfRows()));
        Add("table columns", std::to_string(Table.NrOfColumns()));
        Add("table rows", std::to_string(Table.NrOfRows()));
        Add("comment", Data.Comment);
        Add("common header", Data.CommonHeader());
        Add("id", Data.Id);
        Add("sort column", std::to_string(Data.SortColumn));
        Add("secondary sort column", std::to_string(Data.SecondarySortColumn));
        Add("sort ascending", std::to_string(Data.SortAscending));
        Add("header sort ascending", std::to_string(Data.HeaderSortAscending));
        Add("stored order", std::to_string(Table.InStoredOrder()));
        for (int c = 1; c <= Data.NrOfColumns(); ++c) {
            const std::string Col = " of column " + std::to_string(c);
            Add("name" + Col, Data.GetColumnName(c));
            Add("format" + Col, Data.GetColumnFormat(c));
            Add("check mode" + Col, std::to_string(int(Data.GetCheckMode(c))));
            Add("attribute" + Col, std::to_string(int(Table.GetColAttrib(c))));
        }
        for (int r = 1; r <= Data.NrOfRows(); ++r) {
            const std::string Row = " of row " + std::to_string(r);
            Add("physical row" + Row, std::to_string(Table.GetRowIndex(r)));
            Add("attribute" + Row, std::to_string(int(Table.GetRowAttrib(r))));
            for (int c = 0; c <= Data.NrOfColumns(); ++c)
                Add("cell " + std::to_string(c) + Row, Table.GetCell(c, r));
        }
        return Out;
    }

    std::vector<TField> FFields;
};

} // namespace qvt::test
