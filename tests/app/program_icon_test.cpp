// The main window's icon, which it gets only once it is on the screen, or
// before a box it owns comes up.
#include <QIcon>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "app/main_window.h"
#include "app/program_icon.h"

namespace plumade {
namespace {

QImage Picture(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }

TEST(ProgramIcon, ABoxDuringTheStartCarriesItAndTheShownWindowHasIt) {
    std::vector<bool> ownerHadIcon;
    WindowPorts ports;
    ports.showBox = [&](QWidget* owner, BoxKind, const Text&, BoxButtons) {
        ownerHadIcon.push_back(!owner->windowIcon().isNull());
        return false;
    };
    ports.ensureInstalled = [](MessageBoxPort&, ProgramEndPort&) {};
    ports.converterAvailable = [] { return false; };  // the converter warning comes up
    ports.updateUrl.clear();
    {
        MainWindow warned(ports, DefaultExportSettings());
        EXPECT_EQ(ownerHadIcon, std::vector<bool>{true});
    }

    ports.converterAvailable = [] { return true; };
    MainWindow window(ports, DefaultExportSettings());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.windowIcon().isNull(); }));
    EXPECT_EQ(Picture(window.windowIcon()), Picture(QIcon(QString::fromLatin1(kProgramIconPath))));
}

}  // namespace
}  // namespace plumade
