#include "app/web_links.h"

#include <plumade/maker_details.h>

#include "text/utf.h"

namespace plumade {

std::string WebLinkAddress(WebLink link) {
    switch (link) {
        case WebLink::Subscribe:
            return std::string(maker::kChannelUrl) + "?sub_confirmation=1";
        case WebLink::Website:
            return maker::kWebsiteUrl;
        case WebLink::Tutorials:
            return maker::kPlaylistUrl;
    }
    return {};
}

void OpenWebLink(OpenerPort& opener, StatusLinePort& status, WebLink link) {
    const std::string address = WebLinkAddress(link);
    if (opener.OpenWithDefaultApplication(address) == Opening::Refused)
        status.SetStatusText(u"Could not open " + FromUtf8(address).text + u": no web browser took it.");
}

}  // namespace plumade
