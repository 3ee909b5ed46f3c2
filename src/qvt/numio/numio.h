// TNumIO: a single-line text box for numbers. After every change of its text it parses the
// text under its input format and separator choice; a text that does not parse, or whose value
// lies outside the range (zero is always accepted), is replaced at once by the last accepted
// text, the caret steps back by one and, when Beep is set, the system beeps. Accepted changes
// fire OnChange and then the signal changed(). The field has no numeric value property: callers
// read text().
//
// A new field has the format itDynamic, 2 fixed-point decimals, the system separator, no beep,
// the range 0 .. 0 (so that it accepts only 0 until both bounds are written) and an empty text.
// Texts are QStrings throughout; a number is made of ASCII characters only, so no encoding
// question arises.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <string>

#include "qvt/numscan/numscan.h"
#include "qvt/platform/object.h"

namespace qvt {

class TNumIO : public QLineEdit, public TPersistent {
    Q_OBJECT
    Q_PROPERTY(InputFormatType InputFormat READ InputFormatValue WRITE SetInputFormatValue)
    Q_PROPERTY(int FixPointDecPlaces READ FixPointDecPlaces WRITE SetFixPointDecPlaces)
    Q_PROPERTY(SeparatorType DecPlaceSep READ DecPlaceSepValue WRITE SetDecPlaceSepValue)
    Q_PROPERTY(double RangeLow READ RangeLow WRITE SetRangeLow)
    Q_PROPERTY(double RangeHigh READ RangeHigh WRITE SetRangeHigh)
    Q_PROPERTY(bool Beep READ Beep WRITE SetBeep)
    QVT_CLASS(TNumIO, TPersistent)

public:
    // The property types Designer and QML see, with the values of TInFormat and TDecPSep.
    enum InputFormatType {
        FormatExp = itExp,
        FormatFloat = itFloat,
        FormatFixPoint = itFixPoint,
        FormatInt = itInt,
        FormatHex = itHex,
        FormatOct = itOct,
        FormatBin = itBin,
        FormatDynamic = itDynamic,
    };
    Q_ENUM(InputFormatType)
    enum SeparatorType {
        SeparatorSystem = dsSystem,
        SeparatorDot = dsDot,
        SeparatorComma = dsComma,
        SeparatorBoth = dsBoth,
    };
    Q_ENUM(SeparatorType)

    // A field with format itDynamic, 2 fixed-point decimals, the system separator, no beep and
    // the range 0..0, so that until both bounds are written it accepts only 0.
    explicit TNumIO(QWidget* Parent = nullptr);

    TInFormat InputFormat() const { return FInputFormat; }
    // If different: store, forget the last accepted text and validate the text again.
    void SetInputFormat(TInFormat Value);

    int FixPointDecPlaces() const { return FFixPointDecPlaces; }
    // Clamped to 1..8; the text is not validated again.
    void SetFixPointDecPlaces(int Value);

    TDecPSep DecPlaceSep() const { return FDecPlaceSep; }
    // If different: store, forget the last accepted text and validate the text again.
    void SetDecPlaceSep(TDecPSep Value);

    double RangeLow() const { return FRangeLow; }
    // Below RangeHigh: stored. At or above it: the old RangeHigh becomes RangeLow and Value the
    // new RangeHigh. Then the last accepted text is forgotten and the text validated again.
    // A NaN is ignored.
    void SetRangeLow(double Value);

    double RangeHigh() const { return FRangeHigh; }
    // Above RangeLow: stored. At or below it: the old RangeLow becomes RangeHigh and Value the
    // new RangeLow. Then as SetRangeLow.
    void SetRangeHigh(double Value);

    bool Beep() const { return FBeep; }
    void SetBeep(bool Value) { FBeep = Value; }

    // The last text that was accepted, as typed (before a fixed-point rewrite); empty after
    // creation and after every change of format, range or separator.
    const QString& LastValidText() const { return FLastValidText; }

    // Writes Text without validating it; does nothing when it equals the current text.
    void SetTextSilently(const QString& Text);

    // Reads Text under the current InputFormat and DecPlaceSep; see qvt::ParseNumber. In
    // itFixPoint a "." is read also when the separator is the comma.
    bool ParseNumber(const QString& Text, double& Value) const;

    // The ScanFloat separator mode of DecPlaceSep on this system.
    int SeparatorMode() const;

    // Copies InputFormat, Beep, RangeLow, RangeHigh and DecPlaceSep from another TNumIO, as
    // they are and without validating; other sources raise EConvertError.
    void Assign(const TPersistent* Source) override;
    void AssignTo(TPersistent* Dest) const override;

    // Fired after an accepted change of the text, with this field as Sender, while text()
    // still shows the text as typed.
    std::function<void(TObject* Sender)> OnChange;

signals:
    void changed(); // right after OnChange

public:
    // The system's decimal separator from the regional settings.
    static char SystemDecimalSeparator();

private:
    InputFormatType InputFormatValue() const { return static_cast<InputFormatType>(FInputFormat); }
    void SetInputFormatValue(InputFormatType Value) {
        SetInputFormat(static_cast<TInFormat>(Value));
    }
    SeparatorType DecPlaceSepValue() const { return static_cast<SeparatorType>(FDecPlaceSep); }
    void SetDecPlaceSepValue(SeparatorType Value) { SetDecPlaceSep(static_cast<TDecPSep>(Value)); }
    void TextChanged();
    void Revalidate();
    void CopySettingsTo(TNumIO& Dest) const;

    TInFormat FInputFormat = itDynamic;
    int FFixPointDecPlaces = 2;
    QString FLastValidText;
    bool FSuppressChange = false;
    bool FBeep = false;
    double FRangeLow = 0;
    double FRangeHigh = 0;
    TDecPSep FDecPlaceSep = dsSystem;
};

} // namespace qvt
