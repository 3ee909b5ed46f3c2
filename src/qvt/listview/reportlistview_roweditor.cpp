// TReportListView: the row editor, a modal dialog generated from the columns' edit formats.
//
// Sections: Dates, Building the fields, Placement, Running the editor, Handlers.
//
// Call flow: EditRow -> RunRowEditor -> one label and one field per data column (names
// "runtime_rlre_<Kind><column>", the column in the field's "Tag" property) -> size, buttons and
// placement -> modal run -> write-back under PaintLock on OK -> teardown of everything generated.
//
// Nothing is lost to a field that cannot show its cell's text (a date its pattern cannot read
// or the picker cannot hold, letters in a number field, a text that is none of a list's
// choices): the field shows the text marked as not valid, and OK writes back the cell's own
// text for every field the user left as it was.
//
// Coordinates: the layout is computed in form coordinates. Controls normally sit on the form
// itself; an own dialog taller than the screen instead puts them on a scrolled page below its
// buttons, whose origin in the form is PageOrigin, so that the generated controls keep their
// places relative to each other.
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "qvt/editformat/editformat.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/numio/numio.h"
#include "qvt/platform/shortstring.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

constexpr char kLabelPrefix[] = "runtime_rlre_Label";
constexpr char kEditPrefix[] = "runtime_rlre_Edit";
constexpr char kComboPrefix[] = "runtime_rlre_CBox";
constexpr char kPickerPrefix[] = "runtime_rlre_DtPick";
constexpr char kNumIOPrefix[] = "runtime_rlre_NumIO";
constexpr char kTagProperty[] = "Tag";
constexpr char kNotValidProperty[] = "NotValid";

constexpr int kRowPitch = 25;
constexpr int kLabelLeft = 8;
constexpr int kLabelTopOffset = 3;
constexpr int kLabelExtraWidth = 8;
constexpr int kFieldGap = 12; // fields start at the label width + 12
constexpr int kOwnTopMargin = 45;
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 29;
constexpr int kButtonTop = 4;
constexpr int kButtonStep = 85; // OK stands 4 pixels left of Cancel
constexpr int kExtraFormWidth = 16;
constexpr int kExtraFormHeight = 38;
// Where a scrolled page starts below the buttons of an own dialog.
constexpr int kPageTop = kButtonTop + kButtonHeight + 5;
// Room left for the window frame and title bar when the dialog is kept on the screen.
constexpr int kFrameAllowanceX = 16;
constexpr int kFrameAllowanceY = 40;
constexpr int kMaxFieldHeight = kRowPitch - 2;

constexpr TColor kReadOnlyBkgd = 0xE0E0E0;
constexpr TColor kReadOnlyText = 0x808080;
constexpr TColor kNotValidText = 0x0000C0; // dark red
constexpr std::uint16_t kCarriageReturn = 13;

// Range of the numeric fields: every finite value.
constexpr double kNumberRangeLow = -1.7e308;
constexpr double kNumberRangeHigh = 1.7e308;

QColor PlainColor(TColor Color) {
    return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
}

// A size or position that Qt can take; formats and callers can ask for any.
int ClampToInt(std::int64_t Value, std::int64_t Low = 0) {
    return static_cast<int>(std::clamp<std::int64_t>(Value, Low, QWIDGETSIZE_MAX));
}
int ClampCoord(std::int64_t Value) {
    return ClampToInt(Value, -QWIDGETSIZE_MAX);
}

// ==== Dates ====================================================================================

