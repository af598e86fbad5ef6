#include "app/web_links.h"

#include <plumade/maker_details.h>

#include <gtest/gtest.h>

#include "cleanup/utf.h"
#include "fake_ui.h"

namespace plumade {
namespace {

TEST(WebLinksTest, EachLinkOpensTheMakersAddressAndReportsNothing) {
    FakeUi ui;
    OpenWebLink(ui, ui, WebLink::Subscribe);
    OpenWebLink(ui, ui, WebLink::Website);
    OpenWebLink(ui, ui, WebLink::Tutorials);
    EXPECT_EQ(ui.opened, (std::vector<std::string>{std::string(maker::kChannelUrl) + "?sub_confirmation=1",
                                                   maker::kWebsiteUrl, maker::kPlaylistUrl}));
    EXPECT_TRUE(ui.statusTexts.empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(WebLinksTest, ALinkNoApplicationTookIsReportedInTheStatusText) {
    FakeUi ui;
    ui.shellOpens = false;
    OpenWebLink(ui, ui, WebLink::Website);
    EXPECT_EQ(ui.statusTexts,
              std::vector<Text>{u"Could not open " + FromUtf8(maker::kWebsiteUrl).text + u": no web browser took it."});
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace plumade
