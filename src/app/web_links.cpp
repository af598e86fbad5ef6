#include "app/web_links.h"

#include <plumade/maker_details.h>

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

void OpenWebLink(UiOperations& ui, WebLink link) { ui.OpenWithShell(WebLinkAddress(link)); }

}  // namespace plumade
