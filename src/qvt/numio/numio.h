/// \file
/// \ref qvt::TNumIO "TNumIO", the numeric field.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <string>

#include "qvt/numscan/numscan.h"
#include "qvt/platform/object.h"

namespace qvt {

/// A single-line text box for numbers.
///
/// After every change of its text (typing, pasting, undo, a write from code) it parses the text
/// under its input format and separator choice; a text that does not parse, or whose value lies
/// outside the range (zero is always accepted), is replaced at once by the last accepted text,
/// the caret steps back by one and, when Beep is set, the system beeps. Accepted changes fire
/// OnChange and then the signal changed(). In #itFixPoint an accepted text is then rewritten
/// with FixPointDecPlaces decimals and a `"."`. The field has no numeric value property: callers
/// read `text()` (or ParseNumber it).
///
/// A new field has the format #itDynamic, 2 fixed-point decimals, the system separator, no beep,
/// the range 0..0 (so that it accepts only 0 until both bounds are written) and an empty text.
/// Texts are QStrings throughout; a number is made of ASCII characters only, so no encoding
/// question arises.
///
/// ```cpp
/// qvt::TNumIO Field;
/// Field.SetInputFormat(qvt::itFloat);
/// Field.SetDecPlaceSep(qvt::dsDot);
/// Field.SetRangeLow(-10);
/// Field.SetRangeHigh(10); // now -10..10
/// Field.setText("7.5");   // accepted: OnChange, changed()
/// Field.setText("12");    // refused: the text goes back to "7.5"
/// ```
class TNumIO : public QLineEdit, public TPersistent {
    Q_OBJECT
    /// The input format, as Designer and QML see it (InputFormat, SetInputFormat).
    Q_PROPERTY(InputFormatType InputFormat READ InputFormatValue WRITE SetInputFormatValue)
    /// The decimals of #itFixPoint (FixPointDecPlaces, SetFixPointDecPlaces).
    Q_PROPERTY(int FixPointDecPlaces READ FixPointDecPlaces WRITE SetFixPointDecPlaces)
    /// The accepted decimal separator, as Designer and QML see it (DecPlaceSep,
    /// SetDecPlaceSep).
    Q_PROPERTY(SeparatorType DecPlaceSep READ DecPlaceSepValue WRITE SetDecPlaceSepValue)
    /// The lower bound of accepted values (RangeLow, SetRangeLow).
    Q_PROPERTY(double RangeLow READ RangeLow WRITE SetRangeLow)
    /// The upper bound of accepted values (RangeHigh, SetRangeHigh).
    Q_PROPERTY(double RangeHigh READ RangeHigh WRITE SetRangeHigh)
    /// Whether a refused text beeps (Beep, SetBeep).
    Q_PROPERTY(bool Beep READ Beep WRITE SetBeep)
    QVT_CLASS(TNumIO, TPersistent)

public:
    /// \name Property types
    /// The property types Designer and QML see, with the values of TInFormat and TDecPSep.
    ///@{

    /// TInFormat as a Qt enumeration.
    enum InputFormatType {
        FormatExp = itExp,           ///< #itExp.
        FormatFloat = itFloat,       ///< #itFloat.
        FormatFixPoint = itFixPoint, ///< #itFixPoint.
        FormatInt = itInt,           ///< #itInt.
        FormatHex = itHex,           ///< #itHex.
        FormatOct = itOct,           ///< #itOct.
        FormatBin = itBin,           ///< #itBin.
        FormatDynamic = itDynamic,   ///< #itDynamic.
    };
    Q_ENUM(InputFormatType)
    /// TDecPSep as a Qt enumeration.
    enum SeparatorType {
        SeparatorSystem = dsSystem, ///< #dsSystem.
        SeparatorDot = dsDot,       ///< #dsDot.
        SeparatorComma = dsComma,   ///< #dsComma.
        SeparatorBoth = dsBoth,     ///< #dsBoth.
    };
    Q_ENUM(SeparatorType)
    ///@}

    /// A field with format #itDynamic, 2 fixed-point decimals, the system separator, no beep
    /// and the range 0..0, so that until both bounds are written it accepts only 0.
    explicit TNumIO(QWidget* Parent = nullptr);

    /// \name Settings
    ///@{

    /// How the text is read.
    TInFormat InputFormat() const { return FInputFormat; }
    /// Sets InputFormat; if different, forgets the last accepted text and validates the text
    /// again. A value beyond #itDynamic is ignored.
    void SetInputFormat(TInFormat Value);

    /// The decimals an #itFixPoint text is rewritten with, 1..8.
    int FixPointDecPlaces() const { return FFixPointDecPlaces; }
    /// Sets FixPointDecPlaces, clamped to 1..8; the text is not validated again.
    void SetFixPointDecPlaces(int Value);

    /// Which decimal separator is accepted.
    TDecPSep DecPlaceSep() const { return FDecPlaceSep; }
    /// Sets DecPlaceSep; if different, forgets the last accepted text and validates the text
    /// again. A value beyond #dsBoth is ignored.
    void SetDecPlaceSep(TDecPSep Value);

    /// The lowest accepted value (0 is accepted whatever the range).
    double RangeLow() const { return FRangeLow; }
    /// Sets RangeLow, keeping the range in order.
    ///
    /// Below RangeHigh: stored. At or above it: the old RangeHigh becomes RangeLow and \p Value
    /// the new RangeHigh. Then the last accepted text is forgotten and the text validated
    /// again. A NaN is ignored.
    void SetRangeLow(double Value);

    /// The highest accepted value.
    double RangeHigh() const { return FRangeHigh; }
    /// Sets RangeHigh, keeping the range in order.
    ///
    /// Above RangeLow: stored. At or below it: the old RangeLow becomes RangeHigh and \p Value
    /// the new RangeLow. Then as SetRangeLow.
    void SetRangeHigh(double Value);

    /// Whether a refused text makes the system beep; off by default.
    bool Beep() const { return FBeep; }
    /// Sets Beep.
    void SetBeep(bool Value) { FBeep = Value; }
    ///@}

    /// \name Text
    ///@{

    /// The last text that was accepted, as typed (before a fixed-point rewrite); empty after
    /// creation and after every change of format, range or separator.
    const QString& LastValidText() const { return FLastValidText; }

    /// Writes \p Text without validating it (no OnChange either); does nothing when it equals
    /// the current text.
    void SetTextSilently(const QString& Text);

    /// Reads \p Text under the current InputFormat and DecPlaceSep; see qvt::ParseNumber. In
    /// #itFixPoint a `"."` is read also when the separator is the comma. A character outside
    /// Latin-1 makes the text invalid.
    bool ParseNumber(const QString& Text, double& Value) const;

    /// The ScanFloat separator mode of DecPlaceSep on this system.
    int SeparatorMode() const;
    ///@}

    /// \name Copying
    ///@{

    /// Copies InputFormat, Beep, RangeLow, RangeHigh and DecPlaceSep from another TNumIO, as
    /// they are and without validating (not FixPointDecPlaces, not the text); other sources
    /// raise EConvertError.
    void Assign(const TPersistent* Source) override;
    /// Copies the same settings into another TNumIO; other destinations raise EConvertError.
    void AssignTo(TPersistent* Dest) const override;
    ///@}

    /// Fired after an accepted change of the text, with this field as Sender, while `text()`
    /// still shows the text as typed.
    std::function<void(TObject* Sender)> OnChange;

signals:
    void changed(); ///< Emitted right after OnChange.

public:
    /// The system's decimal separator from the regional settings (`QLocale::system()`): a comma
    /// or a point.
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