// The Qt display format that shows what Pattern (in the picker's own notation, see
// FormatDateTime) shows. Every literal is quoted, so that letters which mean nothing to the
// pattern cannot become Qt fields. Runs longer than a field are written as its longest form;
// "y" and "t", which Qt cannot show, become "yy" and "AP".
QString QtDisplayFormat(const std::string& Pattern, TTextEncoding Encoding) {
    QString Out;
    std::string Literal;
    auto FlushLiteral = [&] {
        if (Literal.empty()) return;
        QString Text = FromStoredText(Literal, Encoding);
        Text.replace(QLatin1Char('\''), QStringLiteral("''"));
        Out += QLatin1Char('\'') + Text + QLatin1Char('\'');
        Literal.clear();
    };
    WalkDatePattern(
        Pattern, [&](char C) { Literal += C; },
        [&](char C, std::size_t Run) {
            FlushLiteral();
            switch (C) {
            case 'd':
            case 'M':
                Out += QString(qsizetype(std::min<std::size_t>(Run, 4)), QLatin1Char(C));
                break;
            case 'y':
                Out += Run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
                break;
            case 't':
                Out += QStringLiteral("AP");
                break;
            default: // h H m s
                Out += QString(qsizetype(std::min<std::size_t>(Run, 2)), QLatin1Char(C));
                break;
            }
        });
    FlushLiteral();
    return Out;
}

// Marks a field that cannot show its start text as forms mark input they do not take: the text
// in red, the reason as tooltip and accessible description, and the property "NotValid". Answers
// the palette to put back once the user has changed the field.
QPalette MarkNotValid(QWidget* Field, const QString& Why) {
    const QPalette Original = Field->palette();
    QPalette P = Original;
    for (const auto Group : {QPalette::Active, QPalette::Inactive})
        for (const auto Role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText,
                                QPalette::PlaceholderText})
            P.setColor(Group, Role, PlainColor(kNotValidText));
    Field->setPalette(P);
    Field->setToolTip(Why);
    Field->setAccessibleDescription(Why);
    Field->setProperty(kNotValidProperty, true);
    return Original;
}

void ClearNotValid(QWidget* Field, const QPalette& Original) {
    if (!Field->property(kNotValidProperty).toBool()) return;
    Field->setPalette(Original);
    Field->setToolTip(QString());
    Field->setAccessibleDescription(QString());
    Field->setProperty(kNotValidProperty, false);
}

// MarkNotValid until Field raises Changed, the signal of a change by the user.
template <class TField, class TSignal>
void MarkNotValidUntil(TField* Field, TSignal Changed, const QString& Why) {
    const QPalette Original = MarkNotValid(Field, Why);
    QObject::connect(Field, Changed, Field, [Field, Original] { ClearNotValid(Field, Original); });
}

QString NotValidReason(const char* Text) {
    return QCoreApplication::translate("TReportListView", Text);
}

// The picker's time scale is UTC, so that no local clock change can skip or repeat a value.
QDateTime ToQDateTime(TDateTime Value) {
    int Year, Month, Day, Hour, Min, Sec, MSec;
    DecodeDate(Value, Year, Month, Day);
    DecodeTime(Value, Hour, Min, Sec, MSec);
    if (Year == 0) { // outside the calendar: the zero date-time
        Year = 1899;
        Month = 12;
        Day = 30;
    }
    return QDateTime(QDate(Year, Month, Day), QTime(Hour, Min, Sec, MSec), Qt::UTC);
}

TDateTime FromQDateTime(const QDateTime& Value) {
    const QDate D = Value.date();
    const QTime T = Value.time();
    TDateTime Date = 0, Time = 0;
    if (!TryEncodeDate(D.year(), D.month(), D.day(), Date)) return 0;
    TryEncodeTime(T.hour(), T.minute(), T.second(), T.msec(), Time);
    return ComposeDateTime(Date, Time);
}

