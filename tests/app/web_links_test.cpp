/*
 * OpenWebLink is checked against a fake opener and a fake status line. Each link must hand its
 * address to the opener, and the one status text it writes must depend on what the opener reports
 * back. The test fills in the opener's reply by hand.
 */
#include "app/web_links.h"

#include <plumade/maker_details.h>

#include <gtest/gtest.h>

#include "fake_ports.h"
#include "text/utf.h"

namespace plumade {
namespace {

TEST(WebLinksTest, EachLinkOpensTheMakersAddress) {
    FakeOpener opener;
    FakeStatusLine status;
    OpenWebLink(opener, status, WebLink::Subscribe);
    OpenWebLink(opener, status, WebLink::Website);
    OpenWebLink(opener, status, WebLink::Tutorials);
    // Subscribe opens the channel address with the query "?sub_confirmation=1" added. Website and
    // Tutorials open their addresses as they stand, in the order the calls were made.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{std::string(maker::kChannelUrl) + "?sub_confirmation=1",
                                                   maker::kWebsiteUrl, maker::kPlaylistUrl}));
}

TEST(WebLinksTest, TheStatusTextSaysWhatBecameOfTheAddress) {
    // The address is held as UTF-8, so it is turned into Text here to build the expected status
    // messages.
    const Text website = FromUtf8(maker::kWebsiteUrl).text;
    const std::pair<Opening, Text> cases[] = {
        {Opening::Opened, u"Opened " + website + u" in the web browser."},
        {Opening::Refused, u"Could not open " + website + u": no web browser took it."},
        {Opening::Unknown, u"Asked the desktop to open " + website + u"."},
    };
    // Each case gets fresh fakes, so the status line can hold only the one text that this call
    // wrote.
    for (const auto& [opening, says] : cases) {
        FakeOpener opener;
        FakeStatusLine status;
        opener.opening = opening;
        OpenWebLink(opener, status, WebLink::Website);
        EXPECT_EQ(status.texts, std::vector<Text>{says});
    }
}

}  // namespace
}  // namespace plumade
