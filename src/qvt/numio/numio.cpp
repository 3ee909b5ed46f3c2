#include "qvt/numio/numio.h"

#include <QApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "qvt/strings/stringl.h"

namespace qvt {

TNumIO::TNumIO(QWidget* Parent) : QLineEdit(Parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    FLastValidText.clear();
    FSuppressChange = false;
    SetTextSilently(QString());
}

// ---------------------------------------------------------------------------------------------
// Properties

void TNumIO::SetInputFormat(TInFormat Value) {
    if (Value > itDynamic || Value == FInputFormat) return;
    FInputFormat = Value;
    Revalidate();
}

void TNumIO::SetFixPointDecPlaces(int Value) {
    FFixPointDecPlaces = std::clamp(Value, 1, 8);
}

void TNumIO::SetDecPlaceSep(TDecPSep Value) {
    if (Value > dsBoth || Value == FDecPlaceSep) return;
    FDecPlaceSep = Value;
    Revalidate();
}

void TNumIO::SetRangeLow(double Value) {
    if (std::isnan(Value)) return;
    if (Value < FRangeHigh) {
        FRangeLow = Value;
    } else {
        FRangeLow = FRangeHigh;
        FRangeHigh = Value;
    }
    Revalidate();
}

void TNumIO::SetRangeHigh(double Value) {
    if (std::isnan(Value)) return;
    if (Value > FRangeLow) {
        FRangeHigh = Value;
    } else {
        FRangeHigh = FRangeLow;
        FRangeLow = Value;
    }
    Revalidate();
}

// ---------------------------------------------------------------------------------------------
// Text handling

void TNumIO::SetTextSilently(const QString& Text) {
    if (Text == text()) return;
    FSuppressChange = true;
    setText(Text);
    // The notification arrives inside setText; should the line edit swallow it (the text came
    // out unchanged), the flag must not stay set and skip the user's next change.
    FSuppressChange = false;
}

char TNumIO::SystemDecimalSeparator() {
    const QString Point = QLocale::system().decimalPoint();
    return Point == QStringLiteral(",") ? ',' : '.';
}

int TNumIO::SeparatorMode() const {
    return qvt::SeparatorMode(FDecPlaceSep, SystemDecimalSeparator());
}

bool TNumIO::ParseNumber(const QString& Text, double& Value) const {
    // The fixed-point rewrite always writes a ".", so that format must read one back even when
    // the separator setting asks for a comma.
    int Mode = SeparatorMode();
    if (FInputFormat == itFixPoint && Mode == kSepComma) Mode = kSepBoth;
    // Characters outside Latin-1 become "?", which no format accepts.
    const QByteArray Bytes = Text.toLatin1();
    return qvt::ParseNumber(std::string_view(Bytes.constData(), std::size_t(Bytes.size())),
                            FInputFormat, Mode, Value);
}

void TNumIO::Revalidate() {
    FLastValidText.clear();
    TextChanged();
}

// Runs after every change of the text: typing, pasting, undo, and writes from code.
void TNumIO::TextChanged() {
    if (FSuppressChange) {
        FSuppressChange = false;
        return;
    }
    const QString T = text();
    int Caret = cursorPosition();
    bool Pending = false;
    QString Replacement;

    // The fixed-point format always works with "."; when the user removed the point or typed
    // a second one, the caret goes to where the point was.
    if (FInputFormat == itFixPoint) {
        const int PointPos = int(FLastValidText.indexOf(QLatin1Char('.'))) + 1; // 0: none
        const bool HasPoint = T.contains(QLatin1Char('.'));
        if (!HasPoint) Caret = PointPos > 1 ? PointPos - 1 : PointPos;
        if (T.count(QLatin1Char('.')) >= 2 || (!HasPoint && PointPos == 0)) Caret = PointPos;
    }

    double Value = 0;
    bool Valid = ParseNumber(T, Value);
    if (Valid) {
        if (FInputFormat == itFixPoint) {
            Replacement =
                QString::fromLatin1(FloatToFixedStr(Value, 1, FFixPointDecPlaces).c_str());
            Pending = true;
        }
        if ((FRangeLow <= Value && Value <= FRangeHigh) || Value == 0) {
            FLastValidText = T;
            if (OnChange) OnChange(this);
            emit changed();
        } else {
            Valid = false;
        }
    }
    if (!Valid) {
        Replacement = FLastValidText;
        Pending = true;
        Caret = std::max(Caret - 1, 0);
    }
    if (Pending) {
        SetTextSilently(Replacement);
        setCursorPosition(Caret);
    }
    if (!Valid) {
        repaint(); // show the restored text before the beep
        if (FBeep) QApplication::beep();
    }
}

// ---------------------------------------------------------------------------------------------
// Assignment

void TNumIO::CopySettingsTo(TNumIO& Dest) const {
    Dest.FInputFormat = FInputFormat;
    Dest.FBeep = FBeep;
    Dest.FRangeLow = FRangeLow;
    Dest.FRangeHigh = FRangeHigh;
    Dest.FDecPlaceSep = FDecPlaceSep;
}

void TNumIO::Assign(const TPersistent* Source) {
    if (const auto* Field = dynamic_cast<const TNumIO*>(Source)) {
        Field->CopySettingsTo(*this);
        return;
    }
    TPersistent::Assign(Source);
}

void TNumIO::AssignTo(TPersistent* Dest) const {
    if (auto* Field = dynamic_cast<TNumIO*>(Dest)) {
        CopySettingsTo(*Field);
        return;
    }
    TPersistent::AssignTo(Dest);
}

} // namespace qvt
