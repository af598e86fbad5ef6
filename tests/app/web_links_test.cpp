#include "app/web_links.h"

#include <plumade/maker_details.h>

#include <gtest/gtest.h>

#include "fake_ports.h"
#include "text/utf.h"

namespace plumade {
namespace {

TEST(WebLinksTest, EachLinkOpensTheMakersAddressAndReportsNothing) {
    FakeOpener opener;
    FakeStatusLine status;
    OpenWebLink(opener, status, WebLink::Subscribe);
    OpenWebLink(opener, status, WebLink::Website);
    OpenWebLink(opener, status, WebLink::Tutorials);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{std::string(maker::kChannelUrl) + "?sub_confirmation=1",
                                                   maker::kWebsiteUrl, maker::kPlaylistUrl}));
    EXPECT_TRUE(status.texts.empty());
}

TEST(WebLinksTest, ALinkNoApplicationTookIsReportedInTheStatusText) {
    FakeOpener opener;
    FakeStatusLine status;
    opener.opening = Opening::Refused;
    OpenWebLink(opener, status, WebLink::Website);
    EXPECT_EQ(status.texts,
              std::vector<Text>{u"Could not open " + FromUtf8(maker::kWebsiteUrl).text + u": no web browser took it."});
}

}  // namespace
}  // namespace plumade