// The date-time picker: a QDateTimeEdit that keeps its pattern in the picker's notation, which
// both its display and the text written back follow.
class TDateTimePicker : public QDateTimeEdit {
public:
    TDateTimePicker(QWidget* Parent, const std::string& Pattern, TTextEncoding Encoding)
        : QDateTimeEdit(Parent), FPattern(Pattern) {
        setTimeSpec(Qt::UTC);
        setCalendarPopup(true);
        setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC));
        setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
        // A pattern without fields leaves Qt's own format in place, so the picker still works.
        setDisplayFormat(QtDisplayFormat(Pattern, Encoding));
    }
    void SetValue(TDateTime Value) { setDateTime(ToQDateTime(Value)); }
    TDateTime Value() const { return FromQDateTime(dateTime()); }
    std::string Text() const { return FormatDateTime(FPattern, Value()); }
    // Whether the picker holds Value as it is (its range starts in the year 100).
    bool CanShow(TDateTime Value) const {
        const QDateTime D = ToQDateTime(Value);
        return D.isValid() && D >= minimumDateTime() && D <= maximumDateTime();
    }

    // Shows Text, which no value of the picker stands for, marked as not valid, until the user
    // steps, types or picks a value; a step or a key starts from Start, the calendar opens on it.
    void ShowNotValid(const QString& Text, TDateTime Start, const QString& Why) {
        FStart = Start;
        FNotValid = true;
        FOriginal = MarkNotValid(this, Why);
        setSpecialValueText(Text); // Qt's way to show a text in place of the lowest value
        setDateTime(minimumDateTime());
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (!FNotValid || dateTime() == minimumDateTime()) return;
            FNotValid = false;
            setSpecialValueText(QString());
            ClearNotValid(this, FOriginal);
        });
    }
    bool NotValid() const { return FNotValid; }

protected:
    StepEnabled stepEnabled() const override {
        return FNotValid ? StepEnabled(StepUpEnabled | StepDownEnabled)
                         : QDateTimeEdit::stepEnabled();
    }
    void stepBy(int Steps) override {
        if (FNotValid)
            SetValue(FStart);
        else
            QDateTimeEdit::stepBy(Steps);
    }
    void keyPressEvent(QKeyEvent* Event) override {
        if (FNotValid && !Event->text().isEmpty() && Event->text().at(0).isPrint())
            SetValue(FStart);
        QDateTimeEdit::keyPressEvent(Event);
    }
    void mousePressEvent(QMouseEvent* Event) override {
        QDateTimeEdit::mousePressEvent(Event);
        if (FNotValid && calendarWidget()) {
            const QDate Month = ToQDateTime(FStart).date();
            calendarWidget()->setCurrentPage(Month.year(), Month.month());
        }
    }

private:
    std::string FPattern;
    bool FNotValid = false;
    TDateTime FStart = 0;
    QPalette FOriginal;
};

// Hands carriage returns in a field to the list view's EditorFieldKeyPress.
class TFieldKeyFilter : public QObject {
public:
    TFieldKeyFilter(TReportListView* View, QWidget* Field, QObject* Parent)
        : QObject(Parent), FView(View), FField(Field) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress) return QObject::eventFilter(Watched, Event);
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return false;
        char Code = static_cast<char>(kCarriageReturn);
        FView->EditorFieldKeyPress(dynamic_cast<TObject*>(FField.data()), Code);
        return Code == 0 || Code == static_cast<char>(kCarriageReturn);
    }

private:
    TReportListView* FView;
    QPointer<QWidget> FField;
};

bool HasPrefix(const QWidget* W, const char* Prefix) {
    return W->objectName().startsWith(QLatin1String(Prefix));
}

// ==== Building the fields ======================================================================

void SetReadOnlyLook(QWidget* Field) {
    QPalette P = Field->palette();
    for (const auto Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto Role : {QPalette::Base, QPalette::Window, QPalette::Button})
            P.setColor(Group, Role, PlainColor(kReadOnlyBkgd));
        for (const auto Role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            P.setColor(Group, Role, PlainColor(kReadOnlyText));
    }
    Field->setPalette(P);
    Field->setAutoFillBackground(true);
    Field->setEnabled(false);
}

