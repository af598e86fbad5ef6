/*
 * Maps each web link to its address and opens it through the opener port. The status text then
 * says whether the desktop took the address, refused it or gave no verdict.
 */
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
    // Reached only for a value outside the enum, giving an empty address.
    return {};
}

void OpenWebLink(OpenerPort& opener, StatusLinePort& status, WebLink link) {
    const std::string address = WebLinkAddress(link);
    // Converted only for the status message; the opener gets the UTF-8 string itself.
    const Text shown = FromUtf8(address).text;
    switch (opener.OpenWithDefaultApplication(address)) {
        case Opening::Opened:
            return status.SetStatusText(u"Opened " + shown + u" in the web browser.");
        case Opening::Refused:
            return status.SetStatusText(u"Could not open " + shown + u": no web browser took it.");
        case Opening::Unknown:
            // The desktop gave no verdict in time: the browser may still come.
            return status.SetStatusText(u"Asked the desktop to open " + shown + u".");
    }
}

}  // namespace plumade
