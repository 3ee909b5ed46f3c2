#include "qvt/demo/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "qvt/demo/form1.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/random.h"

namespace qvt {

namespace {

struct TOptions {
    std::string Screenshot; // empty: show the window
    bool StartupTime = false;
    bool Native = false; // Qt's look and keys, a window that may be resized
    bool Dark = false;   // a dark palette for the whole program
    bool Utf8 = false;   // UTF-8 texts, customers of many scripts
};

void PrintUsage(std::FILE* To) {
    std::fputs("usage: qvtdemo [--native] [--dark] [--utf8] [--screenshot FILE.png | "
               "--startup-time]\n",
               To);
}

// Parses the program's own options; Qt's are left to QApplication. False on a bad option.
bool ParseOptions(int argc, char** argv, TOptions& Options, bool& Help) {
    for (int I = 1; I < argc; ++I) {
        const char* Arg = argv[I];
        if (std::strcmp(Arg, "--screenshot") == 0) {
            if (I + 1 >= argc || argv[I + 1][0] == '\0') return false;
            Options.Screenshot = argv[++I];
        } else if (std::strcmp(Arg, "--startup-time") == 0) {
            Options.StartupTime = true;
        } else if (std::strcmp(Arg, "--native") == 0) {
            Options.Native = true;
        } else if (std::strcmp(Arg, "--dark") == 0) {
            Options.Dark = true;
        } else if (std::strcmp(Arg, "--utf8") == 0) {
            Options.Utf8 = true;
        } else if (std::strcmp(Arg, "--help") == 0 || std::strcmp(Arg, "-h") == 0) {
            Help = true;
        } else if (Arg[0] == '-' && Arg[1] == '-') {
            return false;
        }
    }
    return Options.Screenshot.empty() || !Options.StartupTime;
}

// A dark palette as a dark desktop theme gives one, for every widget of the program.
QPalette DarkPalette() {
    QPalette P;
    const QColor Window(45, 45, 48), Base(30, 30, 32), Text(230, 230, 230);
    P.setColor(QPalette::Window, Window);
    P.setColor(QPalette::WindowText, Text);
    P.setColor(QPalette::Base, Base);
    P.setColor(QPalette::AlternateBase, QColor(42, 42, 46));
    P.setColor(QPalette::Text, Text);
    P.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    P.setColor(QPalette::Button, QColor(55, 55, 60));
    P.setColor(QPalette::ButtonText, Text);
    P.setColor(QPalette::BrightText, Qt::red);
    P.setColor(QPalette::Highlight, QColor(42, 130, 218));
    P.setColor(QPalette::HighlightedText, Qt::white);
    P.setColor(QPalette::ToolTipBase, Window);
    P.setColor(QPalette::ToolTipText, Text);
    P.setColor(QPalette::Light, QColor(75, 75, 80));
    P.setColor(QPalette::Midlight, QColor(62, 62, 66));
    P.setColor(QPalette::Mid, QColor(40, 40, 44));
    P.setColor(QPalette::Dark, QColor(25, 25, 27));
    P.setColor(QPalette::Shadow, Qt::black);
    for (const auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        P.setColor(QPalette::Disabled, Role, QColor(120, 120, 120));
    P.setColor(QPalette::Disabled, QPalette::Base, Window);
    return P;
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void CentreOnScreen(QWidget& Window) {
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        Window.move(Area.center() - Window.rect().center());
    }
}

// Ends the program once the list has painted for the first time, printing how long it took.
class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch(QWidget* Target, const QElapsedTimer& Clock) : FClock(Clock) {
        Target->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // Queued, so that the paint now starting is finished when the clock is read.
            QTimer::singleShot(0, [this] {
                std::printf("first paint: %.1f ms after program start\n",
                            static_cast<double>(FClock.nsecsElapsed()) / 1e6);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    const QElapsedTimer& FClock;
    bool FSeen = false;
};

int WriteScreenshot(TForm1& Form, const std::string& FileName) {
    Form.show();
    QApplication::processEvents();
    const QPixmap Picture = Form.grab();
    if (!Picture.save(QString::fromStdString(FileName), "PNG")) {
        std::fprintf(stderr, "qvtdemo: cannot write %s\n", FileName.c_str());
        return 1;
    }
    std::printf("\"%s\" %d x %d written to %s\n", Form.windowTitle().toUtf8().constData(),
                Picture.width(), Picture.height(), FileName.c_str());
    return 0;
}

} // namespace

int RunDemo(int argc, char** argv) {
    QElapsedTimer Clock;
    Clock.start();
    // Fixed, never from the clock: every run shows the same customers.
    ProgramRandom().SetSeed(kProgramSeed);

    TOptions Options;
    bool Help = false;
    if (!ParseOptions(argc, argv, Options, Help)) {
        PrintUsage(stderr);
        return 2;
    }
    if (Help) {
        PrintUsage(stdout);
        return 0;
    }
    // The screenshot is drawn off screen; it needs no display.
    if (!Options.Screenshot.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 1;
    }
    // The window's sizes are pixels, whatever the screen's resolution.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    QApplication App(argc, argv);
    if (Options.Dark) QApplication::setPalette(DarkPalette());
    TForm1 Form;
    if (Options.Native) Form.UseNativeLook();
    if (Options.Utf8) Form.UseUtf8();
    if (!Options.Screenshot.empty()) return WriteScreenshot(Form, Options.Screenshot);

    CentreOnScreen(Form);
    std::unique_ptr<TFirstPaintWatch> Watch;
    if (Options.StartupTime)
        Watch = std::make_unique<TFirstPaintWatch>(Form.RL1->viewport(), Clock);
    Form.show();
    return App.exec();
}

} // namespace qvt