// The field of one column with its start value Start, or null for a kind without a field.
QWidget* MakeField(QWidget* Host, const TEditFormat& Format, const std::string& Start, int Col,
                   TTextEncoding Encoding) {
    const QString Number = QString::number(Col);
    switch (Format.Kind) {
    case ekText: {
        auto* Edit = new QLineEdit(Host);
        Edit->setObjectName(QLatin1String(kEditPrefix) + Number);
        Edit->setText(FromStoredText(Start, Encoding));
        Edit->setCursorPosition(0);
        return Edit;
    }
    case ekComboBox:
    case ekDropDownList: {
        auto* Box = new QComboBox(Host);
        Box->setObjectName(QLatin1String(kComboPrefix) + Number);
        QStringList Items;
        for (const std::string& Choice : EditFormatChoices(Format.DefaultText))
            Items << FromStoredText(Choice, Encoding);
        if (Format.Kind == ekComboBox) {
            Box->setEditable(true);
            Box->setInsertPolicy(QComboBox::NoInsert);
        }
        Box->addItems(Items);
        if (Format.DropDownCount > 0) Box->setMaxVisibleItems(Format.DropDownCount);
        const QString Text = FromStoredText(Start, Encoding);
        if (Format.Kind == ekComboBox) {
            Box->setCurrentIndex(-1);
            Box->setEditText(Text);
            return Box;
        }
        Box->setCurrentIndex(Box->findText(Text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        if (Box->currentIndex() < 0 && !Text.isEmpty()) {
            // None of the choices: the list shows the text where a choice would stand.
            Box->setPlaceholderText(Text);
            MarkNotValidUntil(Box, &QComboBox::currentIndexChanged,
                              NotValidReason("\"%1\" is none of the choices. OK keeps it unless "
                                             "you choose one.")
                                  .arg(Text));
        }
        return Box;
    }
    case ekDateTime: {
        auto* Picker = new TDateTimePicker(Host, Format.DatePattern, Encoding);
        Picker->setObjectName(QLatin1String(kPickerPrefix) + Number);
        // An empty cell starts from now; a text that gives no date the picker holds is shown
        // as it stands.
        TDateTime Value = Now();
        if (Start.empty() || (TryReadEditDate(Format, Start, Value) && Picker->CanShow(Value)))
            Picker->SetValue(Value);
        else
            Picker->ShowNotValid(
                FromStoredText(Start, Encoding), Now(),
                NotValidReason("\"%1\" is no date of the form %2. OK keeps it unless you pick "
                               "a date.")
                    .arg(FromStoredText(Start, Encoding),
                         FromStoredText(Format.DatePattern, Encoding)));
        return Picker;
    }
    case ekNumber: {
        auto* Field = new TNumIO(Host);
        Field->setObjectName(QLatin1String(kNumIOPrefix) + Number);
        switch (Format.TypeLetter) {
        case 'f':
            Field->SetInputFormat(itFloat);
            break;
        case 'h':
            Field->SetInputFormat(itHex);
            break;
        case 'i':
            Field->SetInputFormat(itInt);
            break;
        default:
            Field->SetInputFormat(itDynamic);
            break;
        }
        Field->SetRangeLow(kNumberRangeLow);
        Field->SetRangeHigh(kNumberRangeHigh);
        // A start text the format rejects is still shown, marked, so that OK without a change
        // keeps the cell as it was.
        const QString Text = FromStoredText(Start, Encoding);
        Field->setText(Text);
        if (Field->text() != Text) {
            Field->SetTextSilently(Text);
            MarkNotValidUntil(Field, &QLineEdit::textChanged,
                              NotValidReason("\"%1\" is not a number this field takes. OK keeps "
                                             "it unless you change it.")
                                  .arg(Text));
        }
        Field->setCursorPosition(0);
        return Field;
    }
    case ekNone:
        break;
    }
    return nullptr;
}

// The text a generated field writes back into its cell; false for a control that is no field.
bool FieldText(const QWidget* W, TTextEncoding Encoding, std::string& Text) {
    if (HasPrefix(W, kEditPrefix) || HasPrefix(W, kNumIOPrefix)) {
        if (const auto* Edit = dynamic_cast<const QLineEdit*>(W)) {
            Text = ToStoredText(Edit->text(), Encoding);
            return true;
        }
    } else if (HasPrefix(W, kComboPrefix)) {
        if (const auto* Box = dynamic_cast<const QComboBox*>(W)) {
            Text = ToStoredText(Box->currentText(), Encoding);
            return true;
        }
    } else if (HasPrefix(W, kPickerPrefix)) {
        if (const auto* Picker = dynamic_cast<const TDateTimePicker*>(W)) {
            Text = Picker->Text();
            return true;
        }
    }
    return false;
}

// What the user's changes alter in a field, for telling on OK whether they changed it.
QString FieldState(const QWidget* W) {
    if (const auto* Picker = dynamic_cast<const TDateTimePicker*>(W))
        return Picker->dateTime().toString(Qt::ISODateWithMs) +
               (Picker->NotValid() ? QStringLiteral(" not valid") : QString());
    if (const auto* Box = qobject_cast<const QComboBox*>(W))
        return QString::number(Box->currentIndex()) + QLatin1Char('\n') + Box->currentText();
    if (const auto* Edit = qobject_cast<const QLineEdit*>(W)) return Edit->text();
    return {};
}

// A field as it was built: the text it started from and its state then.
struct TFieldStart {
    QPointer<QWidget> Field;
    std::string Text;      // the cell's text, or for an empty cell the proposal
    bool FromCell = false; // Text is the cell's own
    bool NotValid = false; // the field could not show Text
    QString State;         // FieldState as built
};

// ==== Placement ================================================================================

// The screen's free area around (X, Y); empty when there is no screen.
QRect ScreenAreaAt(int X, int Y) {
    QScreen* Screen = QGuiApplication::screenAt(QPoint(X, Y));
    if (!Screen) Screen = QGuiApplication::primaryScreen();
    return Screen ? Screen->availableGeometry() : QRect();
}

// Everything generated for one run, destroyed last to first whatever way the run ends.
struct TGeneratedControls {
    std::vector<QPointer<QWidget>> Controls; // in creation order: column 1 first
    QPointer<QDialog> OwnForm;

    ~TGeneratedControls() {
        for (auto It = Controls.rbegin(); It != Controls.rend(); ++It)
            delete It->data();
        delete OwnForm.data();
    }
};

} // namespace

// ==== Running the editor =======================================================================

QDialog* TReportListView::EditorForm() const {
    return FEditorForm;
}

QAbstractButton* TReportListView::EditorCancelButton() const {
    return FEditorCancelButton;
}

int TReportListView::EditRow(int Row, int X, int Y) {
    return RunRowEditor(Row, nullptr, X, Y, "Editing Row " + std::to_string(Row), "OK", "Cancel");
}

int TReportListView::RunRowEditor(int Row, QDialog* Form, int X, int Y, const std::string& Caption,
                                  const std::string& OkCaption, const std::string& CancelCaption) {
    TGeneratedControls Generated;
    std::vector<TFieldStart> Fields; // in creation order: column 1 first
    const bool OwnDialog = Form == nullptr;
    int OffsetX = X, OffsetY = Y, TopMargin = 0;
    TNativeEditorFrame Native; // NativeLook's button box at the bottom, when it has one
    if (OwnDialog) {
        Generated.OwnForm = Form = new QDialog(this);
        Form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        OffsetX = OffsetY = 0;
        if (NativeLook()) Native = NativeEditorFrame(Form, OkCaption, CancelCaption);
        TopMargin = Native.Box ? Native.TopMargin : kOwnTopMargin;
    }
    FEditorForm = Form;

    const int Columns = NrOfColumns();
    const QFontMetrics Metrics(Form->font());
    int LabelWidth = 0;
    for (int n = 1; n <= Columns; ++n)
        LabelWidth =
            std::max(LabelWidth,
                     Metrics.horizontalAdvance(FromStoredText(GetColumnName(n), TextEncoding())));
    LabelWidth += kLabelExtraWidth;

    // Fields are kept within the screen's width, so that a huge width in a format cannot push
    // the dialog and its buttons out of reach.
    const QRect Screen = ScreenAreaAt(X, Y);
    const int MaxFieldWidth =
        Screen.isEmpty()
            ? QWIDGETSIZE_MAX
            : std::max(kDefaultEditWidth, Screen.width() - kFrameAllowanceX - LabelWidth -
                                              kFieldGap - kExtraFormWidth -
                                              style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    const std::int64_t FullHeight = std::int64_t(Columns) * kRowPitch + TopMargin +
                                    (Native.Box ? Native.ExtraHeight : kExtraFormHeight);
    const int ScreenHeight =
        Screen.isEmpty() ? QWIDGETSIZE_MAX : Screen.height() - kFrameAllowanceY;
    // An own dialog taller than the screen scrolls its fields on a page below the buttons.
    const bool Scrolled = OwnDialog && FullHeight > ScreenHeight;
    QWidget* Host = Form;
    QScrollArea* Scroller = nullptr;
    QPoint PageOrigin(0, 0);
    if (Scrolled) {
        Scroller = new QScrollArea(Form);
        Scroller->setFrameShape(QFrame::NoFrame);
        Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Host = new QWidget;
        Scroller->setWidget(Host); // before the fields, so that they see the page's font
        PageOrigin = QPoint(0, Native.Box ? 0 : kPageTop);
    }

    int MaxWidth = 0;
    for (int n = 1; n <= Columns; ++n) {
        std::string Format = GetColumnFormat(n);
        if (OnRequestEditFormat) OnRequestEditFormat(this, n, Row, Format);
        const TEditFormat Parsed = ParseEditFormat(Format);
        const int Width = std::min(Parsed.Width, MaxFieldWidth);
        MaxWidth = std::max(MaxWidth, Width);
        const std::int64_t Top =
            std::int64_t(n - 1) * kRowPitch + TopMargin + OffsetY - PageOrigin.y();

        auto* Label = new QLabel(Host);
        Generated.Controls.emplace_back(Label);
        Label->setObjectName(QLatin1String(kLabelPrefix) + QString::number(n));
        Label->setText(FromStoredText(GetColumnName(n), TextEncoding()) + QLatin1Char(':'));
        Label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        Label->setGeometry(ClampCoord(std::int64_t(OffsetX) + kLabelLeft - PageOrigin.x()),
                           ClampCoord(Top + kLabelTopOffset), LabelWidth,
                           Label->fontMetrics().height() + 2);

        if (Parsed.Kind == ekNone) continue;
        const std::string Cell = GetCell(n, Row);
        const std::string Start = Cell.empty() ? ProposedEditText(Parsed, Row) : Cell;
        QWidget* Field = MakeField(Host, Parsed, Start, n, TextEncoding());
        Generated.Controls.emplace_back(Field);
        Fields.push_back({Field, Start, !Cell.empty(), Field->property(kNotValidProperty).toBool(),
                          FieldState(Field)});
        Field->setProperty(kTagProperty, n);
        Field->setGeometry(
            ClampCoord(std::int64_t(LabelWidth) + kFieldGap + OffsetX - PageOrigin.x()),
            ClampCoord(Top), Width, std::min(Field->sizeHint().height(), kMaxFieldHeight));
        if (Parsed.ReadOnly) {
            SetReadOnlyLook(Field);
        } else {
            auto* Filter = new TFieldKeyFilter(this, Field, Field);
            Field->installEventFilter(Filter);
            for (QLineEdit* Inner : Field->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
                Inner->installEventFilter(Filter);
        }
    }

    // The right edge of the widest field, without offsets.
    const int ContentRight = ClampToInt(std::int64_t(MaxWidth) + LabelWidth + kFieldGap);
    const int FormWidth = ClampToInt(std::int64_t(ContentRight) + kExtraFormWidth);
    const int FormHeight = ClampToInt(FullHeight);
    if (OwnDialog) {
        int ClientWidth = FormWidth, ClientHeight = FormHeight;
        if (Scrolled) {
            const int Bar = Scroller->verticalScrollBar()->sizeHint().width();
            ClientWidth += Bar;
            ClientHeight = std::max(ScreenHeight, kPageTop + kRowPitch);
            Host->resize(FormWidth, FormHeight - kPageTop);
            Scroller->setGeometry(0, kPageTop, ClientWidth, ClientHeight - kPageTop);
        }
        Form->setFixedSize(ClientWidth, ClientHeight);
        if (Native.Box) {
            PlaceNativeEditorFrame(Form, Native, Scroller, ClientWidth, ClientHeight);
        } else {
            auto MakeButton = [&](const std::string& Text, int Left) {
                auto* Button = new QToolButton(Form);
                Button->setText(FromStoredText(Text, TextEncoding()));
                Button->setFocusPolicy(Qt::NoFocus);
                Button->setGeometry(Left, kButtonTop, kButtonWidth, kButtonHeight);
                return Button;
            };
            QToolButton* Cancel = MakeButton(CancelCaption, ContentRight - kButtonWidth);
            connect(Cancel, &QToolButton::clicked, this, [this] { EditorCancelClick(this); });
            FEditorCancelButton = Cancel;
            QToolButton* Ok = MakeButton(OkCaption, ContentRight - kButtonWidth - kButtonStep);
            connect(Ok, &QToolButton::clicked, this, [this] { EditorOkClick(this); });
        }

        // Left := X and Top := Y, moved only as far as it takes to keep the dialog on screen.
        int Left = X, Top = Y;
        if (!Screen.isEmpty()) {
            Left = std::clamp<std::int64_t>(
                Left, Screen.left(),
                std::max<std::int64_t>(Screen.left(), std::int64_t(Screen.right()) + 1 -
                                                          ClientWidth - kFrameAllowanceX));
            Top = std::clamp<std::int64_t>(
                Top, Screen.top(),
                std::max<std::int64_t>(Screen.top(), std::int64_t(Screen.bottom()) + 1 -
                                                         ClientHeight - kFrameAllowanceY));
        }
        Form->move(Left, Top);
    } else {
        Form->resize(std::max(Form->width(), FormWidth), std::max(Form->height(), FormHeight));
    }

    Form->setWindowTitle(FromStoredText(Caption, TextEncoding()));
    int Result = Form->exec();
    if (Result == QDialog::Rejected) Result = mrCancel; // the window's close button, Escape

    if (Result == mrOk) {
        SetPaintLock(true);
        try {
            for (const TFieldStart& F : Fields) {
                if (!F.Field) continue;
                // A field the user left as it was gives back the cell's own text, also where it
                // could not show it or would write it differently; for an empty cell it gives
                // what it shows, the proposal (an unreadable one as it stands).
                const bool Keep = FieldState(F.Field) == F.State && (F.FromCell || F.NotValid);
                std::string Text = F.Text;
                if (!Keep && !FieldText(F.Field, TextEncoding(), Text)) continue;
                SetCell(F.Field->property(kTagProperty).toInt(), Row,
                        FData->Codec().Keep(Text, kShortStringMax));
            }
        } catch (...) {
            SetPaintLock(false); // an OnChange handler that throws still leaves the list painting
            throw;
        }
        SetPaintLock(false);
    }
    return Result;
}

// ==== Handlers =================================================================================

void TReportListView::EditorOkClick(TObject*) {
    if (FEditorForm) FEditorForm->done(mrOk);
}

void TReportListView::EditorCancelClick(TObject*) {
    if (FEditorForm) FEditorForm->done(mrCancel);
}

void TReportListView::EditorFieldKeyPress(TObject*, char& Key) {
    if (Key == static_cast<char>(kCarriageReturn) && FEditorForm) FEditorForm->done(mrOk);
}

} // namespace qvt
